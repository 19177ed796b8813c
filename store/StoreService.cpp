/*
 * Runs the store's initialisation, its product fetches and one requested purchase at a time, and
 * keeps the catalogue that callers look products up in. Module callbacks set an operation's
 * CompletionSource; RunTaskWithNetCheck races it against a lost connection and a time limit, and
 * the continuation raises the events and ends the caller's completion. A purchase passes through
 * Initialize, ResumePurchase and ContinuePurchase, its delivery through ProcessPurchase and
 * ValidatePurchase, and EndPurchase closes it. Serials tie late answers to the purchase they
 * belong to, and weak copies of alive_ stop callbacks that outlast the service.
 */
#include "store/StoreService.h"

#include <algorithm>
#include <utility>

#include "core/Exceptions.h"
#include "store/ProductExtensions.h"

namespace Purchasing {

namespace {

constexpr const char* kInitializationLost = "Initialization error, internet connection lost";
constexpr const char* kInitializationLate = "Initialization error, no answer in time";
constexpr const char* kFetchLost = "Fetch error, internet connection lost";
constexpr const char* kFetchLate = "Fetch error, no answer in time";
constexpr const char* kPurchaseLost = "Purchase error, internet connection lost";
constexpr const char* kPurchaseLate = "Purchase error, no answer in time";

// The watch of one wait: the scheduler's pending timer owns it, so it
// ends with its last poll; the operation's continuation only looks it up.
template <class T>
struct Watch {
  // What the waiting caller sees. It is kept apart from the operation so that a time-out can fail
  // the wait with its own exception.
  CompletionSource<T> out;
  // The watched operation itself, possibly shared by several waits; it is cancelled when this wait
  // gives up.
  CompletionSource<T> operation;
  NetIo::MainThreadScheduler::Timer timer;
  std::string netException;
  std::string timeoutException;
  int64_t limitMs = 0;
  int64_t waitedMs = 0;
};

template <class T>
void Forward(const Completion<T>& done, CompletionSource<T>& to) {
  // A done completion without a value has a failure, a cancelled one included, so the other branch
  // has something to pass on.
  if (const T* value = done.Value())
    to.TrySetResult(*value);
  else
    to.TrySetException(done.Failure());
}

std::exception_ptr Disposed(const std::string& serviceName) {
  return std::make_exception_ptr(ObjectDisposedException(serviceName));
}

}  // namespace

void StoreService::Subscription::Dispose() {
  if (auto observers = observers_.lock()) {
    // Removes one entry only, so an observer subscribed twice stays listed until its second
    // subscription is disposed as well.
    auto it = std::find(observers->begin(), observers->end(), observer_);
    if (it != observers->end())
      observers->erase(it);
  }
  // Dropping the list makes a second Dispose find nothing to lock, so it can't remove an entry
  // that belongs to another subscription of the same observer.
  observers_.reset();
}

StoreService::StoreService(const std::string& name,
                           IPurchasingModule& purchasingModule,
                           std::unique_ptr<IStoreDelegate> storeDelegate,
                           NetIo::MainThreadScheduler& scheduler,
                           const KelvraLib::INetworkReachability& reachability,
                           StoreServiceSettings settings)
    : serviceName_(name.empty() ? "Purchasing" : "Purchasing." + name),
      purchasingModule_(purchasingModule),
      delegate_(std::move(storeDelegate)),
      scheduler_(scheduler),
      reachability_(reachability),
      settings_(settings) {
  if (!delegate_)
    throw CoreGame::ArgumentNullException("storeDelegate");
}

StoreService::~StoreService() {
  Dispose();
}

bool StoreService::IsBusy() const {
  // Busy means either a requested purchase or an unasked delivery that holds the idle service; 0
  // stands for none in both serials.
  return purchaseSerial_ != 0 || holderSerial_ != 0;
}

// ---- guards ----

void StoreService::ThrowIfInvalidProductId(std::string_view productId) const {
  if (productId.empty())
    throw CoreGame::ArgumentException(
        serviceName_ + " product identifier cannot be null or empty string", "productId");
}

void StoreService::ThrowIfDisposed() const {
  if (disposed_)
    std::rethrow_exception(Disposed(serviceName_));
}

void StoreService::ThrowIfBusy() const {
  if (IsBusy())
    throw CoreGame::InvalidOperationException(serviceName_ + " is busy");
}

// ---- the watchdog ----

template <class T>
Completion<T> StoreService::RunTaskWithNetCheck(CompletionSource<T> completitionSource,
                                                const std::string& netException,
                                                const std::string& timeoutException,
                                                int64_t limitMs) {
  // Every call makes a watch of its own, so a second caller joining the same operation has its own
  // time count, which starts at zero.
  auto watch = std::make_shared<Watch<T>>();
  watch->operation = completitionSource;
  watch->netException = netException;
  watch->timeoutException = timeoutException;
  watch->limitMs = limitMs;
  Completion<T> result = watch->out.Task();
  std::weak_ptr<Watch<T>> weak = watch;
  // Only a weak reference is captured: the operation may stay pending long after the wait has
  // ended, and a strong one would keep the watch alive with it.
  completitionSource.Task().Then([weak](const Completion<T>& done) {
    if (auto w = weak.lock()) {
      w->timer.Cancel();
      Forward(done, w->out);
    }
  });
  // An operation that is already done was forwarded by the Then above, so arming a timer would
  // only poll for nothing.
  if (completitionSource.IsDone())
    return result;

  struct Poll {
    static void Arm(StoreService& service, const std::shared_ptr<Watch<T>>& w) {
      std::weak_ptr<bool> alive = service.alive_;
      StoreService* self = &service;
      w->timer =
          service.scheduler_.Schedule(service.settings_.reachabilityPollMs, [self, alive, w] {
            if (alive.expired() || w->out.IsDone())
              return;
            // Time is counted in whole polls, so the limit is rounded up: with a poll of 500 ms
            // and a limit of 1200 ms the wait ends at the third poll, at 1500 ms. A limit of 0 or
            // less leaves only the connection check. When both apply, the lost connection is the
            // reason given.
            w->waitedMs += self->settings_.reachabilityPollMs;
            const std::string* reason = nullptr;
            if (self->reachability_.Reachability() == KelvraLib::NetworkReachability::NotReachable)
              reason = &w->netException;
            else if (w->limitMs > 0 && w->waitedMs >= w->limitMs)
              reason = &w->timeoutException;
            if (reason != nullptr) {
              // The wait must fail before the operation is cancelled. Cancelling runs the
              // continuation above, which forwards the cancellation into out; in the other order
              // the caller would get OperationCanceledException instead of the StoreNetException.
              w->out.TrySetException(std::make_exception_ptr(StoreNetException(*reason)));
              w->operation.TrySetCanceled();
              return;
            }
            // Each timer fires once, so the next poll is scheduled here, and the new closure takes
            // over the ownership of the watch.
            Arm(*self, w);
          });
    }
  };
  Poll::Arm(*this, watch);
  return result;
}

// ---- initialisation ----

Completion<Done> StoreService::Initialize() {
  if (disposed_)
    return Completion<Done>::FromFailure(Disposed(serviceName_));
  // A controller may be present even though an earlier attempt timed out, because OnInitialized
  // accepts a late answer; the next call then succeeds at once.
  if (controller_ != nullptr)
    return Completion<Done>::FromValue(Done{});
  // A second caller joins the running attempt. It raises no events of its own; the first caller's
  // continuation does that once for the attempt.
  if (initializeOpCs_)
    return RunTaskWithNetCheck(*initializeOpCs_, kInitializationLost, kInitializationLate,
                               settings_.initializeLimitMs);
  // Unavailable purchasing counts as a success without a controller and without an event. A
  // purchase that gets past this point ends in ProductUnavailable, because InitializeTransaction
  // finds no controller.
  if (!purchasingModule_.IsPurchasingAvailable())
    return Completion<Done>::FromValue(Done{});

  CompletionSource<Done> result;
  initializeOpCs_.emplace();
  CompletionSource<Done> opCs = *initializeOpCs_;
  std::weak_ptr<bool> alive = alive_;
  auto fail = [this, result, opCs](const std::exception_ptr& failure) mutable {
    // The comparison protects a newer attempt: Dispose may have emptied the slot, or another
    // Initialize filled it again, since this one began. The slot is emptied before the event, so
    // that a listener can start a new attempt from its handler.
    if (initializeOpCs_ && *initializeOpCs_ == opCs)
      initializeOpCs_.reset();
    // Disposal has already raised its own failure event for the pending attempt, so only the
    // completion is ended here.
    if (disposed_) {
      result.TrySetException(Disposed(serviceName_));
      return;
    }
    InvokeInitializeFailure(failure);
    result.TrySetException(failure);
  };

  Completion<StoreConfig> config;
  try {
    config = delegate_->GetStoreConfigAsync();
  } catch (...) {
    config = Completion<StoreConfig>::FromFailure(std::current_exception());
  }
  config.Then([this, alive, result, opCs, fail](const Completion<StoreConfig>& loaded) mutable {
    if (alive.expired())
      return;
    try {
      if (disposed_)
        std::rethrow_exception(Disposed(serviceName_));
      if (loaded.IsFaulted())
        std::rethrow_exception(loaded.Failure());
      ConfigurationBuilder builder;
      // A retry starts from an empty map; products kept from a failed attempt would otherwise make
      // every id look like a duplicate.
      products_.clear();
      for (const std::shared_ptr<DefaultProduct>& product : loaded.Value()->Products) {
        builder.AddProduct(product->Definition().id, product->Definition().type);
        if (!products_.emplace(product->Definition().id, product).second)
          throw CoreGame::DuplicateKeyException(product->Definition().id);
      }
      // The module may answer inside this call. That works because opCs shares its state with
      // initializeOpCs_: the watch below then finds the operation done and runs the continuation
      // without waiting for a poll.
      purchasingModule_.Initialize(*this, builder);
      RunTaskWithNetCheck(opCs, kInitializationLost, kInitializationLate,
                          settings_.initializeLimitMs)
          .Then([this, alive, result, opCs, fail](const Completion<Done>& race) mutable {
            if (alive.expired())
              return;
            if (race.IsFaulted()) {
              fail(race.Failure());
              return;
            }
            if (initializeOpCs_ && *initializeOpCs_ == opCs)
              initializeOpCs_.reset();
            // Listeners hear of the success before the caller's completion does, and with the slot
            // already empty.
            InvokeInitializeCompleted();
            result.TrySetResult(Done{});
          });
    } catch (...) {
      fail(std::current_exception());
    }
  });
  return result.Task();
}

void StoreService::CopyMetadata(const IStoreController& controller) {
  for (const Product& record : controller.Products()) {
    // Records the catalogue doesn't know are skipped, and catalogue products without a record keep
    // the metadata they had.
    auto it = products_.find(record.definition.id);
    if (it != products_.end())
      it->second->SetMetadata(record.metadata);
  }
}

void StoreService::OnInitialized(IStoreController& controller) {
  if (disposed_)
    return;
  try {
    CopyMetadata(controller);
    // Must be set before the operation succeeds: continuations run inside TrySetResult, and
    // whatever they start relies on the controller. It is set even when no attempt is waiting any
    // more, which is how a late answer becomes usable.
    controller_ = &controller;
    if (initializeOpCs_)
      initializeOpCs_->TrySetResult(Done{});
  } catch (...) {
    if (initializeOpCs_)
      initializeOpCs_->TrySetException(std::current_exception());
  }
}

void StoreService::OnInitializeFailed(InitializationFailureReason reason) {
  // A failure that arrives after its attempt was given up has nobody to tell and is dropped.
  if (disposed_ || !initializeOpCs_)
    return;
  initializeOpCs_->TrySetException(std::make_exception_ptr(StoreInitializeException(reason)));
}

// ---- fetch ----

Completion<Done> StoreService::FetchAsync() {
  if (disposed_)
    return Completion<Done>::FromFailure(Disposed(serviceName_));
  // Without a controller there is nothing to add products to, and Initialize loads the whole
  // catalogue anyway.
  if (controller_ == nullptr)
    return Initialize();
  // Unlike a joined Initialize, this hands out the operation itself without a new watch. If the
  // first caller's watch gives up, a joined caller therefore sees a cancellation, not the
  // StoreNetException.
  if (fetchOpCs_)
    return fetchOpCs_->Task();
  if (!purchasingModule_.IsPurchasingAvailable())
    return Completion<Done>::FromValue(Done{});

  CompletionSource<Done> result;
  fetchOpCs_.emplace();
  CompletionSource<Done> opCs = *fetchOpCs_;
  std::weak_ptr<bool> alive = alive_;
  auto end = [this, alive, result, opCs](const Completion<Done>& outcome) mutable {
    if (alive.expired())
      return;
    // As in Initialize, only this fetch's own slot is emptied, and before the events, so a handler
    // may fetch again.
    if (fetchOpCs_ && *fetchOpCs_ == opCs)
      fetchOpCs_.reset();
    if (disposed_) {
      result.TrySetException(Disposed(serviceName_));
      return;
    }
    if (outcome.IsFaulted()) {
      // A fetch has no events of its own; it reports through the initialisation events, for
      // success as well as failure.
      InvokeInitializeFailure(outcome.Failure());
      result.TrySetException(outcome.Failure());
      return;
    }
    InvokeInitializeCompleted();
    result.TrySetResult(Done{});
  };
  try {
    Completion<StoreConfig> config = delegate_->GetStoreConfigAsync();
    config.Then([this, alive, opCs, end](const Completion<StoreConfig>& loaded) mutable {
      if (alive.expired())
        return;
      try {
        if (loaded.IsFaulted())
          std::rethrow_exception(loaded.Failure());
        std::vector<ProductDefinition> definitions;
        for (const std::shared_ptr<DefaultProduct>& product : loaded.Value()->Products) {
          // Adds or replaces without clearing first: an id that has left the catalogue stays
          // known. A replaced product has no metadata until the success callback copies it in.
          products_[product->Definition().id] = product;
          definitions.push_back(product->Definition());
        }
        std::weak_ptr<bool> fetchAlive = alive_;
        // The controller keeps both callbacks for as long as it likes, so each checks that the
        // service still exists and isn't disposed before touching it. Dispose has cancelled the
        // operation by then, so returning leaves no caller waiting.
        controller_->FetchAdditionalProducts(
            std::move(definitions),
            [this, fetchAlive, opCs]() mutable {
              if (fetchAlive.expired() || disposed_)
                return;
              try {
                CopyMetadata(*controller_);
                opCs.TrySetResult(Done{});
              } catch (...) {
                opCs.TrySetException(std::current_exception());
              }
            },
            [this, fetchAlive, opCs](InitializationFailureReason reason) mutable {
              if (fetchAlive.expired() || disposed_)
                return;
              opCs.TrySetException(std::make_exception_ptr(StoreInitializeException(reason)));
            });
        // The watch is added after the request, since the callbacks may already have run; a
        // finished operation goes straight to end.
        RunTaskWithNetCheck(opCs, kFetchLost, kFetchLate, settings_.fetchLimitMs).Then(end);
      } catch (...) {
        end(Completion<Done>::FromFailure(std::current_exception()));
      }
    });
  } catch (...) {
    end(Completion<Done>::FromFailure(std::current_exception()));
  }
  return result.Task();
}

// ---- purchases ----

StoreService::PurchaseCompletion StoreService::Purchase(std::string_view productId) {
  // The guards' exceptions are handed back in the completion, so a caller has one place to look
  // for a refusal. No event is raised for it, because no purchase began.
  try {
    ThrowIfInvalidProductId(productId);
    ThrowIfDisposed();
    ThrowIfBusy();
  } catch (...) {
    return PurchaseCompletion::FromFailure(std::current_exception());
  }
  // The view may not outlive this call, while the continuations need the id later, so it is
  // copied.
  const std::string id(productId);
  // Incremented before use, so a live serial is never 0. Purchases and unasked deliveries draw
  // from the same counter and can't be mistaken for each other.
  const uint64_t serial = ++nextSerial_;
  // Claimed before the event is raised: a listener that calls Purchase from its handler is then
  // refused as busy.
  purchaseSerial_ = serial;
  InvokePurchaseInitiated(id, false);

  CompletionSource<std::optional<PurchaseResult>> result;
  std::weak_ptr<bool> alive = alive_;
  Initialize().Then([this, alive, serial, id, result](const Completion<Done>& init) mutable {
    // The purchase may have been ended by disposal during the initialisation. An empty result
    // tells the caller that it is over; the event has been raised already.
    if (alive.expired() || !IsRunningPurchase(serial)) {
      result.TrySetResult(std::nullopt);
      return;
    }
    auto failed = [this, serial, result](const std::exception_ptr& failure) mutable {
      if (!IsRunningPurchase(serial)) {
        result.TrySetResult(std::nullopt);
        return;
      }
      EndPurchase(serial, Completion<PurchaseResult>::FromFailure(failure), result);
    };
    if (init.IsFaulted()) {
      failed(init.Failure());
      return;
    }
    // A running fetch is replacing catalogue products and has yet to fill in their metadata, so
    // the purchase waits for it. A failed fetch fails the purchase too.
    if (fetchOpCs_) {
      fetchOpCs_->Task().Then(
          [this, alive, serial, id, result, failed](const Completion<Done>& fetch) mutable {
            if (alive.expired())
              return;
            if (fetch.IsFaulted())
              failed(fetch.Failure());
            else if (IsRunningPurchase(serial))
              ResumePurchase(serial, id, result);
            else
              result.TrySetResult(std::nullopt);
          });
      return;
    }
    ResumePurchase(serial, id, result);
  });
  return result.Task();
}

// The purchase goes on at the next pump, after whatever the module
// delivers with its initialisation (purchases left pending), so that none
// of those is taken for this purchase's delivery.
void StoreService::ResumePurchase(uint64_t serial,
                                  const std::string& productId,
                                  CompletionSource<std::optional<PurchaseResult>> result) {
  std::weak_ptr<bool> alive = alive_;
  resume_ = scheduler_.Schedule(0, [this, alive, serial, productId, result]() mutable {
    if (alive.expired())
      return;
    // The purchase can also end between the scheduling and the pump, so its serial is checked once
    // more.
    if (!IsRunningPurchase(serial) || disposed_) {
      result.TrySetResult(std::nullopt);
      return;
    }
    ContinuePurchase(serial, productId, result);
  });
}

void StoreService::ContinuePurchase(uint64_t serial,
                                    const std::string& productId,
                                    CompletionSource<std::optional<PurchaseResult>> result) {
  try {
    std::optional<Product> record = InitializeTransaction(productId);
    // Covers an id outside the catalogue, an absent controller, an id the controller doesn't know
    // and a product that is not for sale. purchaseProduct_ is already set where the catalogue has
    // the id, so the failure event can carry it.
    if (!record || !record->availableToPurchase)
      throw StorePurchaseException(PurchaseResult(purchaseProduct_),
                                   StorePurchaseError::ProductUnavailable);
    purchaseRecord_ = std::move(record);
    // The record and the source must both be in place before InitiatePurchase. The module may
    // deliver during that call, and ProcessPurchase recognises the purchase by these two; without
    // them the delivery would be treated as unasked.
    purchaseOpCs_.emplace();
    CompletionSource<PurchaseResult> opCs = *purchaseOpCs_;
    controller_->InitiatePurchase(*purchaseRecord_);
    std::weak_ptr<bool> alive = alive_;
    // If the watch gives up first, the purchase ends and is released. Should its delivery still
    // arrive, purchaseOpCs_ is empty and the delivery is handled as an unasked one, so what was
    // paid for is still validated.
    RunTaskWithNetCheck(opCs, kPurchaseLost, kPurchaseLate, settings_.purchaseLimitMs)
        .Then([this, alive, serial, result](const Completion<PurchaseResult>& race) mutable {
          if (alive.expired())
            return;
          EndPurchase(serial, race, result);
        });
  } catch (...) {
    EndPurchase(serial, Completion<PurchaseResult>::FromFailure(std::current_exception()), result);
  }
}

// Raises the purchase's one end event, then releases it. A purchase
// already ended (disposal) ends its completion without an event.
void StoreService::EndPurchase(uint64_t serial,
                               const Completion<PurchaseResult>& outcome,
                               CompletionSource<std::optional<PurchaseResult>> result) {
  if (disposed_ || !IsRunningPurchase(serial)) {
    result.TrySetResult(std::nullopt);
    return;
  }
  // Copied because ReleaseTransaction clears the member.
  const std::string id = purchaseProductId_.value_or("null");
  if (const PurchaseResult* value = outcome.Value()) {
    const PurchaseResult done = *value;
    // The order is event, release, completion. While listeners run the service is still busy and
    // refuses a new purchase; when the caller's continuation runs it is free, so the next purchase
    // can start from there.
    InvokePurchaseCompleted(id, done);
    ReleaseTransaction();
    result.TrySetResult(done);
    return;
  }
  const std::exception_ptr failure = outcome.Failure();
  bool initializationFailed = false;
  try {
    // Rethrown to sort the failure by type: only a StorePurchaseException brings its own result
    // and reason. Others, such as a time-out's StoreNetException, are reported as Unknown with the
    // failure attached.
    std::rethrow_exception(failure);
  } catch (const StorePurchaseException& e) {
    InvokePurchaseFailed(id, e.Result(), e.Reason(), failure);
  } catch (const StoreInitializeException&) {
    initializationFailed = true;
    InvokePurchaseFailed(id, PurchaseResult(purchaseProduct_), StorePurchaseError::Unknown,
                         failure);
  } catch (...) {
    InvokePurchaseFailed(id, PurchaseResult(purchaseProduct_), StorePurchaseError::Unknown,
                         failure);
  }
  ReleaseTransaction();
  // A failed initialisation is the one outcome passed to the caller as an exception. For other
  // failures the event carries the details and the completion just ends empty.
  if (initializationFailed)
    result.TrySetException(failure);
  else
    result.TrySetResult(std::nullopt);
}

bool StoreService::IsRunningPurchase(uint64_t serial) const {
  // An idle service has purchaseSerial_ 0, so without the first test a serial of 0 would count as
  // running.
  return serial != 0 && purchaseSerial_ == serial;
}

std::shared_ptr<DefaultProduct> StoreService::CatalogueProduct(const std::string& productId) const {
  auto it = products_.find(productId);
  return it == products_.end() ? nullptr : it->second;
}

std::optional<Product> StoreService::InitializeTransaction(const std::string& productId) {
  // Set before the checks below, because the failure events read it even when no record is found.
  purchaseProduct_ = CatalogueProduct(productId);
  if (!purchaseProduct_ || controller_ == nullptr)
    return std::nullopt;
  const Product* record = controller_->WithID(productId);
  if (record == nullptr)
    return std::nullopt;
  // Returns a copy, so the purchase doesn't depend on how long the controller keeps its record.
  return *record;
}

void StoreService::ReleaseTransaction() {
  // Forgets the transaction without completing it: the source is only let go here, so code that
  // must still end the operation takes a copy first, as Dispose does.
  purchaseSerial_ = 0;
  holderSerial_ = 0;
  purchaseOpCs_.reset();
  purchaseRecord_.reset();
  purchaseProductId_.reset();
  purchaseProduct_.reset();
}

// A delivery (or a failure) that no running purchase asked for. When the
// service is idle it holds the transaction until its end, as a purchase
// does; while a purchase waits for its initialisation it runs beside it and
// leaves that purchase's state alone.
StoreService::Delivery StoreService::BeginUnaskedDelivery(const std::string& productId) {
  Delivery delivery;
  delivery.productId = productId;
  delivery.product = CatalogueProduct(productId);
  // With purchase 7 still waiting for its initialisation the service is busy, so holds stays unset
  // and the end of this delivery can't release purchase 7.
  if (!IsBusy()) {
    holderSerial_ = ++nextSerial_;
    delivery.holds = holderSerial_;
    purchaseProductId_ = productId;
    purchaseProduct_ = delivery.product;
  }
  InvokePurchaseInitiated(productId, true);
  return delivery;
}

// Each path answers Pending, so the module keeps the purchase until ConfirmPendingPurchase is
// called for it. Validation normally ends after this method has returned, and a purchase that
// never gets a verdict remains with the module.
PurchaseProcessingResult StoreService::ProcessPurchase(const Product& purchased) {
  if (disposed_)
    return PurchaseProcessingResult::Pending;
  const std::string productId = purchased.definition.id;
  Delivery delivery;
  delivery.productId = productId;
  try {
    // purchaseOpCs_ is filled only once ContinuePurchase asks the module for the product. A
    // delivery that comes while a purchase is still initialising is therefore unasked, even for
    // the same product id.
    if (!purchaseOpCs_) {
      delivery = BeginUnaskedDelivery(productId);
    } else if (!purchaseRecord_ || purchaseRecord_->definition.id != productId) {
      // One purchase at a time: another product's delivery waits at the
      // module for a later initialisation.
      return PurchaseProcessingResult::Pending;
    } else {
      delivery.product = purchaseProduct_;
      // The serial is noted now, so a verdict that comes after this purchase has ended isn't
      // credited to a later one.
      delivery.purchase = purchaseSerial_;
    }
    delivery.transaction = TransactionOf(purchased);
    if (delivery.transaction.Receipt.empty()) {
      // Paid but unprovable here: kept for a later delivery.
      SetPurchaseFailed(delivery, delivery.transaction, std::nullopt,
                        StorePurchaseError::ReceiptNullOrEmpty, nullptr);
      return PurchaseProcessingResult::Pending;
    }
    ValidatePurchase(delivery);
    return PurchaseProcessingResult::Pending;
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    // Typically a receipt that is no JSON object. The transaction is rebuilt from the record with
    // an empty receipt, since parsing it again would throw again.
    SetPurchaseFailed(delivery,
                      StoreTransaction(purchased, purchased.transactionID, std::nullopt, {}, false),
                      std::nullopt, StorePurchaseError::Unknown, failure);
    return PurchaseProcessingResult::Pending;
  }
}

void StoreService::OnPurchaseFailed(const Product* product, PurchaseFailureReason failReason) {
  if (disposed_)
    return;
  const std::string productId = product ? product->definition.id : std::string("null");
  const StorePurchaseError reason = GetPurchaseError(failReason);
  std::optional<StoreTransaction> transaction;
  // Made first as a fallback without store id or receipt, so the report has a transaction even if
  // the receipt can't be read below.
  if (product)
    transaction = StoreTransaction(*product, product->transactionID, std::nullopt, {}, false);
  Delivery delivery;
  delivery.productId = productId;
  try {
    // A failure without a product is counted against the running purchase, as it is the only one
    // the module was asked for. A failure of another product is reported beside it and leaves it
    // running.
    if (purchaseOpCs_ && purchaseRecord_ &&
        (product == nullptr || product->definition.id == purchaseRecord_->definition.id)) {
      delivery.product = purchaseProduct_;
      delivery.purchase = purchaseSerial_;
    } else {
      delivery = BeginUnaskedDelivery(productId);
    }
    if (product) {
      try {
        // An unreadable receipt is ignored here: the module's failure reason matters more than the
        // parse error, and the fallback transaction stays in place.
        transaction = TransactionOf(*product);
      } catch (...) {
      }
    }
    SetPurchaseFailed(delivery, transaction, std::nullopt, reason, nullptr);
  } catch (...) {
    SetPurchaseFailed(delivery, transaction, std::nullopt, reason, std::current_exception());
  }
}

void StoreService::ValidatePurchase(Delivery delivery) {
  std::weak_ptr<bool> alive = alive_;
  Completion<PurchaseValidationResult> verdict;
  try {
    // An exception thrown by the delegate is turned into a failed completion, so the continuation
    // has one path for both and the purchase still gets its end.
    verdict = delegate_->ValidatePurchaseAsync(delivery.product, delivery.transaction);
  } catch (...) {
    verdict = Completion<PurchaseValidationResult>::FromFailure(std::current_exception());
  }
  verdict.Then([this, alive, delivery](const Completion<PurchaseValidationResult>& answer) {
    if (alive.expired() || disposed_)
      return;  // stays pending at the module
    const Product& record = delivery.transaction.Product;
    if (answer.IsFaulted()) {
      // No verdict: not confirmed.
      SetPurchaseFailed(delivery, delivery.transaction, std::nullopt,
                        StorePurchaseError::ReceiptValidationFailed, answer.Failure());
      return;
    }
    const PurchaseValidationResult result = *answer.Value();
    // Separates failures before the confirmation from those after it. If the confirmation throws,
    // the purchase is reported as failed; if reporting throws once it is confirmed, the exception
    // is dropped, because a second report would contradict the confirmation.
    bool confirmed = false;
    try {
      switch (result.Status) {
        case PurchaseValidationStatus::Ok:
          ConfirmPendingPurchase(record);
          confirmed = true;
          SetPurchaseCompleted(delivery, result);
          break;
        case PurchaseValidationStatus::Failure:
          // A judged refusal is final, so it is confirmed as well and the module can let go of it.
          // The buyer's side still sees a failure, with the verdict in the result.
          ConfirmPendingPurchase(record);
          confirmed = true;
          SetPurchaseFailed(delivery, delivery.transaction, result,
                            StorePurchaseError::ReceiptValidationFailed, nullptr);
          break;
        default:
          // Without a confirmation the purchase stays pending at the module, so a missing verdict
          // doesn't use it up.
          SetPurchaseFailed(delivery, delivery.transaction, result,
                            StorePurchaseError::ReceiptValidationNotAvailable, nullptr);
          break;
      }
    } catch (...) {
      if (!confirmed)
        SetPurchaseFailed(delivery, delivery.transaction, std::nullopt,
                          StorePurchaseError::ReceiptValidationFailed, std::current_exception());
    }
  });
}

void StoreService::ConfirmPendingPurchase(const Product& record) {
  // A delivery may arrive before OnInitialized has set the controller. Throwing makes
  // ValidatePurchase report the failure with the purchase unconfirmed.
  if (controller_ == nullptr)
    throw CoreGame::NullReferenceException(serviceName_ + " has no store controller to confirm " +
                                           record.definition.id);
  controller_->ConfirmPendingPurchase(record);
}

void StoreService::SetPurchaseCompleted(const Delivery& delivery,
                                        std::optional<PurchaseValidationResult> validationResult) {
  PurchaseResult result(delivery.product, delivery.transaction, validationResult);
  // While the purchase runs, the outcome goes through its operation, and EndPurchase raises the
  // event. Otherwise, for an unasked delivery or a purchase that ended meanwhile, the event is
  // raised directly below.
  if (IsRunningPurchase(delivery.purchase) && purchaseOpCs_ && !purchaseOpCs_->IsDone()) {
    // The copy keeps the shared state alive: setting the result runs EndPurchase at once, which
    // resets purchaseOpCs_ while TrySetResult is still working.
    CompletionSource<PurchaseResult> opCs = *purchaseOpCs_;
    opCs.TrySetResult(std::move(result));
    return;
  }
  InvokePurchaseCompleted(delivery.productId, result);
  // Only the delivery that holds the service releases it. One that ran beside a purchase has no
  // hold and must not clear that purchase's state.
  if (delivery.holds != 0 && delivery.holds == holderSerial_)
    ReleaseTransaction();
}

void StoreService::SetPurchaseFailed(const Delivery& delivery,
                                     std::optional<StoreTransaction> transaction,
                                     std::optional<PurchaseValidationResult> validationResult,
                                     StorePurchaseError failReason,
                                     std::exception_ptr e) {
  PurchaseResult result(delivery.product, std::move(transaction), validationResult);
  if (IsRunningPurchase(delivery.purchase) && purchaseOpCs_ && !purchaseOpCs_->IsDone()) {
    // Copied for the same reason as in SetPurchaseCompleted: ending the operation can reset the
    // member during the call.
    CompletionSource<PurchaseResult> opCs = *purchaseOpCs_;
    if (failReason == StorePurchaseError::UserCanceled)
      opCs.TrySetCanceled();
    else
      opCs.TrySetException(
          std::make_exception_ptr(StorePurchaseException(std::move(result), failReason, e)));
    return;
  }
  InvokePurchaseFailed(delivery.productId, result, failReason, e);
  if (delivery.holds != 0 && delivery.holds == holderSerial_)
    ReleaseTransaction();
}

// ---- observers and disposal ----

std::unique_ptr<StoreService::Subscription> StoreService::Subscribe(IPurchaseObserver* observer) {
  if (observer == nullptr)
    throw CoreGame::ArgumentNullException("observer");
  ThrowIfDisposed();
  if (!observers_)
    observers_ = std::make_shared<std::vector<IPurchaseObserver*>>();
  // The list stores plain pointers, so an observer must stay alive until its subscription or the
  // service is disposed.
  observers_->push_back(observer);
  return std::make_unique<Subscription>(observers_, observer);
}

void StoreService::Dispose() {
  if (disposed_)
    return;
  // The pending operations are collected here and ended only at the bottom, once disposed_ is set.
  // Their continuations then see a disposed service and finish without raising a second failure
  // event.
  std::vector<CompletionSource<Done>> ended;
  if (initializeOpCs_) {
    InvokeInitializeFailed(StoreInitializeError::StoreDisposed, nullptr);
    ended.push_back(*initializeOpCs_);
    initializeOpCs_.reset();
  }
  if (fetchOpCs_) {
    InvokeInitializeFailed(StoreInitializeError::StoreDisposed, nullptr);
    ended.push_back(*fetchOpCs_);
    fetchOpCs_.reset();
  }
  // Taken before ReleaseTransaction empties the member, so that the purchase can still be
  // cancelled at the end.
  std::optional<CompletionSource<PurchaseResult>> purchase = purchaseOpCs_;
  // Only a requested purchase gets a failure event. An unasked delivery ends silently: its verdict
  // is ignored once the service is disposed, and the purchase stays pending at the module.
  if (IsBusy() && purchaseSerial_ != 0) {
    InvokePurchaseFailed(purchaseProductId_.value_or("null"), PurchaseResult(purchaseProduct_),
                         StorePurchaseError::StoreDisposed, nullptr);
  }
  ReleaseTransaction();
  if (observers_) {
    // Iterates over a copy, because an observer may dispose its subscription from OnCompleted and
    // so change the list.
    const std::vector<IPurchaseObserver*> observers = *observers_;
    for (IPurchaseObserver* observer : observers) {
      try {
        observer->OnCompleted();
      } catch (...) {
      }
    }
    observers_->clear();
  }
  products_.clear();
  disposed_ = true;
  controller_ = nullptr;
  // The operations still waiting end now, without further events.
  for (CompletionSource<Done>& source : ended)
    source.TrySetCanceled();
  if (purchase)
    purchase->TrySetCanceled();
}

// ---- the product collection ----

const IStoreProduct& StoreService::Find(std::string_view productId) const {
  if (const IStoreProduct* product = TryGetValue(productId))
    return *product;
  throw CoreGame::NullReferenceException("Element with " + std::string(productId) + " not found.");
}

bool StoreService::ContainsKey(std::string_view productId) const {
  return TryGetValue(productId) != nullptr;
}

// The pointer is owned by the catalogue map, so don't keep it: a fetch can replace the product,
// and a new initialisation or disposal clears the map. An empty id throws, while an unknown one
// gives null.
const IStoreProduct* StoreService::TryGetValue(std::string_view productId) const {
  ThrowIfInvalidProductId(productId);
  auto it = products_.find(productId);
  return it == products_.end() ? nullptr : it->second.get();
}

// ---- events ----

void StoreService::InvokeInitializeCompleted() {
  storeInitialized_.Invoke(true);
}

void StoreService::InvokeInitializeFailed(StoreInitializeError reason,
                                          const std::exception_ptr& ex) {
  storeInitializationFailed_.Invoke(PurchaseInitializationFailed{reason, ExceptionText(ex)});
}

void StoreService::InvokeInitializeFailure(const std::exception_ptr& failure) {
  try {
    // The failure must not be null, as it is rethrown to find its type. Only a
    // StoreInitializeException has a module reason to map.
    std::rethrow_exception(failure);
  } catch (const StoreInitializeException& e) {
    InvokeInitializeFailed(GetInitializeError(e.Reason()), failure);
  } catch (...) {
    InvokeInitializeFailed(StoreInitializeError::Unknown, failure);
  }
}

void StoreService::InvokePurchaseInitiated(const std::string& productId, bool restored) {
  // Stores the id for a requested purchase, or for a delivery when no requested purchase runs. A
  // delivery beside a purchase leaves it alone, since EndPurchase and Dispose use it to name that
  // purchase.
  if (!restored || purchaseSerial_ == 0)
    purchaseProductId_ = productId;
  purchaseInitiated_.Invoke(PurchaseInitiatedEventArgs{productId, restored});
}

void StoreService::InvokePurchaseCompleted(const std::string& productId,
                                           const PurchaseResult& purchaseResult) {
  if (observers_) {
    // Observers are told before the event's listeners, from a copy of the list, and an exception
    // from one doesn't keep the rest from being told.
    const std::vector<IPurchaseObserver*> observers = *observers_;
    for (IPurchaseObserver* observer : observers) {
      try {
        observer->OnNext(PurchaseInfo(productId, purchaseResult, std::nullopt, nullptr));
      } catch (...) {
      }
    }
  }
  purchaseCompleted_.Invoke(PurchaseCompletedEventArgs{purchaseResult});
}

void StoreService::InvokePurchaseFailed(const std::string& productId,
                                        const PurchaseResult& purchaseResult,
                                        StorePurchaseError failReason,
                                        const std::exception_ptr& ex) {
  // An empty id is reported as "null", the same text OnPurchaseFailed uses when the module names
  // no product.
  const std::string id = productId.empty() ? std::string("null") : productId;
  if (observers_) {
    const std::vector<IPurchaseObserver*> observers = *observers_;
    for (IPurchaseObserver* observer : observers) {
      try {
        observer->OnNext(PurchaseInfo(id, purchaseResult, failReason, ex));
      } catch (...) {
      }
    }
  }
  purchaseFailed_.Invoke(PurchaseFailedEventArgs{id, purchaseResult, failReason, ex});
}

}  // namespace Purchasing
