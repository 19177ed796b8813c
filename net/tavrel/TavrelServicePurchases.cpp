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

namespace {

bool IsCancellation(const std::exception_ptr& failure) {
  if (!failure)
    return false;
  try {
    std::rethrow_exception(failure);
  } catch (const Purchasing::OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string ExceptionText(const std::exception_ptr& failure) {
  if (!failure)
    return {};
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void TavrelService::SetStore(Purchasing::IStoreService& storeService) {
  storeCallbacks_.Clear();
  store_ = &storeService;
  store_->PurchaseInitiated().AddListener(
      storeCallbacks_,
      [this](const Purchasing::PurchaseInitiatedEventArgs& args) { OnPurchaseInitiated(args); });
  store_->PurchaseCompleted().AddListener(
      storeCallbacks_,
      [this](const Purchasing::PurchaseCompletedEventArgs& args) { OnPurchaseCompleted(args); });
  store_->PurchaseFailed().AddListener(
      storeCallbacks_,
      [this](const Purchasing::PurchaseFailedEventArgs& args) { OnPurchaseFailed(args); });
  storeThread_ = std::this_thread::get_id();
}

void TavrelService::InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) {
  productIdToLotTypeId_ = std::move(productIdToLotTypeId);
  if (store_ != nullptr)
    store_->InitializeAsync();
}

void TavrelService::MakeExternalPurchase(const std::string& productID,
                                         uint32_t,
                                         Handler<tavrel::MakeExternalPurchaseResponse> callback) {
  if (buyerSlot_) {
    _log->Warn("make external purchase is already running");
    if (callback)
      callback(ResponseCode::RUNNING, nullptr);
    return;
  }
  const std::string lot = productIdToLotTypeId_ ? productIdToLotTypeId_(productID) : std::string();
  if (!lot.empty()) {
    NetApp::Storage().Add(PrefsKeys::KeyPendingLotTypeId, lot);
    NetApp::Storage().Add(PrefsKeys::KeyPendingProductId, productID);
  }
  buyerSlot_ = std::move(callback);
  checkAnswer_.reset();
  checkCode_ = 0;
  if (store_ != nullptr)
    store_->PurchaseAsync(productID);
}

void TavrelService::MakeExternalPurchaseValidation(
    const std::string& productID,
    const std::string& receipt,
    const Purchasing::StoreTransaction& transactionInfo,
    uint32_t,
    ValidationCallback callback) {
  std::string lot = productIdToLotTypeId_ ? productIdToLotTypeId_(productID) : std::string();
  // The lot kept by the last purchase serves only the product it was
  // bought as, never another one delivered later.
  if (lot.empty() && NetApp::Storage().Get(PrefsKeys::KeyPendingProductId, "") == productID)
    lot = NetApp::Storage().Get(PrefsKeys::KeyPendingLotTypeId, "");
  if (lot.empty()) {
    _log->Error("make external purchase failed: can not find lotTypeID for: " + productID);
    if (callback)
      callback(ResponseCode::FORCE_ABORTED, nullptr);
    return;
  }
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
  if (const auto& metadata = transactionInfo.Product.metadata) {
    request.set_currency(metadata->IsoCurrencyCode);
    request.set_currencyvalue(metadata->LocalizedPriceMicros);
  }
  RequestMetadata metadata = RequestMetadata::Default(std::string(MakeExternalPurchaseMethod));
  metadata.Timeout =
      static_cast<float>(TavrelRules::FindTavrelCall("MakeExternalPurchase")->TimeoutMs) / 1000.0f;
  // A repeat could have the back end grant one payment twice.
  metadata.SendOnce = true;
  Queue(std::move(metadata), &request, false);
}

void TavrelService::OnExternalPurchaseChecked(IRequest& request) {
  int32_t code = 0;
  checkAnswer_ = ParseAnswer<tavrel::MakeExternalPurchaseResponse>(request, code);
  checkCode_ = code;
  if (checkAnswer_)
    ApplyPDataDiff(checkAnswer_->pdatadiff(), false);
  // The slot may be taken again from inside the callback.
  std::optional<tavrel::MakeExternalPurchaseResponse> answer = checkAnswer_;
  InvokeHandler<tavrel::MakeExternalPurchaseResponse>(code, answer ? &*answer : nullptr,
                                                      checkSlot_);
}

void TavrelService::OnPurchaseInitiated(const Purchasing::PurchaseInitiatedEventArgs&) {
  isPendingPurchase_ = true;
}

void TavrelService::OnPurchaseCompleted(const Purchasing::PurchaseCompletedEventArgs& args) {
  if (args.Result.TransactionInfo)
    lastCompletedTransactionId_ = args.Result.TransactionInfo->TransactionId;
  Handler<tavrel::MakeExternalPurchaseResponse> buyer = std::move(buyerSlot_);
  buyerSlot_ = nullptr;
  isPendingPurchase_ = false;
  std::optional<tavrel::MakeExternalPurchaseResponse> answer = checkAnswer_;
  if (buyer)
    buyer(checkCode_, answer ? &*answer : nullptr);
}

void TavrelService::OnPurchaseFailed(const Purchasing::PurchaseFailedEventArgs& args) {
  auto context = _log->GetContext();
  context->WithField("productId", args.ProductId)
      .WithField("error", static_cast<int64_t>(args.Error))
      .WithField("code", static_cast<int64_t>(checkCode_))
      .WithField("exception", ExceptionText(args.Exception))
      .WithField("isMainThread", std::this_thread::get_id() == storeThread_);
  if (args.IsCanceled() || IsCancellation(args.Exception))
    context->Warn("purchase was canceled");
  else if (args.Error != Purchasing::StorePurchaseError::Unknown ||
           NetworkInfo::IsNetworkReachable())
    context->Error("purchase was failed");
  else
    context->Warn("internet connection lost");
  Handler<tavrel::MakeExternalPurchaseResponse> buyer = std::move(buyerSlot_);
  buyerSlot_ = nullptr;
  isPendingPurchase_ = false;
  if (buyer)
    buyer(checkCode_, nullptr);
}

}  // namespace KelvraLib::Impl
