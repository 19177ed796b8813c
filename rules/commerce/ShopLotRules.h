#pragma once
// What the readers of a shop lot decide from the lot alone, with the player
// seen through ValueRules::IPriceHolder and time as whole UTC seconds (or an
// injected clock).
//
// - Kind: a lot of the game config table with a Price is an in-game lot,
//   one without is a real-money lot, whichever list it came from.
// - Store product: the first ProductTypes entry whose Platform is the
//   running platform's id ("android", "ios", "editor"); none gives nullptr.
// - Sub-group: the text before the first "#" of the LotTypeID; an id without
//   "#" has none, and an id that begins with "#" has an empty one, which
//   ties it to no other lot.
// - Sale window: available from StartedAt on and until FinishedAt (not at
//   it); a bound of 0 does not limit.
// - Simple tokens: every RequiredSimpleTokens entry must be set; the first
//   unset one is the reason shown for a locked lot. A lot whose Reward grants
//   simple tokens is offered while any of them is unset.
// - Offer card text ids: Content.Description split at ";", in order.
// Nothing here changes the config or a player document.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config_game/config_shop.pb.h"

namespace Engine {
class IClock;
}
namespace ValueRules {
class IPriceHolder;
}

namespace ConfigRules {

enum class StorePlatform { Android, IOS, Other };

// "android", "ios", and "editor" for anything else.
std::string_view StorePlatformId(StorePlatform platform);

inline bool IsInGameLot(const config_game::LotType& lot) {
  return lot.has_price();
}
inline bool IsRealMoneyLot(const config_game::LotType& lot) {
  return !lot.has_price();
}

const config_game::LotType::ProductTypeEntry* FindStoreProduct(const config_game::LotType& lot,
                                                               std::string_view platformId);
const config_game::LotType::ProductTypeEntry* FindStoreProduct(const config_game::LotType& lot,
                                                               StorePlatform platform);

// The view of the id's text before its first "#"; nullopt without "#".
std::optional<std::string_view> LotSubGroup(std::string_view lotTypeId);

// Both ids have the same sub-group and it is not empty.
bool SharesSubGroup(std::string_view lotTypeIdA, std::string_view lotTypeIdB);

// Buying dynamic lot `bought` uses `other` up with it: another lot of the
// same offer group (equal Content.IconURL) with the same non-empty sub-group.
bool IsUsedUpTogether(const config_game::LotType& bought, const config_game::LotType& other);

// "UI_Shop_Lot_" followed by the id.
std::string ShopLotTag(std::string_view lotTypeId);

bool IsLotInSaleWindow(const config_game::LotType& lot, int64_t nowUtcSeconds);
bool IsLotInSaleWindow(const config_game::LotType& lot, const Engine::IClock& clock);

// Seconds until FinishedAt, never below 0; nullopt when the lot has no end.
std::optional<int64_t> LotSecondsLeft(const config_game::LotType& lot, int64_t nowUtcSeconds);

// The first listed required simple token that is not set, or nullptr.
const std::string* FirstMissingRequiredSimpleToken(const config_game::LotType& lot,
                                                   const ValueRules::IPriceHolder& player);

inline bool HasRequiredSimpleTokens(const config_game::LotType& lot,
                                    const ValueRules::IPriceHolder& player) {
  return FirstMissingRequiredSimpleToken(lot, player) == nullptr;
}

// False once the player holds every simple token the lot's Reward grants;
// true for a reward that grants none.
bool IsOfferedForRewardSimpleTokens(const config_game::LotType& lot,
                                    const ValueRules::IPriceHolder& player);

// The description text ids in order; empty text gives no id. The views show
// id i on line i: lines past the last id stay hidden, ids past the last
// line are not shown.
std::vector<std::string_view> OfferDescriptionTextIds(const config_game::Content& content);

}  // namespace ConfigRules
