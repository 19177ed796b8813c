/*
 * InitializeAsync and PurchaseAsync take their script at the call and queue a Pending; Deliver
 * pops these in turn and raises the matching events. An accepted purchase keeps busyProduct set
 * until its answer, and purchases asked for in between are refused. The service is its own product
 * collection, which Products() hands out once an initialisation has succeeded. DeliverRestored
 * raises its events directly, without touching the queue or busyProduct.
 */
#pragma once
// RecordingStoreService: the in-app store seam (Purchasing::IStoreService)
// headless. It records every call as one line ("InitializeAsync",
// "PurchaseAsync <product id>") and answers only as the test scripted it,
// and only when the test says so (Deliver), so a test sees the asynchronous
// order the platform store gives:
//   store.ScriptInitialization({{"pkg1", 1990000, "1,99 €", "EUR"}});
//   store.ScriptPurchase("pkg1", TestSupport::PurchaseOutcome::Success("t-1"));
//   ... code under test calls InitializeAsync / PurchaseAsync ...
//   store.Deliver();  // every pending answer, in call order
// Strict: a call without a script fails the test and is answered with the
// failure a real store would give (initialisation: Unknown; purchase:
// ProductUnavailable). A purchase asked for while one runs is refused at once
// with ExistingPurchasePending, as the store does. DeliverRestored delivers a
// purchase nobody asked for. Header-only.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/events/WeakEvent.h"
#include "net/store/IStoreService.h"

namespace TestSupport {

struct StoreProductSpec {
  std::string id;
  // Millionths of the currency unit: 1990000 is 1.99.
  int64_t priceMicros = 0;
  std::string priceText;
  std::string isoCode;
};

struct PurchaseOutcome {
  std::optional<Purchasing::StorePurchaseError> error;  // none: success
  std::string transactionId;

