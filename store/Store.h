#pragma once
// Store: the network library's store factory. It makes the one store
// service over the given purchasing module, checking every receipt through
// the external-purchase checker it is handed (wrapped in a Delegate). The
// module, the scheduler and the reachability outlive the stores it makes.
#include <functional>
#include <memory>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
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

  // Tells `watch` each step of the purchases of the stores made from then
  // on ("store: purchase initiated <id>", "store: validated (200)", "store:
  // confirmed", "store: purchase failed <id> <reason>"); receipts never
  // appear. Empty: nothing.
  void SetWatch(std::function<void(const std::string& line)> watch);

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
  std::shared_ptr<std::function<void(const std::string&)>> watch_ =
      std::make_shared<std::function<void(const std::string&)>>();
  CoreGame::WeakCallbacksStorage watching_;
};

}  // namespace Purchasing
