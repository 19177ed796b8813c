/*
 * Checks the values the app reports about itself and its device, and how they are kept or replaced
 * when the inputs are poor. Most tests adjust the fixture's device values or platform, build the
 * app data through Make() and compare what it returns. The device id is the part with state: it is
 * written to the preferences and reused by later objects, so tests that want a new id clear the
 * store first. The last tests cover the network addresses derived from the server address, and the
 * initializer that joins app data and network factory in one place.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/app/AppSinglePoint.h"
#include "core/app/SingletonRun.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "shell/appdata/AppNetworkFactory.h"
#include "shell/appdata/CoreInitializer.h"
#include "shell/appdata/DefaultAppData.h"
#include "shell/appdata/FolvanoAppData.h"
#include "shell/device/DeviceIdProvider.h"
#include "shell/device/PlatformDeviceValues.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/PreferencesStorage.h"
#include "tests/shell/support/MemoryPreferences.h"
#include "tests/support/FixedIdentity.h"

namespace {

using CoreGame::eSystemLanguage;
using CoreGame::FolvanoAppData;
using Engine::RuntimePlatform;

class AppDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new run and an empty in-memory store give each test a start without a saved device id or
    // tag.
    CoreGame::SingletonRun::StartNewRun();
    CoreGame::PreferencesStorage::SetPlatformStore(&prefs);
    Platform(RuntimePlatform::Android);
    // German is chosen because it separates two results: it has a region of its own (DE), but the
    // app language falls back to EN.
    device.systemLanguage = eSystemLanguage::German;
    device.deviceUniqueIdentifier = "device-1";
    device.advertisingId = "ad-id-1";
  }
  void TearDown() override {
    // The store pointer refers to a fixture member, so it is taken back before that member is
    // destroyed. The application info is process-wide and is put back to its defaults for the same
    // reason of isolation.
    CoreGame::PreferencesStorage::SetPlatformStore(nullptr);
    Engine::Application::Configure(Engine::ApplicationInfo{});
  }
  // Replaces the whole application info, not just the platform. Call it before Make(), so that the
  // object is built for the platform under test.
  void Platform(RuntimePlatform platform) {
    Engine::ApplicationInfo info;
    info.platform = platform;
    info.version = "1.2.3";
    info.productName = "Restaurant Client";
    Engine::Application::Configure(info);
  }
  // Every object made here reports its language codes into the same list, so a test that makes
  // several objects has to clear the list between them.
  FolvanoAppData Make() {
    return FolvanoAppData(
        device, [this](std::string_view code) { localization.push_back(std::string(code)); });
  }

  ShellTest::MemoryPreferences prefs;
  CoreGame::PlatformDeviceValues device;
  std::vector<std::string> localization;
  CoreGame::ScopedLogCapture log{"Kelvra.AppData"};
};

TEST_F(AppDataTest, GameOnAndroid) {
  const auto data = Make();
  EXPECT_EQ(data.UserAgent(), "Folvano-Brasqueline.android/1.2.3");
  EXPECT_EQ(data.DeviceId(), "ad-id-1");
  // The id is not only returned but also saved, which is what makes later objects reuse it.
  EXPECT_EQ(prefs.GetString("MSDeviceId"), "ad-id-1");
  EXPECT_EQ(data.Region(), CoreGame::eRegionEnum::DE);
  EXPECT_EQ(CoreGame::ToString(data.Region()), "DE");
  EXPECT_EQ(data.Language(), "EN");
  // The callback gets the code in lower case, although Language() returns it in upper case.
  EXPECT_EQ(localization, (std::vector<std::string>{"en"}));
  EXPECT_EQ(data.Version(), "1.2.3");
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(AppDataTest, RussianSpeakingSystemsGetRu) {
  for (auto language :
       {eSystemLanguage::Russian, eSystemLanguage::Ukrainian, eSystemLanguage::Belarusian}) {
    device.systemLanguage = language;
    localization.clear();
    EXPECT_EQ(Make().Language(), "RU");
    EXPECT_EQ(localization, (std::vector<std::string>{"ru"}));
  }
  // Language and region are chosen separately: Ukrainian shares the RU texts but keeps its own
  // region UA.
  device.systemLanguage = eSystemLanguage::Ukrainian;
  EXPECT_EQ(Make().Region(), CoreGame::eRegionEnum::UA);
}

TEST_F(AppDataTest, ALanguageWithoutRegionGivesUsAndOneWarning) {
  // Hindi stands for a system language with no region of its own. The region becomes US and the
  // single message has the level WARN, so it isn't treated as an error.
  device.systemLanguage = eSystemLanguage::Hindi;
  EXPECT_EQ(Make().Region(), CoreGame::eRegionEnum::US);
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"{msg=Not found region, use default EN}"}));
  EXPECT_EQ(log.Events()[0].level, CoreGame::Level::WARN);
}

TEST_F(AppDataTest, SavedIdIsKeptAndNewIdsAreCutTo64) {
  const std::string longId(100, 'x');
  prefs.SetString("MSDeviceId", longId);
  EXPECT_EQ(Make().DeviceId(), longId);  // a saved id of any length is used unchanged
  // Without this the saved id of 100 characters would win again, and the new advertising id would
  // never be read.
  prefs.DeleteAll();
  // 70 characters are cut to the first 64, and the store receives the cut form, so the next start
  // sees the same id.
  device.advertisingId = std::string(70, 'a');
  EXPECT_EQ(Make().DeviceId(), std::string(64, 'a'));
  EXPECT_EQ(prefs.GetString("MSDeviceId"), std::string(64, 'a'));
}

TEST_F(AppDataTest, NoAdvertisingIdFallsBackOnAGeneratedId) {
  // Clock, start-up time and random part are all fixed, so the whole generated id can be compared.
  // The clock counts in milliseconds and the id uses whole seconds: 1700000000123 becomes
  // 1700000000.
  Engine::ManualClock clock(1700000000123);
  Engine::Time::Scoped clockScope(clock);
  TestSupport::FixedIdentity ids{999999999};
  device.advertisingId.clear();
  // The generated id starts with the region code, then the platform name, then three hexadecimal
  // numbers. The Linux case in a later test shows that the prefix is the region: German gives DE
  // there, not the language EN.
  device.systemLanguage = eSystemLanguage::Russian;
  device.realtimeSinceStartup = 2.5f;
  const auto data = Make();
  // 1700000000 s = 0x6553F100, 2.5 s = 2,500,000 us = 0x2625A0, 999,999,999 = 0x3B9AC9FF.
  EXPECT_EQ(data.DeviceId(), "RU-Android-6553F100-2625A0-3B9AC9FF");
  const auto events = log.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Msg(), "Cannot get Advertising Id; a generated id is used.");
  // The log entry carries the original exception too, so the cause is kept although the caller
  // simply gets a usable id.
  EXPECT_NE(events[0].exceptionText.find("Cannot get Advertising Id."), std::string::npos);
}

TEST_F(AppDataTest, AdvertisingIdFailureIsRaisedAsItsOwnKind) {
  device.advertisingId.clear();
  try {
    // Called directly, the provider throws where Make() would fall back. The inner exception has
    // to be there, so that the first cause isn't lost when it is wrapped.
    CoreGame::DeviceIdProvider::GetAndroidAdvertisingId(device);
    FAIL();
  } catch (const CoreGame::AndroidAdvertisingIdException& e) {
    EXPECT_STREQ(e.what(), "Cannot get Advertising Id.");
    EXPECT_TRUE(e.InnerException());
  }
}

TEST_F(AppDataTest, DeviceIdByPlatform) {
  // Linux uses the device's unique identifier as it is, so nothing is generated in this case.
  Platform(RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Make().DeviceId(), "device-1");
  // The saved id would otherwise be returned for the next platform as well and hide the choice
  // under test.
  prefs.DeleteAll();
  Platform(RuntimePlatform::WindowsPlayer);
  const std::string guid = Make().DeviceId();
  // A random GUID can't be compared as a whole, so its form is checked: 36 characters are 32
  // lower-case hex digits and 4 hyphens, the first hyphen is at index 8, and the digit at index 14
  // is the version, 4.
  ASSERT_EQ(guid.size(), 36u);
  EXPECT_EQ(guid[8], '-');
  EXPECT_EQ(guid[14], '4');
  EXPECT_EQ(guid.find_first_not_of("0123456789abcdef-"), std::string::npos);
  prefs.DeleteAll();
  Platform(RuntimePlatform::LinuxPlayer);
  // "n/a" doesn't count as an identifier, so Linux falls back on a generated id. Only its start is
  // compared, as the rest depends on time and chance.
  device.deviceUniqueIdentifier = "n/a";
  EXPECT_EQ(Make().DeviceId().rfind("DE-LinuxPlayer-", 0), 0u);
}

TEST_F(AppDataTest, UserAgentPlatformNames) {
  // All three editors share one name. The cast value 99 is outside the known platforms and must
  // give "unknown" instead of failing.
  const std::vector<std::pair<RuntimePlatform, std::string>> cases = {
      {RuntimePlatform::OSXEditor, "editor"},       {RuntimePlatform::WindowsEditor, "editor"},
      {RuntimePlatform::LinuxEditor, "editor"},     {RuntimePlatform::OSXPlayer, "osx"},
      {RuntimePlatform::WindowsPlayer, "windows"},  {RuntimePlatform::IPhonePlayer, "ios"},
      {RuntimePlatform::LinuxPlayer, "linux"},      {RuntimePlatform::WebGLPlayer, "webgl"},
      {static_cast<RuntimePlatform>(99), "unknown"}};
  for (const auto& [platform, name] : cases) {
    Platform(platform);
    EXPECT_EQ(Make().UserAgent(), "Folvano-Brasqueline." + name + "/1.2.3") << name;
  }
  // Nine objects were made, and only the one for platform 99 left a message.
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"{msg=unknown platform id 99}"}));
  // The platform is still 99 here. The plain app data builds its name from the product name with
  // the space removed, so "Restaurant Client" becomes "RestaurantClient".
  CoreGame::DefaultAppData plain(device);
  EXPECT_EQ(plain.UserAgent(), "RestaurantClient.unknown/1.2.3");
}

TEST_F(AppDataTest, OffsetAndDeviceInfo) {
  // The offset is given in minutes and reported as plain minutes with its sign: -300 is five hours
  // behind UTC.
  device.utcOffsetMinutes = -300;
  device.deviceModel = "Pixel 7";
  device.currentResolution = {1080, 2400, 60};
  device.supportsGyroscope = true;
  device.dpi = 420.5f;
  device.processorCount = 8;
  const auto data = Make();
  EXPECT_EQ(data.UTCOffset(), "-300");
  std::vector<std::string> keys;
  for (const auto& [key, value] : data.DeviceInfo())
    keys.push_back(key);
  // The comparison fixes the order of the entries as well as their names, so adding or moving one
  // has to be matched here.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "device_model", "device_type", "graphics_device_name",
                      "graphics_device_version", "graphics_memory_size", "graphics_shader_level",
                      "max_texture_size", "operating_system", "processor_count",
                      "processor_frequency", "processor_type", "supports_3d_textures",
                      "supports_accelerometer", "supports_compute_shaders", "supports_gyroscope",
                      "supports_shadows", "system_memory_size", "current_resolution", "dpi"}));
  const auto value = [&](const std::string& key) {
    for (const auto& [k, v] : data.DeviceInfo())
      if (k == key)
        return v;
    // A key that isn't there gives "?", so a misspelt key fails the comparison instead of matching
    // an empty value.
    return std::string("?");
  };
  EXPECT_EQ(value("device_model"), "Pixel 7");
  EXPECT_EQ(value("current_resolution"), "1080 x 2400 @ 60Hz");
  EXPECT_EQ(value("supports_gyroscope"), "True");
  EXPECT_EQ(value("supports_shadows"), "False");
  EXPECT_EQ(value("processor_count"), "8");
  // 420.5 can be held exactly in a float, so the text has no rounding digits to allow for.
  EXPECT_EQ(value("dpi"), "420.5");
}

TEST_F(AppDataTest, ABTagFollowsTheStorageAndHeaderBreakersAreRefused) {
  const auto data = Make();
  EXPECT_EQ(data.ABTag(), "");
  // The same object is asked again after each change, so the tag can't be stored at construction;
  // it is read from the storage on each call.
  CoreGame::AppStorage::Add("MSABTag", "group_b");
  EXPECT_EQ(data.ABTag(), "group_b");
  // A line break would end the header and start another one, so the whole tag is refused and reads
  // as empty. It isn't trimmed to the part before the break.
  CoreGame::AppStorage::Add("MSABTag", "b\r\nX-Evil: 1");
  EXPECT_EQ(data.ABTag(), "");
  // A saved id that would break a header is replaced by a fresh one.
  prefs.SetString("MSDeviceId", "id\nX-Evil: 1");
  EXPECT_EQ(Make().DeviceId(), "ad-id-1");
  EXPECT_EQ(log.Messages().back(),
            "{msg=Saved device id is not a valid header value; a new one is made.}");
}

// A storage whose writes fail.
class FailingStorage final : public CoreGame::PreferencesStorage {
 public:
  using PreferencesStorage::Add;
  // Overriding one overload hides the others of the same name, so the using line above brings them
  // back. Only the text overload fails.
  void Add(std::string_view, std::string_view) override { throw CoreGame::Exception("disk full"); }
};

TEST_F(AppDataTest, AFailedSaveIsLoggedAndTheIdStillUsed) {
  // The failing storage has to be installed before Make(), so that saving the new id runs into it.
  // The error is logged once and the id is still usable for this run.
  CoreGame::AppStorage::CreateStorage<FailingStorage>();
  const auto data = Make();
  EXPECT_EQ(data.DeviceId(), "ad-id-1");
  const auto events = log.Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Msg(), "failed to save prefs");
  EXPECT_EQ(events[0].level, CoreGame::Level::ERROR);
  EXPECT_EQ(events[0].exceptionText, "CoreGame::Exception: disk full");
}

TEST(AppNetworkFactory, WebSocketAddresses) {
  // The scheme maps https to wss and http to ws, and port 8080 becomes 8081, while 9000 or no port
  // at all stays as it is. "/subscribe" is appended to the address as written, so one that already
  // ends in a slash gets two.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://game.kelvra.example:8080", "wss://game.kelvra.example:8081/subscribe"},
      {"http://127.0.0.1:8080", "ws://127.0.0.1:8081/subscribe"},
      {"https://game.kelvra.example/", "wss://game.kelvra.example//subscribe"},
      {"http://game.kelvra.example:9000/api", "ws://game.kelvra.example:9000/api/subscribe"},
      // Only the scheme and port change, never the rest of the host.
      {"https://http.8080.example:8080/x", "wss://http.8080.example:8081/x/subscribe"},
  };
  for (const auto& [server, socket] : cases)
    EXPECT_EQ(CoreGame::AppNetworkFactory(server).WebSocketAddress(), socket) << server;
}

TEST(AppNetworkFactory, AddressesAndHost) {
  // The second address is a long spelling of an IPv6 address. It comes back in its short form
  // 2001:db8::1, so addresses are parsed and written anew and not just copied.
  const std::vector<std::string> ips = {"10.0.0.1", "2001:db8:0:0::1"};
  CoreGame::AppNetworkFactory factory("https://a.example", "game.example", &ips);
  ASSERT_NE(factory.IpAddresses(), nullptr);
  EXPECT_EQ(*factory.IpAddresses(), (std::vector<std::string>{"10.0.0.1", "2001:db8::1"}));
  EXPECT_EQ(factory.Host(), "game.example");
  // Without a list the result is null and not an empty list, so callers have to check the pointer
  // before using it.
  EXPECT_EQ(CoreGame::AppNetworkFactory("https://a.example").IpAddresses(), nullptr);
  // One bad entry rejects the whole construction, even though the first address is valid.
  const std::vector<std::string> bad = {"10.0.0.1", "not-an-ip"};
  EXPECT_THROW(CoreGame::AppNetworkFactory("https://a.example", "", &bad),
               CoreGame::ArgumentException);
}

TEST_F(AppDataTest, CoreInitializerMakesTheSinglePoint) {
  // The app data is handed over with its ownership, and afterwards it is reached through the
  // single point, together with the factory built from the server address.
  CoreGame::CoreInitializer::Init(std::make_unique<FolvanoAppData>(device), "http://127.0.0.1:8080",
                                  "", nullptr);
  auto* point = CoreGame::AppSinglePoint::Instance();
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->AppData().DeviceId(), "ad-id-1");
  EXPECT_EQ(point->NetworkFactory().ServerAddress(), "http://127.0.0.1:8080");
  EXPECT_EQ(point->NetworkFactory().WebSocketAddress(), "ws://127.0.0.1:8081/subscribe");
}

}  // namespace
