// The network library's application services as the client installs them:
// the server a run goes online to, and the adapters over the core's single
// point, the app storage and the platform.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientNetApp.h"
#include "core/app/AppSinglePoint.h"
#include "net/appservices/IAppData.h"
#include "net/appservices/IAppSinglePoint.h"
#include "net/appservices/IAppStorage.h"
#include "net/appservices/IDeviceIdProvider.h"
#include "net/appservices/INetworkFactory.h"
#include "net/appservices/NetApp.h"
#include "net/io/NetClient.h"
#include "shell/appdata/CoreInitializer.h"
#include "shell/appdata/DefaultAppData.h"
#include "shell/device/PlatformDevice.h"
#include "shell/device/PlatformDeviceValues.h"
#include "shell/settings/AppSettings.h"
#include "shell/storages/AppStorage.h"
#include "store/dev/LedgerPurchasingModule.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace {

using CoreGame::App::ClientNetApp;

// The check is static and needs no running shell, so this test does without the fixture below.
TEST(ClientNetAppAddress, OnlyAbsoluteHttpAndHttpsAddressesNameAServer) {
  // A server needs the http or https scheme and a host after it. A port, a path or a closing slash
  // may follow, but a user name before the host rules the address out.
  const struct {
    const char* url;
    bool server;
  } cases[] = {
      {"http://127.0.0.1:8080", true},
      {"https://api.example.org/", true},
      {"http://dev-box.local:9000/game", true},
      {"ws://127.0.0.1:8081", false},  // the WebSocket's address is derived
      {"ftp://127.0.0.1", false},
      {"127.0.0.1:8080", false},
      {"http://", false},
      {"http://user@host.example", false},
      {"", false},
  };
  // EXPECT lets the remaining rows run after a failure, and the printed address names the row.
  for (const auto& c : cases)
    EXPECT_EQ(ClientNetApp::IsServerAddress(c.url), c.server) << c.url;
}

class ClientNetAppTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so every test gets a runtime of its
  // own.
  ShellTest::ShellTestRuntime runtime;
};

TEST_F(ClientNetAppTest, AServerGoesOnlineAndOnlyItsPlainHostIsLetThrough) {
  CoreGame::AppSettings& settings = CoreGame::AppSettings::Instance();
  settings.SetTransportType(CoreGame::eTransportTypes::Offline);
  // A reference to the shared client's policy, so what UseServer() changes is visible through it
  // without asking again.
  NetIo::TlsPolicy& tls = NetIo::NetClient::Shared().Tls();

  // A refused address must leave the settings as they were, so the transport is still the one set
  // above.
  EXPECT_FALSE(ClientNetApp::UseServer("ws://dev-box.example:8081"));
  EXPECT_EQ(settings.TransportType(), CoreGame::eTransportTypes::Offline);

  ASSERT_TRUE(ClientNetApp::UseServer("http://dev-box.example:9000"));
  EXPECT_EQ(settings.TransportType(), CoreGame::eTransportTypes::Kelvra);
  EXPECT_EQ(settings.ServerUrl(), "http://dev-box.example:9000");
  // The pass is given by host name, without the port, and to that host alone.
  EXPECT_TRUE(tls.IsPlainAllowed("dev-box.example"));
  EXPECT_FALSE(tls.IsPlainAllowed("other-box.example"));
  // Kept to compare after another server has been chosen in between.
  const int32_t type = settings.ServerType();

  // A secure server is verified as ever: its host gets no plain pass.
  ASSERT_TRUE(ClientNetApp::UseServer("https://secure-box.example"));
  EXPECT_EQ(settings.ServerUrl(), "https://secure-box.example");
  EXPECT_FALSE(tls.IsPlainAllowed("secure-box.example"));

  // The same address again is the same custom entry.
  ASSERT_TRUE(ClientNetApp::UseServer("http://dev-box.example:9000"));
  EXPECT_EQ(settings.ServerType(), type);
  // Three addresses were accepted but two of them are equal, so two entries remain; the refused
  // one added none.
  EXPECT_EQ(settings.NetConfig().customServerUrls.size(), 2u);
}

