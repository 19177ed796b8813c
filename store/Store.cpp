#include "store/Store.h"

#include "core/Exceptions.h"

namespace Purchasing {

Store::Store(IPurchasingModule& purchasingModule,
             NetIo::MainThreadScheduler& scheduler,
             const KelvraLib::INetworkReachability& reachability,
             StoreServiceSettings settings,
             Delegate::CatalogueRows catalogue)
    : purchasingModule_(purchasingModule),
      scheduler_(scheduler),
      reachability_(reachability),
      settings_(settings),
      catalogue_(std::move(catalogue)) {}

std::unique_ptr<IStoreService> Store::CreateStore(KelvraLib::IExternalPurchase& service) {
  return CreateStore(&purchasingModule_, std::make_unique<Delegate>(service, catalogue_),
                     scheduler_, reachability_, settings_);
}

std::unique_ptr<StoreService> Store::CreateStore(
    IPurchasingModule* purchasingModule,
    std::unique_ptr<IStoreDelegate> storeDelegate,
    NetIo::MainThreadScheduler& scheduler,
    const KelvraLib::INetworkReachability& reachability,
    StoreServiceSettings settings) {
  if (purchasingModule == nullptr)
    throw CoreGame::ArgumentNullException("purchasingModule");
  if (!storeDelegate)
    throw CoreGame::ArgumentNullException("storeDelegate");
  return std::make_unique<StoreService>("", *purchasingModule, std::move(storeDelegate), scheduler,
                                        reachability, settings);
}

}  // namespace Purchasing
