#pragma once
// ShopTradeLots: the game config's lot table ("shop", config id 5), every
// lot of both lists keyed by LotTypeID: the internal list first, then the
// external list, each in payload order.
//
// - A LotTypeID met twice, in one list or across both, raises
//   DuplicateKeyException; through LoadShopPayload the payload then fails
//   with "Error in parsing binary stream data for config 'shop'.".
// - ExternalProductTypes and TotalPurchasesToLabels are carried, not indexed.
// - Points into the ConfigShop it was built from (see TaskSystemKeyedIndex).
#include <string>
#include <string_view>

#include "config_game/config_shop.pb.h"

#include "schemas/config_rules/CommercePayload.h"
#include "schemas/config_rules/TaskSystemKeyedIndex.h"

namespace ConfigRules {

class ShopTradeLots {
 public:
  static constexpr std::string_view kConfigName = "shop";

  ShopTradeLots() = default;
  explicit ShopTradeLots(const config_game::ConfigShop& config);

  const config_game::LotType& Find(const std::string& lotTypeId) const {
    return lots_.Find(lotTypeId);
  }
  const config_game::LotType* TryFind(const std::string& lotTypeId) const {
    return lots_.TryFind(lotTypeId);
  }
  const TaskSystemKeyedIndex<std::string, config_game::LotType>& Lots() const { return lots_; }

  // The lot an in-game purchase may buy: present in the table and carrying a
  // Price. nullptr means the purchase is refused (unknown id or a
  // real-money lot); whether the player can pay is the price rule's test.
  const config_game::LotType* TryFindInGamePurchaseLot(const std::string& lotTypeId) const;

 private:
  TaskSystemKeyedIndex<std::string, config_game::LotType> lots_;
};

using LoadedShop = CommerceLoaded<config_game::ConfigShop, ShopTradeLots>;

LoadedShop LoadShopPayload(std::string_view bytes);

}  // namespace ConfigRules
