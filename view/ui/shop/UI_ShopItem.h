#pragma once
// UI_ShopItem: a trade-lot widget whose buy button buys the lot with one
// purchase request (the lot's operation, one active request at a time); an
// unavailable lot buys nothing. Main thread only.
#include "view/ui/shop/UI_TradeLot.h"

namespace CoreGame {

class UI_ShopItem : public UI_TradeLot {
 public:
  ~UI_ShopItem() override { MarkDestroyed(); }
  bool TryBuyObj(GameModels::M_AbstractOperationData* operationData) override;
};

}  // namespace CoreGame
