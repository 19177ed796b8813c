#pragma once
// StoreLink: how a game-logic road buys for real money through the store.
// - InitializeStore keeps the product-to-lot function and starts the
//   store's initialisation.
// - MakeExternalPurchase keeps the buyer, keeps the lot (and the product it
//   is bought as) under "StorePendingLotTypeId" / "StorePendingProductId",
//   and starts the store purchase; one at a time (a second is answered
//   RUNNING, "make external purchase is already running").
// - LotTypeIdFor: the function's lot for a product, else the kept lot, but
//   only for the product it was kept for.
// - The store's events answer the buyer: PurchaseCompleted with the code and
//   answer of the last check (KeepCheckOutcome), PurchaseFailed with the
//   code and no answer, logged as "purchase was canceled" (a warning, for a
//   cancel or a cancellation failure), "internet connection lost" (a
//   warning, Unknown while the device is offline), "purchase was refused as
//   intended" (a warning, when the last check refused it with a reason the
//   road gave: a refusal by design, not a fault) or "purchase was failed"
//   (an error).
// Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "tavrel/tavrel.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/ILog.h"
#include "net/store/IStoreService.h"

namespace Purchasing {

class StoreLink {
 public:
  using Buyer =
      std::function<void(int32_t code, const tavrel::MakeExternalPurchaseResponse* answer)>;
  using ProductIdToLotTypeId = std::function<std::string(std::string_view productId)>;

  // `log` outlives the link.
  explicit StoreLink(CoreGame::ILog& log) : log_(log) {}

  void SetStore(IStoreService& storeService);
  IStoreService* Store() const { return store_; }

  void InitializeStore(ProductIdToLotTypeId productIdToLotTypeId);
  void MakeExternalPurchase(const std::string& productID, Buyer buyer);
  std::string LotTypeIdFor(const std::string& productID) const;
  // `intendedRefusal`: why the check refused the purchase by design (empty:
  // any refusal is a fault).
  void KeepCheckOutcome(int32_t code,
                        const tavrel::MakeExternalPurchaseResponse* answer,
                        std::string intendedRefusal = {});

  bool IsPendingPurchase() const { return isPendingPurchase_; }
  // Empty until a purchase completed.
  const std::string& LastCompletedPurchaseTransactionId() const {
    return lastCompletedTransactionId_;
  }

 private:
  void OnPurchaseInitiated(const PurchaseInitiatedEventArgs& args);
  void OnPurchaseCompleted(const PurchaseCompletedEventArgs& args);
  void OnPurchaseFailed(const PurchaseFailedEventArgs& args);

  CoreGame::ILog& log_;
  IStoreService* store_ = nullptr;
  ProductIdToLotTypeId productIdToLotTypeId_;
  std::optional<tavrel::MakeExternalPurchaseResponse> checkAnswer_;
  int32_t checkCode_ = 0;
  std::string intendedRefusal_;
  std::thread::id storeThread_;
  Buyer buyer_;
  std::string lastCompletedTransactionId_;
  bool isPendingPurchase_ = false;
  CoreGame::WeakCallbacksStorage storeCallbacks_;
};

}  // namespace Purchasing
