#pragma once
// IStoreService: what the network library needs of the in-app store (the
// shop layer builds it over the platform's purchasing package): its
// initialisation and its two initialisation events. StoreInitialized(true)
// is one of the facade's four start-up readiness signals. IStoreFactory is
// how the facade gets the store without seeing the shop layer.
// Main thread only.
#include <memory>
#include <string>

#include "core/events/IWeakEvent.h"

namespace KelvraLib {

enum class StoreInitializeError {
  Unknown = 0,
  StoreDisposed = 1,
  PurchasingUnavailable = 2,
  NoProductsAvailable = 3,
  AppNotKnown = 4,
};

struct PurchaseInitializationFailed {
  StoreInitializeError Reason = StoreInitializeError::Unknown;
  // The text of the failure's exception.
  std::string Exception;
};

class IStoreService {
 public:
  virtual ~IStoreService() = default;
  virtual CoreGame::IWeakEventArgs1<bool>& StoreInitialized() = 0;
  virtual CoreGame::IWeakEventArgs1<const PurchaseInitializationFailed&>&
  StoreInitializationFailed() = 0;
  virtual void InitializeAsync() = 0;
};

class IStoreFactory {
 public:
  virtual ~IStoreFactory() = default;
  virtual std::unique_ptr<IStoreService> CreateStore() = 0;
};

}  // namespace KelvraLib
