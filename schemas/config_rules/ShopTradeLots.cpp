#include "schemas/config_rules/ShopTradeLots.h"

#include <functional>
#include <vector>

namespace ConfigRules {

namespace {

// Both lists as one list of lots, internal first, for the index to walk.
// References rather than a transform view: clang 14 cannot compile the
// standard library's range views.
std::vector<std::reference_wrapper<const config_game::LotType>> BothLists(
    const config_game::ConfigShop& config) {
  std::vector<std::reference_wrapper<const config_game::LotType>> lots;
  lots.reserve(
      static_cast<size_t>(config.internallottypes_size() + config.externallottypes_size()));
  for (const auto& lot : config.internallottypes())
    lots.push_back(std::cref(lot));
  for (const auto& lot : config.externallottypes())
    lots.push_back(std::cref(lot));
  return lots;
}

}  // namespace

ShopTradeLots::ShopTradeLots(const config_game::ConfigShop& config)
    : lots_(BothLists(config), [](const config_game::LotType& lot) { return lot.lottypeid(); }) {}

const config_game::LotType* ShopTradeLots::TryFindInGamePurchaseLot(
    const std::string& lotTypeId) const {
  const config_game::LotType* lot = lots_.TryFind(lotTypeId);
  return lot != nullptr && lot->has_price() ? lot : nullptr;
}

LoadedShop LoadShopPayload(std::string_view bytes) {
  return LoadCommercePayload<config_game::ConfigShop>(
      ShopTradeLots::kConfigName, bytes,
      [](const config_game::ConfigShop& c) { return ShopTradeLots(c); });
}

}  // namespace ConfigRules
