/*
 * Lets a test act as the store behind the purchase code. The factory passes ownership of a new
 * FakeStore to its caller and remembers where it is; the test then uses that pointer to raise
 * initialisation and purchase events on the listeners. Nothing completes by itself:
 * InitializeAsync only counts, and a purchase stops after its initiated event until the test
 * raises the completed or failed one.
 */
#pragma once
// FakeStore: a store whose initialisation the test finishes (Initialized)
// or fails (Fail); purchases are recorded and answered by the test through
// the three purchase events. FakeStoreFactory hands out one and keeps a
// pointer to it and to the purchase checker it was given.
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "net/appservices/IStoreService.h"
#include "net/store/IExternalPurchase.h"
#include "net/store/IStoreService.h"

namespace NetTest {

class FakeStore : public Purchasing::IStoreService {
 public:
  CoreGame::IWeakEventArgs1<bool>& StoreInitialized() override { return initialized; }
  CoreGame::IWeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&>&
  StoreInitializationFailed() override {
    return failed;
  }
  void InitializeAsync() override { ++initializeCalls; }
  const Purchasing::IStoreProductCollection* Products() const override { return nullptr; }
  CoreGame::IWeakEventArgs1<const Purchasing::PurchaseInitiatedEventArgs&>& PurchaseInitiated()
      override {
    return purchaseInitiated;
  }
  CoreGame::IWeakEventArgs1<const Purchasing::PurchaseCompletedEventArgs&>& PurchaseCompleted()
      override {
    return purchaseCompleted;
  }
  CoreGame::IWeakEventArgs1<const Purchasing::PurchaseFailedEventArgs&>& PurchaseFailed() override {
    return purchaseFailed;
  }
  // Fixed at false, as is IsBusy, and Products() is null throughout: Initialized(true) raises the
  // event but changes none of these answers.
  bool IsInitialized() const override { return false; }
  bool IsBusy() const override { return false; }
  void PurchaseAsync(std::string_view productId) override {
    purchases.emplace_back(productId);
    // Raised before PurchaseAsync returns, so listeners run inside the call; the product is
    // already in purchases by then.
    purchaseInitiated.Invoke(Purchasing::PurchaseInitiatedEventArgs{std::string(productId), false});
  }

  void Initialized(bool ok) { initialized.Invoke(ok); }
  void Fail(KelvraLib::StoreInitializeError reason, std::string text) {
    failed.Invoke(KelvraLib::PurchaseInitializationFailed{reason, std::move(text)});
  }

  CoreGame::WeakEventArgs1<bool> initialized;
  CoreGame::WeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&> failed;
  CoreGame::WeakEventArgs1<const Purchasing::PurchaseInitiatedEventArgs&> purchaseInitiated;
  CoreGame::WeakEventArgs1<const Purchasing::PurchaseCompletedEventArgs&> purchaseCompleted;
  CoreGame::WeakEventArgs1<const Purchasing::PurchaseFailedEventArgs&> purchaseFailed;
  int initializeCalls = 0;
  std::vector<std::string> purchases;
};

class FakeStoreFactory : public KelvraLib::IStoreFactory {
 public:
  std::unique_ptr<Purchasing::IStoreService> CreateStore(
      KelvraLib::IExternalPurchase& externalPurchase) override {
    auto store = std::make_unique<FakeStore>();
    // A non-owning pointer, valid only while the caller keeps the returned store. A second
    // CreateStore replaces both last and checker.
    last = store.get();
    checker = &externalPurchase;
    return store;
  }
  FakeStore* last = nullptr;
  KelvraLib::IExternalPurchase* checker = nullptr;
};

}  // namespace NetTest
