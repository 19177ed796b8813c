#pragma once
// IStoreService: the in-app store as the game transport follows it: its
// initialisation result and its product catalogue. Main thread only.
#include "core/events/IWeakEvent.h"
#include "requests/transports/TransportRecords.h"

namespace CoreGame::NetTransports::Impl::Kelvra {

class IStoreService {
 public:
  virtual ~IStoreService() = default;

  virtual IWeakEventArgs1<bool>& StoreInitialized() = 0;
  virtual IWeakEventArgs1<const PurchaseInitializationFailed&>& StoreInitializationFailed() = 0;
  // Null while the store has none.
  virtual const IStoreProductCollection* Products() const = 0;
  virtual bool IsInitialized() const = 0;
};

}  // namespace CoreGame::NetTransports::Impl::Kelvra
