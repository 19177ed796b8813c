#pragma once
// IStoreService: the in-app store as the game uses it: the network
// library's view of it (KelvraLib::IStoreService: initialisation and its two
// events) with the products and the purchases. The platform store behind it
// answers asynchronously, always on the main thread, and only through these
// events:
// - InitializeAsync ends in StoreInitialized(true) or in
//   StoreInitializationFailed(failure); StoreInitialized is never raised
//   with false. Products is null until an initialisation succeeded.
// - PurchaseAsync(productId) raises PurchaseInitiated and ends in exactly one
//   PurchaseCompleted or PurchaseFailed (a cancel by the player is a failure
//   with UserCanceled, or with Unknown and an OperationCanceledException
//   while the purchase runs). A purchase asked for while another one runs
//   (IsBusy) is refused without any event. The store may also deliver a
//   purchase nobody asked for (left pending earlier): it is initiated with
//   IsRestored set and ends like any other.
// No caller waits for an operation: callers follow the events.
#include <string_view>

#include "core/events/IWeakEvent.h"
#include "net/appservices/IStoreService.h"
#include "net/store/IStoreProductCollection.h"
#include "net/store/StoreRecords.h"

namespace Purchasing {

using StoreInitializeError = KelvraLib::StoreInitializeError;
using PurchaseInitializationFailed = KelvraLib::PurchaseInitializationFailed;

class IStoreService : public KelvraLib::IStoreService {
 public:
  virtual CoreGame::IWeakEventArgs1<const PurchaseInitiatedEventArgs&>& PurchaseInitiated() = 0;
  virtual CoreGame::IWeakEventArgs1<const PurchaseCompletedEventArgs&>& PurchaseCompleted() = 0;
  virtual CoreGame::IWeakEventArgs1<const PurchaseFailedEventArgs&>& PurchaseFailed() = 0;

  virtual bool IsInitialized() const = 0;
  virtual bool IsBusy() const = 0;

  virtual void PurchaseAsync(std::string_view productId) = 0;
};

}  // namespace Purchasing
