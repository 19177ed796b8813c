#include "schemas/config_rules/ShopTradeLots.h"

namespace ConfigRules {

ShopTradeLots::ShopTradeLots(const config_game::ConfigShop& config) {
  for (const auto& lot : config.internallottypes()) lots_.Add(lot.lottypeid(), lot);
  for (const auto& lot : config.externallottypes()) lots_.Add(lot.lottypeid(), lot);
}

const config_game::LotType* ShopTradeLots::TryFindInGamePurchaseLot(const std::string& lotTypeId) const {
  const config_game::LotType* lot = lots_.TryFind(lotTypeId);
  return lot != nullptr && lot->has_price() ? lot : nullptr;
}

LoadedShop LoadShopPayload(std::string_view bytes) {
  return LoadCommercePayload<config_game::ConfigShop>(
      ShopTradeLots::kConfigName, bytes, [](const config_game::ConfigShop& c) { return ShopTradeLots(c); });
}

}  // namespace ConfigRules
