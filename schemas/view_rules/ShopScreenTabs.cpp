/*
 * Maps a shop tab to its lot list and slot template, and checks the lists when tab groups are
 * built. ShopTabLots is the one place that ties a tab to its list, and both BuildShopGroups and
 * IsShopLot go through it. The other functions are small independent choices on prices, locks and
 * lot kinds. Returned references and pointers refer to data the caller passed in, so that data
 * must stay alive and unchanged while they are used.
 */
#include "schemas/view_rules/ShopScreenTabs.h"

#include <set>

#include "core/Exceptions.h"

namespace ViewRules {

const google::protobuf::RepeatedPtrField<std::string>& ShopTabLots(
    const client_view_data::ViewDataShopScreenCollection& shop,
    ShopTab tab) {
  switch (tab) {
    case ShopTab::Ingredients:
      return shop.lotcollections_ingredients();
    case ShopTab::Furniture:
      return shop.lotcollections_furniture();
    case ShopTab::Decoration:
      break;
  }
  // Decoration breaks out of the switch to get here, so a value outside the enum also gets the
  // decoration list and every path returns a reference.
  return shop.lotcollections_decoration();
}

bool PriceHasGems(const config_game::Price& price) {
  for (const auto& t : price.tokens()) {
    if (t.tokentypeid() == GemsTokenId)
      return true;
  }
  return false;
}

const std::string& ShopTabTemplate(const client_view_data::ViewDataShopScreenCollection& shop,
                                   ShopTab tab,
                                   bool anyPriceInGems) {
  switch (tab) {
    case ShopTab::Ingredients:
      return anyPriceInGems ? shop.specialingredientslotprefab()
                            : shop.defaultingredientslotprefab();
    case ShopTab::Furniture:
      return anyPriceInGems ? shop.specialfurniturelotprefab() : shop.defaultfurniturelotprefab();
    case ShopTab::Decoration:
      break;
  }
  return anyPriceInGems ? shop.specialdecorlotprefab() : shop.defaultdecorlotprefab();
}

std::array<std::vector<std::string>, 3> BuildShopGroups(
    const client_view_data::ViewDataShopScreenCollection& shop,
    const std::function<bool(std::string_view)>& lotExists) {
  std::array<std::vector<std::string>, 3> groups;
  for (int t = 0; t < 3; ++t) {
    const auto tab = static_cast<ShopTab>(t);
    // The set starts empty for each tab, so an id is a duplicate only within its own list.
    std::set<std::string, std::less<>> seen;
    for (const auto& id : ShopTabLots(shop, tab)) {
      // Existence is tested before duplication, so an unknown id is reported as not found even
      // when it is repeated.
      if (!lotExists(id))
        throw CoreGame::NullReferenceException("Element with " + id + " not found.");
      if (!seen.insert(id).second) {
        throw CoreGame::ArgumentException("Trade lot '" + id + "' stands twice in one shop tab.",
                                          "LotCollections");
      }
      groups[static_cast<size_t>(t)].push_back(id);
    }
  }
  return groups;
}

bool IsShopLot(const client_view_data::ViewDataShopScreenCollection& shop,
               std::string_view lotTypeId) {
  for (int t = 0; t < 3; ++t) {
    for (const auto& id : ShopTabLots(shop, static_cast<ShopTab>(t))) {
      if (id == lotTypeId)
        return true;
    }
  }
  return false;
}

const std::string& LotWidgetStyle(const std::string& defaultStyle,
                                  const std::string& lockedStyle,
                                  const LotLockState& state) {
  if (!state.Locked)
    return defaultStyle;
  // With the owned limit as the only lock, OwnedCount 1 gives the default style and OwnedCount 0
  // falls through to the locked one.
  if (state.LockedOnlyByOwnedLimit && state.OwnedCount > 0)
    return defaultStyle;
  return lockedStyle;
}

}  // namespace ViewRules

namespace ViewRules {

void CheckShopTabLot(bool isEnvObjectLot, std::string_view lotTypeId) {
  if (!isEnvObjectLot) {
    throw CoreGame::ArgumentException(
        "Shop tab lot '" + std::string(lotTypeId) + "' is not an environment-object lot.",
        "lotTypeId");
  }
}

std::array<const std::string*, 6> ShopLotTemplates(
    const client_view_data::ViewDataShopScreenCollection& shop) {
  // Default comes before special for each tab in enum order, so tab t has its pair at 2*t and
  // 2*t+1: Furniture is at 2 and 3.
  return {&shop.defaultingredientslotprefab(), &shop.specialingredientslotprefab(),
          &shop.defaultfurniturelotprefab(),   &shop.specialfurniturelotprefab(),
          &shop.defaultdecorlotprefab(),       &shop.specialdecorlotprefab()};
}

}  // namespace ViewRules
