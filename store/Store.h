#pragma once
// Store: the network library's store factory. It makes the one store
// service over the given purchasing module, checking every receipt through
// the external-purchase checker it is handed (wrapped in a Delegate). The
// module, the scheduler and the reachability outlive the stores it makes.
#include <memory>

#include "net/appservices/INetworkReachability.h"
#include "net/appservices/IStoreService.h"
#include "net/io/MainThreadScheduler.h"
#include "store/StoreService.h"

namespace Purchasing {

class Store final : public KelvraLib::IStoreFactory {
 public:
  Store(IPurchasingModule& purchasingModule,
        NetIo::MainThreadScheduler& scheduler,
        const KelvraLib::INetworkReachability& reachability,
        StoreServiceSettings settings = {},
        Delegate::CatalogueRows catalogue = {});

  std::unique_ptr<IStoreService> CreateStore(KelvraLib::IExternalPurchase& service) override;

  // Null arguments fail naming "purchasingModule" (first) or "storeDelegate".
  static std::unique_ptr<StoreService> CreateStore(
      IPurchasingModule* purchasingModule,
      std::unique_ptr<IStoreDelegate> storeDelegate,
      NetIo::MainThreadScheduler& scheduler,
      const KelvraLib::INetworkReachability& reachability,
      StoreServiceSettings settings = {});

 private:
  IPurchasingModule& purchasingModule_;
  NetIo::MainThreadScheduler& scheduler_;
  const KelvraLib::INetworkReachability& reachability_;
  StoreServiceSettings settings_;
  Delegate::CatalogueRows catalogue_;
};

}  // namespace Purchasing
