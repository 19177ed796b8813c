#pragma once
// StoreService: the in-app store over a purchasing module. It loads the
// catalogue from its delegate, initialises the module with it, keeps each
// product with the store's metadata, runs one purchase at a time and has
// every delivered receipt judged by the delegate before the purchase is
// confirmed (consumed) at the module.
//
// - Operations return a Completion (done, value, failure); no caller needs
//   to wait for one: the events tell the outcome. Guards (empty id, disposed,
//   busy) fail the completion and raise nothing.
// - Every wait on the module is watched by a main-thread timer: each
//   reachabilityPollMs the device's reachability is read; offline, or past
//   the operation's limit, fails the operation with a StoreNetException.
// - A purchase is busy from its PurchaseInitiated until its end; it ends in
//   exactly one PurchaseCompleted or PurchaseFailed, also when the
//   initialisation it waited for failed.
// - A delivery is confirmed only on an Ok or Failure verdict; any other
//   outcome (no verdict, an empty or unreadable receipt, a delivery of
//   another product while a purchase is in the store) leaves it pending at
//   the module, which delivers it again at the next initialisation.
// - Each verdict completes only the delivery it judged: a late answer for a
//   restored delivery never completes a later purchase.
// - Handlers' and observers' failures are caught and dropped.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakEvent.h"
#include "net/appservices/INetworkReachability.h"
#include "net/io/MainThreadScheduler.h"
#include "net/store/IStoreService.h"
#include "store/Completion.h"
#include "store/Delegate.h"
#include "store/StoreExceptions.h"
#include "store/purchasing/PurchasingModule.h"

namespace Purchasing {

struct StoreServiceSettings {
  int64_t reachabilityPollMs = 100;
  int64_t initializeLimitMs = 60'000;
  int64_t fetchLimitMs = 60'000;
  int64_t purchaseLimitMs = 300'000;
};

// One outcome as the purchase stream's observers see it.
struct PurchaseInfo : PurchaseResult {
  PurchaseInfo(std::string productId,
               const PurchaseResult& purchaseResult,
               std::optional<StorePurchaseError> error,
               std::exception_ptr e)
      : PurchaseResult(purchaseResult),
        ProductId(std::move(productId)),
        Error(error),
        Exception(std::move(e)) {}

  std::string ProductId;
  std::optional<StorePurchaseError> Error;
  std::exception_ptr Exception;

