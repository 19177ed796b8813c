/*
 * Ties a lot to the store product of the running platform, builds its purchase request and reports
 * the confirmed purchase to analytics. The product is resolved during construction, and the price
 * list is made from it. When the request is built, the lot subscribes to the server's completion
 * of that request, and ReportPurchase then sends one purchase record followed by one earning
 * record per rewarded token.
 */
#include "model/commerce/BM_TradeLot_Real.h"

#include "config_game/config_shop.pb.h"
#include "config_game/config_token_types.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Application.h"
#include "model/commerce/BM_PriceList_Real.h"
#include "model/commerce/M_OperationsMediator.h"
#include "model/commerce/ModelRequester.h"
#include "model/commerce/ModelTransport.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/GameModelsRoot.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/analytics/LESpendEarnDetails.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {

// The platform must match the config's text exactly, and the first match wins over later
// duplicates. Called from the constructor's initializer list, so the exception keeps a lot without
// a product from coming into being.
const std::string& ProductOf(const config_game::LotType& lot) {
  const std::string_view platform = BM_TradeLot_Real::PlatformId();
  for (const auto& product : lot.producttypes()) {
    if (product.platform() == platform)
      return product.productid();
  }
  throw CoreGame::NullReferenceException("Element with " + std::string(platform) + " not found.");
}

// What the player holds of a token after earning it, for analytics.
uint32_t AmountRemaining(const std::string& tokenTypeId) {
  const auto* token = CoreGameImpl::GameConfigsAccessor::Instance()->Tokens().TryFind(tokenTypeId);
  if (token == nullptr)
    return 0;
  BM_Inventory& inventory = GameModelsRoot::BmInventory();
  // Spices are spread over boxes and unallocated entries, so both are added up: boxes of 30 and 20
  // plus 5 unallocated give 55.
  if (token->groupid() == config_game::TokenGroupID_Spices) {
    uint64_t sum = 0;
    for (const auto& box : inventory.SpicesBoxes().Elements()) {
      if (box->StoredTokentTypeID().Value() == tokenTypeId)
        sum += box->TokensCount().Value();
    }
    for (const auto& spice : inventory.UnallocatedSpices().Elements()) {
      if (spice->StoredTokentTypeID().Value() == tokenTypeId)
        sum += spice->TokensCount().Value();
    }
    return static_cast<uint32_t>(sum);
  }
  // A currency is stored as one element under its type id; having no element counts as 0. Tokens
  // of other groups also report 0.
  if (token->groupid() == config_game::TokenGroupID_Currency) {
    const auto& elements = inventory.ValuableElements().Elements();
    auto it = elements.find(tokenTypeId);
    return it == elements.end() ? 0 : static_cast<uint32_t>(it->second->Amount().Value());
  }
  return 0;
}

}  // namespace

std::string_view BM_TradeLot_Real::PlatformId() {
  switch (Engine::Application::Platform()) {
    case Engine::RuntimePlatform::IPhonePlayer:
      return "ios";
    case Engine::RuntimePlatform::Android:
      // These strings are compared with the platform entries in the shop config, so changing one
      // here needs the same change there.
      return "android";
    default:
      return "editor";
  }
}

BM_TradeLot_Real::BM_TradeLot_Real(const config_game::LotType& config, bool oneOff)
    : BM_TradeLot(config, oneOff), productId(ProductOf(config)) {
  // productId is already set by the initializer list. The casts to BM_PriceList_Real further down
  // rely on this exact list type.
  priceList = std::make_unique<BM_PriceList_Real>(productId);
  FinishConstruction();
}

M_AbstractOperationData& BM_TradeLot_Real::GetOperationData() {
  // The create function can outlive the lot, for instance when an offer is removed, so it holds
  // only a weak reference. For a lot that is gone it returns null, which the operation takes as
  // declining.
  CoreGame::WeakRef<BM_TradeLot_Real> self(this);
  return M_OperationsMediator::Instance().GetOperationData(
      "BuyLot:" + LotTypeId(), [self]() -> M_AbstractOperationData::RequestPtr {
        BM_TradeLot_Real* lot = self.Target();
        if (lot == nullptr)
          return nullptr;
        // The price is read when the request is built, not when the operation is obtained, so the
        // request carries the price known at that moment.
        const BM_Price_Real& price = static_cast<BM_PriceList_Real&>(*lot->PriceList()).RealPrice();
        tavrel::MakeExternalPurchaseRequest request;
        request.set_lottypeid(lot->LotTypeId());
        request.set_productid(lot->productId);
        request.set_currency(price.CurrencyTypeId());
        request.set_currencyvalue(price.GetFormatedAmount());
        M_AbstractOperationData::RequestPtr sent = ModelRequester().Add(std::move(request));
        // The callback captures the raw lot pointer, which is why the subscription is kept in the
        // lot's own weak callbacks and not in a storage that lives longer.
        sent->CompletedByServerEvent().AddListener(
            lot->WeakCallbacks(),
            [lot](CoreGame::Requests::IRequest& completed) { lot->ReportPurchase(completed); },
            false);
        return sent;
      });
}

void BM_TradeLot_Real::ReportPurchase(CoreGame::Requests::IRequest& request) {
  if (!request.IsComplete() || !request.IsSuccess())
    return;
  const BM_Price_Real& price = static_cast<BM_PriceList_Real&>(*PriceList()).RealPrice();
  auto* transport = ModelTransport::Get();
  // A missing transport does not hold back the report; it only leaves the transaction id empty.
  const std::string transaction =
      transport != nullptr ? transport->LastCompletedPurchaseTransactionId() : std::string();
  CoreGame::FolvanoAnalytics::InAppPurchase(price.CurrencyTypeId(), price.Amount().ToDouble(),
                                            transaction);
  for (const auto& token : RewardList().RewardsTokens()) {
    CoreGame::LESpendEarnDetails details(CoreGame::LESpendEarnDetails::ecat_bank,
                                         {LotTypeId(), productId});
    // The amount is looked up in the inventory while the report runs, so it reflects the holdings
    // at the time of the server's confirmation, not at the time of the click.
    CoreGame::FolvanoAnalytics::EarnVirtualCurrency(token->ItemTypeId(),
                                                    static_cast<uint32_t>(token->Count()),
                                                    AmountRemaining(token->ItemTypeId()), &details);
  }
}

}  // namespace GameModels
