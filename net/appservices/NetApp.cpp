/*
 * Keeps one process-wide set of service pointers and hands them out as references. Every access
 * goes through the same function-local object, so an install or a scope takes effect at the next
 * accessor call.
 */
#include "net/appservices/NetApp.h"

#include "core/Exceptions.h"

namespace KelvraLib {
namespace {

// Built on first use with all pointers null, so it is valid even during static initialisation.
NetAppServices& Current() {
  static NetAppServices services;
  return services;
}

template <class T>
T& Require(T* service, const char* what) {
  if (service == nullptr)
    throw CoreGame::NullReferenceException(std::string("no ") + what +
                                           " installed for the network library");
  return *service;
}

}  // namespace

void NetApp::Install(const NetAppServices& services) {
  // The whole set is replaced: a field left null uninstalls that service.
  Current() = services;
}

const NetAppServices& NetApp::Installed() {
  return Current();
}

IAppSinglePoint& NetApp::SinglePoint() {
  return Require(Current().singlePoint, "app single point");
}
IAppStorage& NetApp::Storage() {
  return Require(Current().storage, "app storage");
}
IDeviceIdProvider& NetApp::DeviceIds() {
  return Require(Current().deviceIds, "device id provider");
}
IKelvraLogManager& NetApp::LogManager() {
  return Require(Current().logManager, "log manager");
}
INetworkReachability& NetApp::Reachability() {
  return Require(Current().reachability, "reachability report");
}

IStoreFactory& NetApp::StoreFactory() {
  return Require(Current().storeFactory, "store factory");
}

// The previous set is copied before the body overwrites it, so nested scopes must end in reverse
// order.
NetApp::Scoped::Scoped(const NetAppServices& services) : previous_(Current()) {
  Current() = services;
}
NetApp::Scoped::~Scoped() {
  Current() = previous_;
}

}  // namespace KelvraLib