  bool IsSucceeded() const { return !Error.has_value(); }
  bool IsFailed() const { return Error.has_value(); }
  bool IsCanceled() const { return Error == StorePurchaseError::UserCanceled; }
};

class IPurchaseObserver {
 public:
  virtual ~IPurchaseObserver() = default;
  virtual void OnNext(const PurchaseInfo& info) = 0;
  virtual void OnCompleted() = 0;
};

class StoreService final : public IStoreService,
                           public IStoreProductCollection,
                           public IStoreListener {
 public:
  using PurchaseCompletion = Completion<std::optional<PurchaseResult>>;

  // Removes its observer when destroyed (or disposed).
  class Subscription {
   public:
    Subscription(std::weak_ptr<std::vector<IPurchaseObserver*>> observers,
                 IPurchaseObserver* observer)
        : observers_(std::move(observers)), observer_(observer) {}
    ~Subscription() { Dispose(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    void Dispose();

   private:
    std::weak_ptr<std::vector<IPurchaseObserver*>> observers_;
    IPurchaseObserver* observer_;
  };

  // "Purchasing" for an empty name, else "Purchasing.<name>".
  StoreService(const std::string& name,
               IPurchasingModule& purchasingModule,
               std::unique_ptr<IStoreDelegate> storeDelegate,
               NetIo::MainThreadScheduler& scheduler,
               const KelvraLib::INetworkReachability& reachability,
               StoreServiceSettings settings = {});
  ~StoreService() override;
  StoreService(const StoreService&) = delete;
  StoreService& operator=(const StoreService&) = delete;

  const std::string& ServiceName() const { return serviceName_; }

  // ---- KelvraLib::IStoreService / Purchasing::IStoreService ----
  CoreGame::IWeakEventArgs1<bool>& StoreInitialized() override { return storeInitialized_; }
  CoreGame::IWeakEventArgs1<const PurchaseInitializationFailed&>& StoreInitializationFailed()
      override {
    return storeInitializationFailed_;
  }
  CoreGame::IWeakEventArgs1<const PurchaseInitiatedEventArgs&>& PurchaseInitiated() override {
    return purchaseInitiated_;
  }
  CoreGame::IWeakEventArgs1<const PurchaseCompletedEventArgs&>& PurchaseCompleted() override {
    return purchaseCompleted_;
  }
  CoreGame::IWeakEventArgs1<const PurchaseFailedEventArgs&>& PurchaseFailed() override {
    return purchaseFailed_;
  }
  void InitializeAsync() override { Initialize(); }
  void PurchaseAsync(std::string_view productId) override { Purchase(productId); }
  const IStoreProductCollection* Products() const override { return controller_ ? this : nullptr; }
  bool IsInitialized() const override { return controller_ != nullptr; }
  bool IsBusy() const override;

  IStoreController* Controller() const { return controller_; }
  size_t Count() const { return products_.size(); }

  // The awaitable forms of the operations.
  Completion<Done> Initialize();
  Completion<Done> FetchAsync();
  PurchaseCompletion Purchase(std::string_view productId);

  std::unique_ptr<Subscription> Subscribe(IPurchaseObserver* observer);
  void Dispose();

  // ---- IStoreProductCollection ----
  const IStoreProduct& Find(std::string_view productId) const override;
  bool ContainsKey(std::string_view productId) const override;
  const IStoreProduct* TryGetValue(std::string_view productId) const override;

  // ---- IStoreListener ----
  void OnInitialized(IStoreController& controller) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const Product& purchased) override;
  void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) override;

 private:
  // One delivery on its way to a verdict.
  struct Delivery {
    std::string productId;
    std::shared_ptr<DefaultProduct> product;
    StoreTransaction transaction;
    // The running purchase's serial when it validates that purchase.
    uint64_t purchase = 0;
    // The serial of the restored delivery that holds the transaction.
    uint64_t holds = 0;
  };

  template <class T>
  Completion<T> RunTaskWithNetCheck(CompletionSource<T> completitionSource,
                                    const std::string& netException,
                                    const std::string& timeoutException,
                                    int64_t limitMs);
  void ThrowIfInvalidProductId(std::string_view productId) const;
  void ThrowIfDisposed() const;
  void ThrowIfBusy() const;

  void ResumePurchase(uint64_t serial,
                      const std::string& productId,
                      CompletionSource<std::optional<PurchaseResult>> result);
  void ContinuePurchase(uint64_t serial,
                        const std::string& productId,
                        CompletionSource<std::optional<PurchaseResult>> result);
  void EndPurchase(uint64_t serial,
                   const Completion<PurchaseResult>& outcome,
                   CompletionSource<std::optional<PurchaseResult>> result);
  std::optional<Product> InitializeTransaction(const std::string& productId);
  Delivery BeginUnaskedDelivery(const std::string& productId);
  void ValidatePurchase(Delivery delivery);
  void ConfirmPendingPurchase(const Product& record);
  void SetPurchaseCompleted(const Delivery& delivery,
                            std::optional<PurchaseValidationResult> validationResult);
  void SetPurchaseFailed(const Delivery& delivery,
                         std::optional<StoreTransaction> transaction,
                         std::optional<PurchaseValidationResult> validationResult,
                         StorePurchaseError failReason,
                         std::exception_ptr e);
  bool IsRunningPurchase(uint64_t serial) const;
  void ReleaseTransaction();
  void CopyMetadata(const IStoreController& controller);
  std::shared_ptr<DefaultProduct> CatalogueProduct(const std::string& productId) const;

  void InvokeInitializeCompleted();
  void InvokeInitializeFailed(StoreInitializeError reason, const std::exception_ptr& ex);
  void InvokeInitializeFailure(const std::exception_ptr& failure);
  void InvokePurchaseInitiated(const std::string& productId, bool restored);
  void InvokePurchaseCompleted(const std::string& productId, const PurchaseResult& purchaseResult);
  void InvokePurchaseFailed(const std::string& productId,
                            const PurchaseResult& purchaseResult,
                            StorePurchaseError failReason,
                            const std::exception_ptr& ex);

  std::string serviceName_;
  IPurchasingModule& purchasingModule_;
  std::unique_ptr<IStoreDelegate> delegate_;
  NetIo::MainThreadScheduler& scheduler_;
  const KelvraLib::INetworkReachability& reachability_;
  StoreServiceSettings settings_;

  std::map<std::string, std::shared_ptr<DefaultProduct>, std::less<>> products_;
  std::shared_ptr<std::vector<IPurchaseObserver*>> observers_;
  std::optional<CompletionSource<Done>> initializeOpCs_;
  std::optional<CompletionSource<Done>> fetchOpCs_;

  // The running purchase, from PurchaseInitiated to its end (serial), or
  // the restored delivery holding the transaction (holder).
  uint64_t nextSerial_ = 0;
  uint64_t purchaseSerial_ = 0;
  uint64_t holderSerial_ = 0;
  std::optional<CompletionSource<PurchaseResult>> purchaseOpCs_;
  std::optional<Product> purchaseRecord_;
  std::optional<std::string> purchaseProductId_;
  std::shared_ptr<DefaultProduct> purchaseProduct_;

  NetIo::MainThreadScheduler::Timer resume_;
  IStoreController* controller_ = nullptr;
  bool disposed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  CoreGame::WeakEventArgs1<bool> storeInitialized_;
  CoreGame::WeakEventArgs1<const PurchaseInitializationFailed&> storeInitializationFailed_;
  CoreGame::WeakEventArgs1<const PurchaseInitiatedEventArgs&> purchaseInitiated_;
  CoreGame::WeakEventArgs1<const PurchaseCompletedEventArgs&> purchaseCompleted_;
  CoreGame::WeakEventArgs1<const PurchaseFailedEventArgs&> purchaseFailed_;
};

}  // namespace Purchasing
