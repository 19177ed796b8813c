#pragma once
// BM_TradeLot_Real: a lot bought with real money through the store. Its
// product is the first ProductTypes entry of the running platform ("ios",
// "android", else "editor"; none is an error). Its buy operation queues a
// MakeExternalPurchaseRequest with the product's ISO currency and its price
// in millionths; the back end's confirmation reports the purchase and every
// token earned to analytics, a refusal reports nothing.
#include <string>

#include "model/commerce/BM_TradeLot.h"
#include "requests/IRequest.h"

namespace GameModels {

class BM_TradeLot_Real final : public BM_TradeLot {
 public:
  explicit BM_TradeLot_Real(const config_game::LotType& staticData, bool isOneOff = false);
  ~BM_TradeLot_Real() override { KillLifeToken(); }

  const std::string& ProductId() const { return productId; }
  M_AbstractOperationData& GetOperationData() override;

  // "ios", "android" or "editor".
  static std::string_view PlatformId();

 private:
  void ReportPurchase(CoreGame::Requests::IRequest& request);

  std::string productId;
};

}  // namespace GameModels
