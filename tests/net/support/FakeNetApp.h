/*
 * Stands in for the application around the network library: one object owns a fake of each service
 * and registers their addresses for as long as it lives. Code under test reaches the fakes through
 * NetApp, reads the values the test has put in their public fields, and leaves its own calls
 * behind in lists and counters. The test then checks those records directly. Values are read at
 * the moment of the call, so a change made midway through a test affects later reads only.
 */
#pragma once
// FakeNetApp: the application services the network library reads, as
// recording fakes, installed through NetApp for the fake's lifetime.
//
//   NetTest::FakeNetApp app(&factory);
//   app.data.abTag = "b";            // read at every call
//   app.deviceIds.id.reset();        // GetAndroidAdvertisingId throws
//   EXPECT_EQ(app.singlePoint.needUpdateEvents, 1);
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/IDeviceIdProvider.h"
#include "net/appservices/IKelvraLogManager.h"
#include "net/appservices/INetworkReachability.h"
#include "net/appservices/NetApp.h"
#include "net/logshipping/BulkSenderOptions.h"
#include "tests/net/support/FakeStore.h"

namespace NetTest {

class FakeAppData : public KelvraLib::IAppData {
 public:
  std::string DeviceId() const override { return deviceId; }
  std::string Language() const override { return language; }
  std::string UserAgent() const override { return userAgent; }
  std::string UTCOffset() const override { return utcOffset; }
  std::string ABTag() const override { return abTag; }
  std::string RegionName() const override { return region; }
  DeviceInfoMap DeviceInfo() const override { return deviceInfo; }

  std::string deviceId = "device-0001-abcdef";
  std::string language = "en";
  std::string userAgent = "RestaurantClient/0.1 (test)";
  std::string utcOffset = "+03:00";
  std::string abTag;
  std::string region = "US";
  DeviceInfoMap deviceInfo = {{"device_model", "TestPhone"}, {"dpi", "420"}};
};

// Owns its strings because the event passes string views, which need not stay valid once the call
// returns.
struct RequestErrorRecord {
  std::string requestId;
  int64_t code = 0;
  std::string method;
  int64_t durationMs = 0;
};

// Events are only recorded, with no reaction. The network factory is a plain pointer that the test
// may set or swap later, and NetworkFactory() throws while it is null.
class FakeAppSinglePoint : public KelvraLib::IAppSinglePoint {
 public:
  KelvraLib::IAppData& AppData() override { return data; }
  KelvraLib::INetworkFactory& NetworkFactory() override;
  void InvokeServerReachabilityEvent(bool reached) override { reachability.push_back(reached); }
  void InvokeNeedUpdateEvent() override { ++needUpdateEvents; }
  void InvokeRequestErrorEvent(std::string_view requestId,
                               int64_t code,
                               std::string_view method,
                               int64_t durationMs) override {
    requestErrors.push_back({std::string(requestId), code, std::string(method), durationMs});
  }

  FakeAppData data;
  KelvraLib::INetworkFactory* factory = nullptr;
  // One entry per event, repeats included, so a test can check the order: true, false, false stays
  // three entries.
  std::vector<bool> reachability;
  int needUpdateEvents = 0;
  std::vector<RequestErrorRecord> requestErrors;
};

class FakeAppStorage : public KelvraLib::IAppStorage {
 public:
  std::string Get(std::string_view key, std::string_view defaultValue) const override;
  void Add(std::string_view key, std::string_view value) override;

  // The transparent comparator std::less<> lets Get search with a string_view without building a
  // string. A test can seed this map directly, which leaves writes empty.
  std::map<std::string, std::string, std::less<>> values;
  // Every Add in order.
  std::vector<std::pair<std::string, std::string>> writes;
};

class FakeDeviceIds : public KelvraLib::IDeviceIdProvider {
 public:
  // Throws "Cannot get Advertising Id." (with `failure`) when empty.
  std::string GetAndroidAdvertisingId() override;
  std::optional<std::string> id = std::string("ad-id-12345");
  std::string failure = "service not bound";
};

// SetOptions keeps just the latest value, and an empty options means it was never called.
// Persistent values are appended instead, so setting one key twice leaves two entries, the newer
// one last.
class FakeLogManager : public KelvraLib::IKelvraLogManager {
 public:
  void SetOptions(const KelvraLib::BulkSenderOptions& value) override { options = value; }
  void SetPersistentValue(std::string_view key, std::string_view value) override {
    persistent.emplace_back(std::string(key), std::string(value));
  }
  std::optional<KelvraLib::BulkSenderOptions> options;
  std::vector<std::pair<std::string, std::string>> persistent;
};

class FakeReachability : public KelvraLib::INetworkReachability {
 public:
  KelvraLib::NetworkReachability Reachability() const override { return value; }
  KelvraLib::NetworkReachability value =
      KelvraLib::NetworkReachability::ReachableViaLocalAreaNetwork;
};

class FakeNetApp {
 public:
  explicit FakeNetApp(KelvraLib::INetworkFactory* factory = nullptr);
  // Copying is ruled out because the installed services point at this object's own members, and
  // data refers to its own singlePoint.
  FakeNetApp(const FakeNetApp&) = delete;
  FakeNetApp& operator=(const FakeNetApp&) = delete;

  FakeAppSinglePoint singlePoint;
  FakeAppStorage storage;
  FakeDeviceIds deviceIds;
  FakeLogManager logManager;
  FakeReachability reachability;
  FakeStoreFactory storeFactory;
  // Shorthand for singlePoint.data, not a second set of values: writing app.data.language changes
  // what AppData() reports.
  FakeAppData& data = singlePoint.data;

 private:
  // Declared last on purpose. Members are destroyed in reverse order, so the installation ends
  // while the fakes it points to still exist; moving it above them would break that.
  KelvraLib::NetApp::Scoped scoped_;
};

}  // namespace NetTest