  static PurchaseOutcome Success(std::string transactionId) {
    return {std::nullopt, transactionId};
  }
  static PurchaseOutcome Cancel() { return {Purchasing::StorePurchaseError::UserCanceled, {}}; }
  static PurchaseOutcome Failure(Purchasing::StorePurchaseError error) { return {error, {}}; }
};

class RecordingStoreService final : public Purchasing::IStoreService,
                                    public Purchasing::IStoreProductCollection {
 public:
  // ---- scripts ----
  void ScriptInitialization(std::vector<StoreProductSpec> catalogue) {
    // Successes and failures share one queue, so the order of the Script calls decides which
    // InitializeAsync gets which.
    initScripts.push_back(InitScript{std::move(catalogue), std::nullopt});
  }
  void ScriptInitializationFailure(Purchasing::StoreInitializeError reason) {
    initScripts.push_back(InitScript{{}, reason});
  }
  void ScriptPurchase(std::string productId, PurchaseOutcome outcome) {
    // Each product has its own queue, so scripts of different products may be set up in any order.
    purchaseScripts[productId].push_back(std::move(outcome));
  }

  // Answers every pending operation, oldest first.
  void Deliver() {
    // The queue is checked anew each round, so an operation that a handler starts during delivery
    // is answered by the same Deliver.
    while (!pending.empty()) {
      // Moved out and popped before it is answered, because handlers may add to the queue
      // meanwhile.
      Pending next = std::move(pending.front());
      pending.pop_front();
      if (next.isInit)
        AnswerInitialization(next);
      else
        AnswerPurchase(next);
    }
  }

  // The store hands over a purchase that no running purchase asked for.
  void DeliverRestored(const std::string& productId, const std::string& transactionId) {
    // The flag is true here and false for purchases started through PurchaseAsync. Both events are
    // raised before this returns.
    initiated.Invoke(Purchasing::PurchaseInitiatedEventArgs{productId, true});
    completed.Invoke(Completed(productId, transactionId));
  }

  // Lines are added before any check, so refused and unscripted calls are listed too.
  std::vector<std::string> calls;

  // ---- IStoreService ----
  CoreGame::IWeakEventArgs1<bool>& StoreInitialized() override { return storeInitialized; }
  CoreGame::IWeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&>&
  StoreInitializationFailed() override {
    return initializationFailed;
  }
  CoreGame::IWeakEventArgs1<const Purchasing::PurchaseInitiatedEventArgs&>& PurchaseInitiated()
      override {
    return initiated;
  }
  CoreGame::IWeakEventArgs1<const Purchasing::PurchaseCompletedEventArgs&>& PurchaseCompleted()
      override {
    return completed;
  }
  CoreGame::IWeakEventArgs1<const Purchasing::PurchaseFailedEventArgs&>& PurchaseFailed() override {
    return failed;
  }
  // Null until the first success. Nothing sets isInitialized back, so a later failed
  // initialisation leaves the earlier catalogue available.
  const Purchasing::IStoreProductCollection* Products() const override {
    return isInitialized ? this : nullptr;
  }
  bool IsInitialized() const override { return isInitialized; }
  bool IsBusy() const override { return busyProduct.has_value(); }

  void InitializeAsync() override {
    calls.push_back("InitializeAsync");
    Pending p;
    p.isInit = true;
    if (initScripts.empty()) {
      ADD_FAILURE() << "unscripted InitializeAsync";
      // The call still gets its answer from Deliver, so code waiting for an event does not hang on
      // top of the test failure.
      p.init = InitScript{{}, Purchasing::StoreInitializeError::Unknown};
    } else {
      p.init = std::move(initScripts.front());
      initScripts.pop_front();
    }
    pending.push_back(std::move(p));
  }

  void PurchaseAsync(std::string_view productId) override {
    const std::string id(productId);
    calls.push_back("PurchaseAsync " + id);
    // A refusal uses up no script, raises no initiated event and leaves the running purchase as it
    // is.
    if (busyProduct) {
      failed.Invoke(Purchasing::PurchaseFailedEventArgs{
          id, {}, Purchasing::StorePurchaseError::ExistingPurchasePending, nullptr});
      return;
    }
    Pending p;
    p.productId = id;
    auto it = purchaseScripts.find(id);
    if (it == purchaseScripts.end() || it->second.empty()) {
      ADD_FAILURE() << "unscripted PurchaseAsync " << id;
      p.purchase = PurchaseOutcome::Failure(Purchasing::StorePurchaseError::ProductUnavailable);
    } else {
      p.purchase = std::move(it->second.front());
      it->second.pop_front();
    }
    // Set before the event, so a handler that calls PurchaseAsync again is refused.
    busyProduct = id;
    initiated.Invoke(Purchasing::PurchaseInitiatedEventArgs{id, false});
    pending.push_back(std::move(p));
  }

  // ---- IStoreProductCollection ----
  const Purchasing::IStoreProduct& Find(std::string_view productId) const override {
    // An unknown id throws NullReferenceException here, while an empty one already throws
    // ArgumentException inside TryGetValue.
    if (const Purchasing::IStoreProduct* product = TryGetValue(productId))
      return *product;
    throw CoreGame::NullReferenceException("Element with " + std::string(productId) +
                                           " not found.");
  }
  bool ContainsKey(std::string_view productId) const override {
    return TryGetValue(productId) != nullptr;
  }
  const Purchasing::IStoreProduct* TryGetValue(std::string_view productId) const override {
    if (productId.empty()) {
      throw CoreGame::ArgumentException(
          "Purchasing product identifier cannot be null or empty string", "productId");
    }
    // The map has no transparent comparator, so the view must become a string. The pointer
    // returned is good until the next successful initialisation clears products.
    auto it = products.find(std::string(productId));
    return it == products.end() ? nullptr : &it->second;
  }

 private:
  // Hides Purchasing::Product inside this class, which is why Completed spells out the qualified
  // name for its record.
  class Product final : public Purchasing::IStoreProduct {
   public:
    explicit Product(const StoreProductSpec& spec)
        : id(spec.id),
          definition{spec.id, "GooglePlay", Purchasing::ProductType::Consumable, true},
          metadata{spec.priceMicros, spec.priceText, spec.isoCode} {}
    const std::string& Id() const override { return id; }
    const Purchasing::ProductDefinition& Definition() const override { return definition; }
    const Purchasing::ProductMetadata* Metadata() const override { return &metadata; }

   private:
    std::string id;
    Purchasing::ProductDefinition definition;
    Purchasing::ProductMetadata metadata;
  };

  // A completion as the store reports it: the product's record with the
  // transaction id.
  static Purchasing::PurchaseCompletedEventArgs Completed(const std::string& productId,
                                                          const std::string& transactionId) {
    // Only the two ids are filled in, and the result carries a null product, so handlers must
    // identify the purchase by its record.
    Purchasing::Product record;
    record.definition.id = productId;
    record.transactionID = transactionId;
    return {Purchasing::PurchaseResult(
        nullptr, Purchasing::StoreTransaction(record, transactionId, std::nullopt, {}, false),
        std::nullopt)};
  }

  struct InitScript {
    std::vector<StoreProductSpec> products;
    std::optional<Purchasing::StoreInitializeError> failure;
  };
  // isInit decides which members count: init for an initialisation, productId and purchase for a
  // purchase.
  struct Pending {
    bool isInit = false;
    InitScript init;
    std::string productId;
    PurchaseOutcome purchase;
  };

  void AnswerInitialization(const Pending& p) {
    if (p.init.failure) {
      // A failure raises two events, first the reason and then storeInitialized with false.
      initializationFailed.Invoke(
          Purchasing::PurchaseInitializationFailed{*p.init.failure, std::string()});
      storeInitialized.Invoke(false);
      return;
    }
    // A new catalogue replaces the old one whole. If it lists an id twice, emplace keeps the first
    // entry.
    products.clear();
    for (const StoreProductSpec& spec : p.init.products)
      products.emplace(spec.id, Product(spec));
    // Set before the event, so handlers can already use Products().
    isInitialized = true;
    storeInitialized.Invoke(true);
  }

  void AnswerPurchase(const Pending& p) {
    // Cleared before the event, so a handler may start the next purchase at once; with busyProduct
    // still set it would be refused.
    busyProduct.reset();
    if (p.purchase.error) {
      failed.Invoke(
          Purchasing::PurchaseFailedEventArgs{p.productId, {}, *p.purchase.error, nullptr});
    } else {
      completed.Invoke(Completed(p.productId, p.purchase.transactionId));
    }
  }

  std::deque<InitScript> initScripts;
  std::map<std::string, std::deque<PurchaseOutcome>> purchaseScripts;
  std::deque<Pending> pending;
  std::map<std::string, Product> products;
  bool isInitialized = false;
  std::optional<std::string> busyProduct;
  CoreGame::WeakEventArgs1<bool> storeInitialized;
  CoreGame::WeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&> initializationFailed;
  CoreGame::WeakEventArgs1<const Purchasing::PurchaseInitiatedEventArgs&> initiated;
  CoreGame::WeakEventArgs1<const Purchasing::PurchaseCompletedEventArgs&> completed;
  CoreGame::WeakEventArgs1<const Purchasing::PurchaseFailedEventArgs&> failed;
};

}  // namespace TestSupport
