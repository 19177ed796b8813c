/*
 * Builds store services and attaches listeners that turn each purchase event into text for the
 * watch. The listeners reach the watch function through a weak pointer to a shared slot, so they
 * are attached whether or not a watch is set, and fall silent once the factory is gone.
 */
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
  // Each store gets its own Delegate with a copy of the catalogue reader; an empty reader makes
  // the Delegate fall back to the text resource.
  std::unique_ptr<StoreService> made =
      CreateStore(&purchasingModule_, std::make_unique<Delegate>(service, catalogue_), scheduler_,
                  reachability_, settings_);
  std::weak_ptr<std::function<void(const std::string&)>> watch = watch_;
  auto tell = [watch](const std::string& line) {
    if (auto w = watch.lock(); w && *w)
      (*w)(line);
  };
  made->PurchaseInitiated().AddListener(watching_, [tell](const PurchaseInitiatedEventArgs& e) {
    tell("store: purchase initiated " + e.ProductId + (e.IsRestored ? " (restored)" : ""));
  });
  made->PurchaseCompleted().AddListener(watching_, [tell](const PurchaseCompletedEventArgs& e) {
    if (e.Result.ValidationResult &&
        e.Result.ValidationResult->Status == PurchaseValidationStatus::Ok) {
      tell("store: validated (200)");
      tell("store: confirmed");
    } else {
      tell("store: completed without a verdict");
    }
  });
  made->PurchaseFailed().AddListener(watching_, [tell](const PurchaseFailedEventArgs& e) {
    tell("store: purchase failed " + e.ProductId + " " + ToString(e.Error));
  });
  return made;
}

// Replaces the function inside the shared slot, not the slot itself: listeners already attached
// hold a weak pointer to that slot and would lose a new one.
void Store::SetWatch(std::function<void(const std::string& line)> watch) {
  *watch_ = std::move(watch);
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
  // The empty name gives the service the plain name "Purchasing" in its messages.
  return std::make_unique<StoreService>("", *purchasingModule, std::move(storeDelegate), scheduler,
                                        reachability, settings);
}

}  // namespace Purchasing