TEST_F(ClientNetAppTest, TheServicesReadTheSinglePointTheAppStateMadeAndFollowANewOne) {
  CoreGame::PlatformDeviceValues device;
  device.systemLanguage = CoreGame::eSystemLanguage::German;
  CoreGame::PlatformDevice::SetCurrent(&device);
  // A copy of what is installed before the client's services, to compare with once they are gone.
  const KelvraLib::NetAppServices before = KelvraLib::NetApp::Installed();
  {
    const auto data = std::filesystem::temp_directory_path() / "client-net-app-test";
    // The services are installed for the lifetime of this object, so the inner block decides when
    // the earlier ones return.
    ClientNetApp app(data, "");
    // The store is the ledger's, under the data folder.
    EXPECT_NE(KelvraLib::NetApp::Installed().storeFactory, nullptr);
    EXPECT_EQ(app.Ledger().LedgerPath(), data / "store" / "ledger.json");
    CoreGame::CoreInitializer::Init(std::make_unique<CoreGame::DefaultAppData>(device),
                                    "http://127.0.0.1:8080", "", nullptr);
    // Taken once and used again after the second Init() below: the adapter has to look up the
    // core's current single point on each call instead of holding on to the first.
    KelvraLib::IAppSinglePoint& point = KelvraLib::NetApp::SinglePoint();
    // Belongs to the first Init(), so it is read only before the second one.
    const CoreGame::IAppData& core = CoreGame::AppSinglePoint::Instance()->AppData();
    EXPECT_EQ(point.AppData().DeviceId(), core.DeviceId());
    EXPECT_EQ(point.AppData().RegionName(), "DE");
    EXPECT_EQ(point.AppData().UserAgent(), core.UserAgent());
    EXPECT_EQ(point.AppData().DeviceInfo().size(), core.DeviceInfo().size());
    EXPECT_EQ(point.NetworkFactory().ServerAddress(), "http://127.0.0.1:8080");

    int reached = 0;
    // One call with true adds 1 and a call with false adds 100, so a total of exactly 1 proves a
    // single event with the right value; two calls would give 2.
    CoreGame::AppSinglePoint::Instance()->ServerReachabilityEvent().Add(
        [&](bool value) { reached += value ? 1 : 100; });
    point.InvokeServerReachabilityEvent(true);
    EXPECT_EQ(reached, 1);

    const std::vector<std::string> ips = {"10.0.0.7"};
    CoreGame::CoreInitializer::Init(std::make_unique<CoreGame::DefaultAppData>(device),
                                    "https://api.example.org", "api.example.org", &ips);
    // Asked for again through the same point, now expected to answer with the second address, host
    // and IP list.
    KelvraLib::INetworkFactory& factory = point.NetworkFactory();
    EXPECT_EQ(factory.ServerAddress(), "https://api.example.org");
    EXPECT_EQ(factory.Host(), "api.example.org");
    ASSERT_TRUE(factory.IpAddresses().has_value());
    ASSERT_EQ(factory.IpAddresses()->size(), 1u);
    EXPECT_EQ(factory.IpAddresses()->front().to_string(), "10.0.0.7");

    // Written through the network library's storage and read through the core's, which shows that
    // both reach the same store.
    KelvraLib::NetApp::Storage().Add("MSUserName", "Chef Ann");
    EXPECT_EQ(CoreGame::AppStorage::Get("MSUserName", ""), "Chef Ann");
    EXPECT_EQ(KelvraLib::NetApp::Storage().Get("MSAbsent", "none"), "none");

    // No advertising id on this device: the failure names its cause.
    try {
      KelvraLib::NetApp::DeviceIds().GetAndroidAdvertisingId();
      // Reached only if the call above did not throw.
      ADD_FAILURE() << "an advertising id without a service";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot get Advertising Id. No advertising id service.");
    }
    // The device was registered by its address, so a change made here is seen by the next call
    // without registering it again.
    device.advertisingId = "ad-7";
    EXPECT_EQ(KelvraLib::NetApp::DeviceIds().GetAndroidAdvertisingId(), "ad-7");
  }
  // Gone with the client: what was installed before is back.
  EXPECT_EQ(KelvraLib::NetApp::Installed().singlePoint, before.singlePoint);
  EXPECT_EQ(KelvraLib::NetApp::Installed().storage, before.storage);
  // The registered device is a local of this test, so the pointer is cleared before it goes out of
  // scope.
  CoreGame::PlatformDevice::SetCurrent(nullptr);
}

}  // namespace
