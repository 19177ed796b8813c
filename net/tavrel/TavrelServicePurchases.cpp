// The store link of the game-logic client: real-money purchases.
#include <exception>

#include "core/logging/ILogContext.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/NetApp.h"
#include "net/requests/NetworkInfo.h"
#include "net/requests/ResponseCode.h"
#include "net/session/PrefsKeys.h"
#include "net/store/IStoreService.h"
#include "net/tavrel/TavrelService.h"

namespace KelvraLib::Impl {

void TavrelService::SetStore(Purchasing::IStoreService& storeService) {
  storeLink_.SetStore(storeService);
}

void TavrelService::InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) {
  storeLink_.InitializeStore(std::move(productIdToLotTypeId));
}

// The unnamed number goes unused, and the callback moves on to the store link; checkSlot_ belongs
// to the validation step below.
void TavrelService::MakeExternalPurchase(const std::string& productID,
                                         uint32_t,
                                         Handler<tavrel::MakeExternalPurchaseResponse> callback) {
  storeLink_.MakeExternalPurchase(productID, std::move(callback));
}

// Either answers at once with FORCE_ABORTED or RUNNING, or parks the callback in checkSlot_ and
// queues a request whose answer OnExternalPurchaseChecked handles.
void TavrelService::MakeExternalPurchaseValidation(
    const std::string& productID,
    const std::string& receipt,
    const Purchasing::StoreTransaction& transactionInfo,
    uint32_t,
    ValidationCallback callback) {
  const std::string lot = storeLink_.LotTypeIdFor(productID);
  if (lot.empty()) {
    _log->Error("make external purchase failed: can not find lotTypeID for: " + productID);
    if (callback)
      callback(ResponseCode::FORCE_ABORTED, nullptr);
    return;
  }
  // A filled slot means an earlier check still waits; overwriting it would lose that caller's
  // callback, so the new caller is turned away instead.
  if (checkSlot_) {
    _log->Warn("make external purchase is already running");
    if (callback)
      callback(ResponseCode::RUNNING, nullptr);
    return;
  }
  checkSlot_ = std::move(callback);
  tavrel::MakeExternalPurchaseRequest request;
  request.set_lottypeid(lot);
  request.set_productid(productID);
  request.set_receipt(receipt);
  request.set_isrestored(transactionInfo.IsRestored);
  // Without store metadata both price fields stay unset and the request is still sent.
  if (const auto& metadata = transactionInfo.Product.metadata) {
    request.set_currency(metadata->IsoCurrencyCode);
    request.set_currencyvalue(metadata->LocalizedPriceMicros);
  }
  RequestMetadata metadata = RequestMetadata::Default(std::string(MakeExternalPurchaseMethod));
  // The call table holds milliseconds while the metadata takes seconds, so 2500 becomes 2.5. The
  // lookup result is dereferenced unchecked: the table must keep an entry of this name.
  metadata.Timeout =
      static_cast<float>(TavrelRules::FindTavrelCall("MakeExternalPurchase")->TimeoutMs) / 1000.0f;
  // A repeat could have the back end grant one payment twice.
  metadata.SendOnce = true;
  Queue(std::move(metadata), &request, false);
}

void TavrelService::OnExternalPurchaseChecked(IRequest& request) {
  int32_t code = 0;
  std::optional<tavrel::MakeExternalPurchaseResponse> answer =
      ParseAnswer<tavrel::MakeExternalPurchaseResponse>(request, code);
  // The outcome is recorded and the player-data diff applied before the handler runs, so the
  // handler comes after both. Without a parsed answer, null goes in with the code.
  storeLink_.KeepCheckOutcome(code, answer ? &*answer : nullptr);
  if (answer)
    ApplyPDataDiff(answer->pdatadiff(), false);
  // The slot may be taken again from inside the callback.
  InvokeHandler<tavrel::MakeExternalPurchaseResponse>(code, answer ? &*answer : nullptr,
                                                      checkSlot_);
}

}  // namespace KelvraLib::Impl
