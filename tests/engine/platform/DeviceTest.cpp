/*
 * Checks the device settings with configured values and with defaults, the mapping from locale
 * names to languages, the UTC offset and the real-time clock. Device keeps its state statically,
 * so the tests that read it configure it first and the fixture puts the system's values back. The
 * offset depends on two outside inputs, the TZ variable and the clock installed in Engine::Time.
 * Real time has an override of its own, apart from the frame clock.
 */
#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "tests/support/FixedIdentity.h"

namespace {

using Engine::Device;
using Engine::DeviceInfo;
using Engine::SystemLanguage;

class DeviceTest : public ::testing::Test {
 protected:
  // Runs after a failed test too, so no configuration or keep-awake flag leaks into the next one;
  // the check that KeepAwake starts out false relies on this.
  ~DeviceTest() override {
    Device::Configure(DeviceInfo::FromSystem());
    Device::SetKeepAwake(false);
  }
};

TEST_F(DeviceTest, ConfiguredValuesStandForThePlatform) {
  DeviceInfo info;
  info.uniqueIdentifier = "device-7";
  info.systemLanguage = SystemLanguage::Ukrainian;
  info.utcOffsetMinutes = -300;
  info.advertisingId = "ad-id-1";
  Device::Configure(info);
  EXPECT_EQ(Device::UniqueIdentifier(), "device-7");
  EXPECT_EQ(Device::GetSystemLanguage(), SystemLanguage::Ukrainian);
  EXPECT_EQ(Device::UtcOffsetMinutes(), -300);
  EXPECT_EQ(Device::TryGetAdvertisingId(), "ad-id-1");
  EXPECT_EQ(Device::AdvertisingIdOrGenerated(), "ad-id-1");

  EXPECT_FALSE(Device::KeepAwake());
  Device::SetKeepAwake(true);
  EXPECT_TRUE(Device::KeepAwake());

  // Headless defaults: no platform id, no advertising service.
  Device::Configure(DeviceInfo{});
  EXPECT_EQ(Device::UniqueIdentifier(), "n/a");
  EXPECT_EQ(Device::TryGetAdvertisingId(), std::nullopt);
}

// The generated id is an identity: kept for the run, and never the game's
// seeded stream's (one seed, two ids).
TEST_F(DeviceTest, WithoutAnAdvertisingServiceARandomIdIsGeneratedOnceAndKept) {
  Engine::Random::SeedDefault(42);
  Device::Configure(DeviceInfo{});
  const std::string id = Device::AdvertisingIdOrGenerated();
  EXPECT_TRUE(std::regex_match(
      id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_EQ(Device::AdvertisingIdOrGenerated(), id);  // kept for the run

  Engine::Random::SeedDefault(42);
  // Configuring again drops the id generated before, which lets one run produce a second id to
  // compare.
  Device::Configure(DeviceInfo{});
  EXPECT_NE(Device::AdvertisingIdOrGenerated(), id);  // same seed, another id
  // The game's stream is static as well, so later tests get the default seed back.
  Engine::Random::SeedDefault(Engine::Random::kDefaultSeed);

  // A test that needs to know the id fixes the identity source.
  TestSupport::FixedIdentity fixed(0);
  Device::Configure(DeviceInfo{});
  EXPECT_EQ(Device::AdvertisingIdOrGenerated(), "00000000-0000-4000-8000-000000000000");
}

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // Letter case, the separator, the encoding and the @ modifier do not change the result. The
  // region matters for Chinese: TW gives traditional, while CN or no region gives simplified.
  // Names without a known language give Unknown.
  const Case cases[] = {
      {"ru_RU.UTF-8", SystemLanguage::Russian},
      {"uk_UA", SystemLanguage::Ukrainian},
      {"be_BY.UTF-8", SystemLanguage::Belarusian},
      {"EN_us", SystemLanguage::English},
      {"pt-BR", SystemLanguage::Portuguese},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"nb_NO", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Engine::SystemLanguageFromLocale(c.locale), c.language) << c.locale;
  EXPECT_EQ(Engine::SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(Engine::SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST_F(DeviceTest, UtcOffsetIsTheLocalZonesAtTheEngineClocksNow) {
  const char* saved = std::getenv("TZ");
  // The text is copied because a later setenv may invalidate the pointer getenv returned.
  const std::optional<std::string> previous =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  // No offset is configured here, so it is worked out from the zone and the clock at each call.
  Device::Configure(DeviceInfo{});
  Engine::ManualClock clock;
  Engine::Time::Scoped scoped(clock);

  ::setenv("TZ", "MSK-3", 1);
  clock.SetUtcNowMs(1700000000000);
  // POSIX zone strings count hours west of Greenwich as positive, so MSK-3 lies three hours east:
  // +180 minutes.
  EXPECT_EQ(Device::UtcOffsetMinutes(), 180);

  ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  clock.SetUtcNowMs(1704067200000);  // 2024-01-01: standard time
  // EST5 is five hours west, -300. Daylight time runs from the second Sunday in March to the first
  // in November and is one hour ahead, hence -240 in July.
  EXPECT_EQ(Device::UtcOffsetMinutes(), -300);
  clock.SetUtcNowMs(1719792000000);  // 2024-07-01: daylight saving
  EXPECT_EQ(Device::UtcOffsetMinutes(), -240);

  // A variable that was unset is removed again, since an empty TZ is not the same as none; tzset
  // then makes the C library read the restored zone.
  if (previous) {
    ::setenv("TZ", previous->c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST(RealtimeClock, InjectableAndIndependentOfFrames) {
  const double before = Engine::Time::RealtimeSinceStartupAsDouble();
  EXPECT_GE(before, 0.0);
  EXPECT_GE(Engine::Time::RealtimeSinceStartupAsDouble(), before);  // monotonic
  {
    Engine::ManualRealtimeClock manual(2.5);
    Engine::Time::RealtimeScoped scoped(manual);
    // 2.5 and 0.25 are exact in binary, so these readings can be compared for equality.
    EXPECT_EQ(Engine::Time::RealtimeSinceStartup(), 2.5f);
    manual.Advance(0.25);
    EXPECT_EQ(Engine::Time::RealtimeSinceStartupAsDouble(), 2.75);
    Engine::ManualClock frames;
    frames.AdvanceFrame(10.0f);  // frames do not move real time
    EXPECT_EQ(Engine::Time::RealtimeSinceStartupAsDouble(), 2.75);
  }
  EXPECT_GE(Engine::Time::RealtimeSinceStartupAsDouble(), before);
}

}  // namespace
