/*
 * Decides from a shop lot's config which store product fits the platform, whether the lot is on
 * sale, which lots belong together and how the player's simple tokens affect it. The overloads
 * that take a platform or a clock turn it into an id or into UTC seconds and hand over to the
 * plain version, so the rule itself stands in one place. Products and tokens are returned as
 * pointers into the lot, sub-groups and description ids as views into the source text, so that
 * data must outlive the results.
 */
#include "rules/commerce/ShopLotRules.h"

#include <algorithm>

#include "rules/commerce/CommerceClock.h"
#include "schemas/value_rules/PriceRules.h"

namespace ConfigRules {

std::string_view StorePlatformId(StorePlatform platform) {
  switch (platform) {
    case StorePlatform::Android:
      return "android";
    case StorePlatform::IOS:
      return "ios";
    // Leaving the switch instead of returning here lets a value outside the enumerators end at the
    // same fallback.
    case StorePlatform::Other:
      break;
  }
  return "editor";
}

const config_game::LotType::ProductTypeEntry* FindStoreProduct(const config_game::LotType& lot,
                                                               std::string_view platformId) {
  for (const auto& entry : lot.producttypes()) {
    if (entry.platform() == platformId)
      return &entry;
  }
  return nullptr;
}

const config_game::LotType::ProductTypeEntry* FindStoreProduct(const config_game::LotType& lot,
                                                               StorePlatform platform) {
  return FindStoreProduct(lot, StorePlatformId(platform));
}

std::optional<std::string_view> LotSubGroup(std::string_view lotTypeId) {
  const auto hash = lotTypeId.find('#');
  if (hash == std::string_view::npos)
    return std::nullopt;
  // "gold#2" gives "gold", while "#2" gives an empty view rather than nullopt, which is why
  // SharesSubGroup tests for emptiness as well.
  return lotTypeId.substr(0, hash);
}

bool SharesSubGroup(std::string_view lotTypeIdA, std::string_view lotTypeIdB) {
  const auto a = LotSubGroup(lotTypeIdA);
  const auto b = LotSubGroup(lotTypeIdB);
  return a && b && !a->empty() && *a == *b;
}

bool IsUsedUpTogether(const config_game::LotType& bought, const config_game::LotType& other) {
  // The id comparison also catches a second copy of the same lot, which the address alone would
  // miss.
  if (&bought == &other || bought.lottypeid() == other.lottypeid())
    return false;
  return bought.content().iconurl() == other.content().iconurl() &&
         SharesSubGroup(bought.lottypeid(), other.lottypeid());
}

std::string ShopLotTag(std::string_view lotTypeId) {
  std::string tag = "UI_Shop_Lot_";
  tag.append(lotTypeId);
  return tag;
}

bool IsLotInSaleWindow(const config_game::LotType& lot, int64_t nowUtcSeconds) {
  // Both bounds are optional and the end is exclusive: StartedAt 100 with FinishedAt 200 sells
  // from 100 through 199.
  if (lot.startedat() != 0 && nowUtcSeconds < static_cast<int64_t>(lot.startedat()))
    return false;
  if (lot.finishedat() != 0 && nowUtcSeconds >= static_cast<int64_t>(lot.finishedat()))
    return false;
  return true;
}

bool IsLotInSaleWindow(const config_game::LotType& lot, const Engine::IClock& clock) {
  return IsLotInSaleWindow(lot, UtcSecondsOf(clock));
}

std::optional<int64_t> LotSecondsLeft(const config_game::LotType& lot, int64_t nowUtcSeconds) {
  if (lot.finishedat() == 0)
    return std::nullopt;
  // The signed subtraction lets a passed end go negative before max lifts it to 0: end 200 at time
  // 250 is -50, returned as 0. StartedAt plays no part here.
  return std::max<int64_t>(0, static_cast<int64_t>(lot.finishedat()) - nowUtcSeconds);
}

const std::string* FirstMissingRequiredSimpleToken(const config_game::LotType& lot,
                                                   const ValueRules::IPriceHolder& player) {
  for (const std::string& token : lot.requiredsimpletokens()) {
    if (!player.IsSimpleTokenSet(token))
      return &token;
  }
  return nullptr;
}

bool IsOfferedForRewardSimpleTokens(const config_game::LotType& lot,
                                    const ValueRules::IPriceHolder& player) {
  const auto& granted = lot.reward().simpletokens();
  // Needs its own answer, because any_of is false for an empty range and would withhold lots that
  // grant no simple tokens.
  if (granted.empty())
    return true;
  return std::any_of(granted.begin(), granted.end(), [&](const auto& entry) {
    return !player.IsSimpleTokenSet(entry.simpletokentypeid());
  });
}

std::vector<std::string_view> OfferDescriptionTextIds(const config_game::Content& content) {
  std::vector<std::string_view> ids;
  std::string_view rest = content.description();
  // Without this exit the loop would add one empty id for an empty text.
  if (rest.empty())
    return ids;
  while (true) {
    const auto sep = rest.find(';');
    // On the last piece sep is npos, and substr then takes the whole rest. Empty pieces keep their
    // place, so "a;;b" gives "a", "" and "b", and "b" stays at index 2.
    ids.push_back(rest.substr(0, sep));
    if (sep == std::string_view::npos)
      break;
    rest.remove_prefix(sep + 1);
  }
  return ids;
}

}  // namespace ConfigRules
