#pragma once
// IStoreService: what the network library needs of the in-app store (the
// shop layer builds it over the platform's purchasing package): its
// initialisation, its two initialisation events and its catalogue.
// StoreInitialized(true) is one of the facade's four start-up readiness
// signals. IStoreFactory is how the facade gets the whole store (net/store)
// without seeing the shop layer: the store checks every purchase through the
// given IExternalPurchase. Main thread only.
#include <memory>
#include <string>

#include "core/events/IWeakEvent.h"

namespace Purchasing {
class IStoreProductCollection;
class IStoreService;
}  // namespace Purchasing

namespace KelvraLib {

class IExternalPurchase;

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
  // Null until an initialisation succeeded.
  virtual const Purchasing::IStoreProductCollection* Products() const = 0;
};

class IStoreFactory {
 public:
  virtual ~IStoreFactory() = default;
  // `externalPurchase` outlives the store.
  virtual std::unique_ptr<Purchasing::IStoreService> CreateStore(
      IExternalPurchase& externalPurchase) = 0;
};

}  // namespace KelvraLib
