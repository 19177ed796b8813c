/*
 * Supplies the fake services' lookups and failure paths, and installs the whole set when a
 * FakeNetApp is constructed.
 */
#include "tests/net/support/FakeNetApp.h"

#include <stdexcept>

#include "core/Exceptions.h"

namespace NetTest {

KelvraLib::INetworkFactory& FakeAppSinglePoint::NetworkFactory() {
  if (factory == nullptr)
    throw CoreGame::NullReferenceException("the fake app has no network factory");
  return *factory;
}

std::string FakeAppStorage::Get(std::string_view key, std::string_view defaultValue) const {
  auto it = values.find(key);
  // The default stands in only for an absent key; a stored empty string is returned as it is.
  return it == values.end() ? std::string(defaultValue) : it->second;
}

void FakeAppStorage::Add(std::string_view key, std::string_view value) {
  values[std::string(key)] = std::string(value);
  writes.emplace_back(std::string(key), std::string(value));
}

std::string FakeDeviceIds::GetAndroidAdvertisingId() {
  if (!id)
    throw std::runtime_error("Cannot get Advertising Id. " + failure);
  return *id;
}

// The factory is borrowed, not owned, and must outlive its use here. Null is accepted: only a call
// to NetworkFactory() then throws.
FakeNetApp::FakeNetApp(KelvraLib::INetworkFactory* factory)
    : scoped_(KelvraLib::NetAppServices{&singlePoint, &storage, &deviceIds, &logManager,
                                        &reachability, &storeFactory}) {
  singlePoint.factory = factory;
}

}  // namespace NetTest
