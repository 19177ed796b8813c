/*
 * Keeps one process-wide AppSinglePoint and forwards notifications to its events. Create fills the
 * slot that Instance reads, so Instance returns null until Create has succeeded.
 */
#include "core/app/AppSinglePoint.h"

#include "core/Exceptions.h"

namespace CoreGame {
namespace {

// A function-local static is constructed on first use, whatever the initialization order of other
// source files.
std::unique_ptr<AppSinglePoint>& Slot() {
  static std::unique_ptr<AppSinglePoint> instance;
  return instance;
}

}  // namespace

AppSinglePoint::AppSinglePoint(std::unique_ptr<IAppData> appData,
                               std::unique_ptr<INetworkFactory> networkFactory)
    : appDataValue(std::move(appData)), networkFactoryValue(std::move(networkFactory)) {
  // Tests the members because the parameters have already been moved from and are null here.
  if (!appDataValue)
    throw ArgumentNullException("appData");
  if (!networkFactoryValue)
    throw ArgumentNullException("networkFactory");
}

AppSinglePoint* AppSinglePoint::Instance() {
  return Slot().get();
}

AppSinglePoint& AppSinglePoint::Create(std::unique_ptr<IAppData> appData,
                                       std::unique_ptr<INetworkFactory> networkFactory) {
  // The new object is complete before the slot changes, so a throwing constructor leaves the old
  // instance in place. Success destroys the old one, invalidating pointers to it.
  Slot() = std::make_unique<AppSinglePoint>(std::move(appData), std::move(networkFactory));
  return *Slot();
}

void AppSinglePoint::InvokeServerReachabilityEvent(bool reached) const {
  if (serverReachability.HasListeners())
    serverReachability.Invoke(reached);
}

void AppSinglePoint::InvokeNeedUpdateEvent() const {
  if (needUpdate.HasListeners())
    needUpdate.Invoke();
}

void AppSinglePoint::InvokeRequestErrorEvent(std::string_view requestId,
                                             int64_t code,
                                             std::string_view method,
                                             int64_t durationMs) const {
  if (requestError.HasListeners())
    requestError.Invoke(requestId, code, method, durationMs);
}

}  // namespace CoreGame
