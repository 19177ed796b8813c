#pragma once
// BM_TradeLot_InGame: a lot bought with game currency; its buy operation
// queues a MakeInGamePurchaseRequest with the lot type id.
#include "model/commerce/BM_TradeLot.h"

namespace GameModels {

class BM_TradeLot_InGame final : public BM_TradeLot {
 public:
  explicit BM_TradeLot_InGame(const config_game::LotType& staticData, bool isOneOff = false);
  ~BM_TradeLot_InGame() override { KillLifeToken(); }

  M_AbstractOperationData& GetOperationData() override;
};

}  // namespace GameModels
