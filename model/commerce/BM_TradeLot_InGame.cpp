/*
 * Sets up a lot paid with game currency and supplies the function that builds its purchase
 * request. The price list is in place before FinishConstruction runs.
 */
#include "model/commerce/BM_TradeLot_InGame.h"

#include "config_game/config_shop.pb.h"
#include "tavrel/tavrel.pb.h"

#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"

namespace GameModels {

BM_TradeLot_InGame::BM_TradeLot_InGame(const config_game::LotType& config, bool oneOff)
    : BM_TradeLot(config, oneOff) {
  if (config.has_price())
    priceList = std::make_unique<BM_PriceList_InGame>(&config.price());
  FinishConstruction();
}

M_AbstractOperationData& BM_TradeLot_InGame::GetOperationData() {
  std::string lotTypeId = LotTypeId();
  // The function captures a copy of the id instead of the lot, so it can still build the request
  // after the lot is gone.
  return M_OperationsMediator::Instance().GetOperationData(
      "BuyLot:" + lotTypeId, [lotTypeId]() -> M_AbstractOperationData::RequestPtr {
        tavrel::MakeInGamePurchaseRequest request;
        request.set_lottypeid(lotTypeId);
        return ModelRequester().Add(std::move(request));
      });
}

}  // namespace GameModels
