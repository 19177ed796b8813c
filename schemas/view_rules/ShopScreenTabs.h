#pragma once
// The shop's three tabs.
// - ShopTabLots / ShopTabTemplate: the tab's lot list and its lot widget
//   template: the special one for a lot with at least one price in "gems",
//   else the default one.
// - BuildShopGroups: one group per tab list, in list order; an id that
//   names no lot ("Element with {0} not found.") or stands twice in one
//   list (ArgumentException) is refused. An id may stand in several lists.
// - IsShopLot: the id stands in at least one list.
// - LotWidgetStyle: DefaultStyle unless locked; a lot locked only by its
//   owned-count limit while the player owns one or more keeps DefaultStyle.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client_view_data/view_data_shop_screen.pb.h"
#include "config_game/config_reward.pb.h"

namespace ViewRules {

enum class ShopTab { Ingredients = 0, Furniture = 1, Decoration = 2 };

inline constexpr std::string_view GemsTokenId = "gems";

const google::protobuf::RepeatedPtrField<std::string>& ShopTabLots(
    const client_view_data::ViewDataShopScreenCollection& shop,
    ShopTab tab);

bool PriceHasGems(const config_game::Price& price);

const std::string& ShopTabTemplate(const client_view_data::ViewDataShopScreenCollection& shop,
                                   ShopTab tab,
                                   bool anyPriceInGems);

std::array<std::vector<std::string>, 3> BuildShopGroups(
    const client_view_data::ViewDataShopScreenCollection& shop,
    const std::function<bool(std::string_view)>& lotExists);

bool IsShopLot(const client_view_data::ViewDataShopScreenCollection& shop,
               std::string_view lotTypeId);

struct LotLockState {
  bool Locked = false;
  bool LockedOnlyByOwnedLimit = false;
  uint32_t OwnedCount = 0;
};

const std::string& LotWidgetStyle(const std::string& defaultStyle,
                                  const std::string& lockedStyle,
                                  const LotLockState& state);

}  // namespace ViewRules

namespace ViewRules {

// A lot of a shop tab must be an environment-object lot.
void CheckShopTabLot(bool isEnvObjectLot, std::string_view lotTypeId);

// The six lot widget templates, for the object pools.
std::array<const std::string*, 6> ShopLotTemplates(
    const client_view_data::ViewDataShopScreenCollection& shop);

// Where a world interaction that sells a simple token sends the player:
// the bank for a bank lot, else the shop for a shop lot, else the
// single-lot purchase screen.
enum class SimpleTokenLotScreen { Bank, Shop, SingleLot };
inline SimpleTokenLotScreen ScreenForSimpleTokenLot(bool isBankLot, bool isShopLot) {
  return isBankLot   ? SimpleTokenLotScreen::Bank
         : isShopLot ? SimpleTokenLotScreen::Shop
                     : SimpleTokenLotScreen::SingleLot;
}

}  // namespace ViewRules
