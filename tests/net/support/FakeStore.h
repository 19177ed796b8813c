#pragma once
// FakeStore: a store whose initialisation the test finishes (Initialized)
// or fails (Fail); FakeStoreFactory hands out one and keeps a pointer to it.
#include <memory>

#include "core/events/WeakEvent.h"
#include "net/app/IStoreService.h"

namespace NetTest {

class FakeStore : public KelvraLib::IStoreService {
 public:
  CoreGame::IWeakEventArgs1<bool>& StoreInitialized() override { return initialized; }
  CoreGame::IWeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&>&
  StoreInitializationFailed() override {
    return failed;
  }
  void InitializeAsync() override { ++initializeCalls; }

  void Initialized(bool ok) { initialized.Invoke(ok); }
  void Fail(KelvraLib::StoreInitializeError reason, std::string text) {
    failed.Invoke(KelvraLib::PurchaseInitializationFailed{reason, std::move(text)});
  }

  CoreGame::WeakEventArgs1<bool> initialized;
  CoreGame::WeakEventArgs1<const KelvraLib::PurchaseInitializationFailed&> failed;
  int initializeCalls = 0;
};

class FakeStoreFactory : public KelvraLib::IStoreFactory {
 public:
  std::unique_ptr<KelvraLib::IStoreService> CreateStore() override {
    auto store = std::make_unique<FakeStore>();
    last = store.get();
    return store;
  }
  FakeStore* last = nullptr;
};

}  // namespace NetTest
