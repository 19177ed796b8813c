/*
 * Runs one real-money purchase at a time and answers its buyer from the store's events.
 * MakeExternalPurchase parks the buyer and clears the last check's outcome, KeepCheckOutcome fills
 * that outcome in, and the completed or failed event hands it to the buyer and frees the place.
 * SetStore has to come first, since the other calls start nothing at the store without one.
 */
#include "net/store/StoreLink.h"

#include <exception>
#include <utility>

#include "core/logging/ILogContext.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/NetApp.h"
#include "net/requests/NetworkInfo.h"
#include "net/requests/ResponseCode.h"
#include "net/session/PrefsKeys.h"

namespace Purchasing {

namespace {

using KelvraLib::NetApp;
using KelvraLib::PrefsKeys;

std::string ExceptionText(const std::exception_ptr& failure) {
  // Tested first, because rethrowing a null exception_ptr is undefined behaviour.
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

bool IsCancellation(const std::exception_ptr& failure) {
  if (!failure)
    return false;
  try {
    std::rethrow_exception(failure);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void StoreLink::SetStore(IStoreService& storeService) {
  storeCallbacks_.Clear();
  store_ = &storeService;
  store_->PurchaseInitiated().AddListener(
      storeCallbacks_,
      [this](const PurchaseInitiatedEventArgs& args) { OnPurchaseInitiated(args); });
  store_->PurchaseCompleted().AddListener(
      storeCallbacks_,
      [this](const PurchaseCompletedEventArgs& args) { OnPurchaseCompleted(args); });
  store_->PurchaseFailed().AddListener(
      storeCallbacks_, [this](const PurchaseFailedEventArgs& args) { OnPurchaseFailed(args); });
  // OnPurchaseFailed compares against this thread for its isMainThread field, so SetStore must run
  // on the main thread.
  storeThread_ = std::this_thread::get_id();
}

void StoreLink::InitializeStore(ProductIdToLotTypeId productIdToLotTypeId) {
  productIdToLotTypeId_ = std::move(productIdToLotTypeId);
  if (store_ != nullptr)
    store_->InitializeAsync();
}

void StoreLink::MakeExternalPurchase(const std::string& productID, Buyer buyer) {
  if (buyer_) {
    log_.Warn("make external purchase is already running");
    if (buyer)
      buyer(KelvraLib::ResponseCode::RUNNING, nullptr);
    return;
  }
  const std::string lot = productIdToLotTypeId_ ? productIdToLotTypeId_(productID) : std::string();
  // Both keys are written as a pair, because LotTypeIdFor uses the kept lot only if the kept
  // product matches; with no lot found the former pair stays.
  if (!lot.empty()) {
    NetApp::Storage().Add(PrefsKeys::KeyPendingLotTypeId, lot);
    NetApp::Storage().Add(PrefsKeys::KeyPendingProductId, productID);
  }
  // The buyer and the cleared outcome must be in place before PurchaseAsync, whose events read
  // them; otherwise an old 200 could be reported for the new purchase.
  buyer_ = std::move(buyer);
  checkAnswer_.reset();
  checkCode_ = 0;
  intendedRefusal_.clear();
  if (store_ != nullptr)
    store_->PurchaseAsync(productID);
}

std::string StoreLink::LotTypeIdFor(const std::string& productID) const {
  std::string lot = productIdToLotTypeId_ ? productIdToLotTypeId_(productID) : std::string();
  // The lot kept by the last purchase serves only the product it was
  // bought as, never another one delivered later.
  if (lot.empty() && NetApp::Storage().Get(PrefsKeys::KeyPendingProductId, "") == productID)
    lot = NetApp::Storage().Get(PrefsKeys::KeyPendingLotTypeId, "");
  return lot;
}

void StoreLink::KeepCheckOutcome(int32_t code,
                                 const tavrel::MakeExternalPurchaseResponse* answer,
                                 std::string intendedRefusal) {
  checkCode_ = code;
  intendedRefusal_ = std::move(intendedRefusal);
  // Copied, since the caller's pointer need not live until the event; a null clears the former
  // answer, so the new code is not paired with another check's message.
  if (answer)
    checkAnswer_ = *answer;
  else
    checkAnswer_.reset();
}

void StoreLink::OnPurchaseInitiated(const PurchaseInitiatedEventArgs&) {
  isPendingPurchase_ = true;
}

void StoreLink::OnPurchaseCompleted(const PurchaseCompletedEventArgs& args) {
  if (args.Result.TransactionInfo)
    lastCompletedTransactionId_ = args.Result.TransactionInfo->TransactionId;
  // The buyer is moved out and the members are reset before the call, so it may start the next
  // purchase from inside; that resets checkAnswer_, hence the local copy.
  Buyer buyer = std::move(buyer_);
  buyer_ = nullptr;
  isPendingPurchase_ = false;
  std::optional<tavrel::MakeExternalPurchaseResponse> answer = checkAnswer_;
  if (buyer)
    buyer(checkCode_, answer ? &*answer : nullptr);
}

void StoreLink::OnPurchaseFailed(const PurchaseFailedEventArgs& args) {
  auto context = log_.GetContext();
  context->WithField("productId", args.ProductId)
      .WithField("error", static_cast<int64_t>(args.Error))
      .WithField("code", static_cast<int64_t>(checkCode_))
      .WithField("exception", ExceptionText(args.Exception))
      .WithField("isMainThread", std::this_thread::get_id() == storeThread_);
  // The order decides the level: a cancel wins over a refusal reason, and Unknown is a warning
  // only while offline, whereas PaymentDeclined with no reason kept is an error even offline.
  if (args.IsCanceled() || IsCancellation(args.Exception))
    context->Warn("purchase was canceled");
  else if (!intendedRefusal_.empty())
    context->WithField("reason", intendedRefusal_).Warn("purchase was refused as intended");
  else if (args.Error != StorePurchaseError::Unknown ||
           KelvraLib::Impl::NetworkInfo::IsNetworkReachable())
    context->Error("purchase was failed");
  else
    context->Warn("internet connection lost");
  // Dropped once logged, so that a later failure without a check of its own is not taken as
  // intended.
  intendedRefusal_.clear();
  Buyer buyer = std::move(buyer_);
  buyer_ = nullptr;
  isPendingPurchase_ = false;
  if (buyer)
    buyer(checkCode_, nullptr);
}

}  // namespace Purchasing
