/*
 * Checks the scene component that sets up logging: it applies an XML resource and, with shipping
 * on, attaches an appender obtained from a factory. Tests build it on a scene object, use its
 * static functions, run frames and destroy it, then look at the log file or the calls the shipping
 * appender recorded. Frame updates reach that appender once sender options have been set, and
 * destroying the set-up flushes it. The log repository and the factory are process-wide, so the
 * fixture resets both around each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/logging/CapturingAppender.h"
#include "core/logging/LogLibRepository.h"
#include "core/logging/LogManager.h"
#include "engine/scene/SceneManager.h"
#include "shell/logging/KelvraLogManager.h"
#include "shell/logging/LogLibPropertySetterDefault.h"
#include "shell/storages/AppStorage.h"
#include "tests/shell/support/ShellTestRuntime.h"

namespace {

using CoreGame::KelvraLogManager;

// A shipping appender that records what the set-up does with it.
class RecordingShipping final : public CoreGame::IKelvraLogAppender {
 public:
  // Log events go to this separate capturing appender, while calls about shipping itself are noted
  // in the list below.
  std::shared_ptr<CoreGame::ILogAppender> Appender() override { return capture; }
  void SetPersistentValue(std::string_view key, std::string_view value) override {
    calls.push_back("persistent " + std::string(key) + "=" + std::string(value));
  }
  void Update() override { calls.push_back("update"); }
  void FlushShipper() override { calls.push_back("flush"); }

  std::shared_ptr<CoreGame::CapturingAppender> capture =
      std::make_shared<CoreGame::CapturingAppender>();
  std::vector<std::string> calls;
};

// The file name is taken from a global property, so that property has to be set before this
// configuration is applied. The root level INFO is what keeps Debug lines out of the file.
constexpr const char* kConfig = R"(<log4net>
  <appender name="File" type="EngineFileAppender">
    <file value="%property{LogFileName}"/>
    <layout type="PatternLayout"><conversionPattern value="%level %logger - %message%newline"/></layout>
  </appender>
  <root><level value="INFO"/><appender-ref ref="File"/></root>
</log4net>)";

class KelvraLogManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoreGame::LogLibRepository::Instance().ResetConfiguration();
    // Collects complaints of the logging back end itself, so that a test can require that there
    // were none.
    CoreGame::LogLibRepository::SetInternalLogHandler(
        [this](std::string_view line) { internal.emplace_back(line); });
    // The same object is handed out on each request, which lets a test inspect the appender that
    // the set-up received.
    KelvraLogManager::SetKelvraLogAppenderFactory([this] { return shipping; });
  }
  void TearDown() override {
    KelvraLogManager::SetKelvraLogAppenderFactory({});
    CoreGame::LogLibRepository::Instance().Shutdown();
    CoreGame::LogLibRepository::Instance().ResetConfiguration();
    // Removed last, so messages from the shutdown above still go to a fixture that exists.
    CoreGame::LogLibRepository::SetInternalLogHandler({});
  }
  // The set-up object as a scene holds it: property setter, then the set-up.
  KelvraLogManager& Make(const char* config, bool shipping_) {
    auto& object = rt.Runtime().Scenes().ActiveScene().CreateObject("Logging");
    // The property setter comes first because the set-up configures logging while it is being
    // added, and the configuration needs the log file name by then.
    object.AddComponent<CoreGame::LogLibPropertySetterDefault>();
    // The reference can belong to a component that has already destroyed itself, as happens for a
    // second set-up.
    return object.AddComponent<KelvraLogManager>(config, shipping_);
  }
  // Destruction happens at once and not at the end of a frame, so a test can read the file or the
  // recorded calls right after this returns.
  void DestroyAll() {
    for (auto* manager : rt.Runtime().Scenes().FindComponents<KelvraLogManager>(true))
      Engine::DestroyImmediate(&manager->GetSceneObject());
  }

  ShellTest::ShellTestRuntime rt;
  std::shared_ptr<RecordingShipping> shipping = std::make_shared<RecordingShipping>();
  std::vector<std::string> internal;
};

TEST_F(KelvraLogManagerTest, ConfiguresFromTheResourceAndWritesClientLogUnderTheCache) {
  // The file is written with its extension, but the set-up is given the name without it.
  rt.WriteResource("Logging/LogConfig.xml", kConfig);
  KelvraLogManager& manager = Make("Logging/LogConfig", false);
  EXPECT_TRUE(manager.IsInited());
  EXPECT_EQ(KelvraLogManager::Instance(), &manager);
  const auto properties = CoreGame::LogLibRepository::Instance().GlobalProperties();
  EXPECT_EQ(properties.Find("LogFileName")->AsText(), "client.log");
  EXPECT_EQ(properties.Find("PersistentDataPath")->AsText(), rt.Persistent().string());
  CoreGame::LogManager::GetLogger("Loader")->Info("Loading started");
  CoreGame::LogManager::GetLogger("Loader")->Debug("below the root level");
  // Destroyed before the file is read, so the check sees what a finished session leaves behind.
  DestroyAll();
  EXPECT_EQ(ShellTest::ShellTestRuntime::Read(rt.Cache() / "Logs" / "client.log"),
            "INFO Loader - {msg=Loading started}\n");
  EXPECT_TRUE(internal.empty());
}

TEST_F(KelvraLogManagerTest, ShippingOnSeedsPersistentValuesAndWorksOnceOptionsAreSet) {
  // Stored before the set-up exists, because the stored values are handed to the shipper during
  // creation. Names with nothing stored are passed on with an empty value.
  CoreGame::AppStorage::Add("MSDeviceId", "device-7");
  KelvraLogManager& manager = Make("Logging/Missing", true);
  EXPECT_TRUE(manager.IsInited());  // no configuration resource: goes on
  EXPECT_EQ(shipping->calls,
            (std::vector<std::string>{"persistent MSAuthUserID=", "persistent MSUserName=",
                                      "persistent MSDeviceId=device-7",
                                      "persistent MSAppmetricaDeviceId="}));
  shipping->calls.clear();
  CoreGame::LogManager::GetLogger("Transport")->Warn("slow");
  // Events reach the shipping appender even without a configuration resource and before sender
  // options are given.
  EXPECT_EQ(shipping->capture->Messages(), (std::vector<std::string>{"{msg=slow}"}));
  rt.Runtime().Frame();
  EXPECT_TRUE(shipping->calls.empty());  // no sender options yet: nothing is sent
  int handedOver = 0;
  // The function runs during this call and receives the appender directly.
  KelvraLogManager::SetOptions([&](CoreGame::IKelvraLogAppender&) { ++handedOver; });
  EXPECT_EQ(handedOver, 1);
  KelvraLogManager::SetPersistentValue("MSUserName", "Chef");
  rt.Runtime().Frame();
  DestroyAll();
  // One update for the one frame after the options were set; the frame before them added none. The
  // flush comes from destroying the object.
  EXPECT_EQ(shipping->calls,
            (std::vector<std::string>{"persistent MSUserName=Chef", "update", "flush"}));
}

TEST_F(KelvraLogManagerTest, ShippingOffDoesNothingButMarkOptions) {
  KelvraLogManager& manager = Make("Logging/Missing", false);
  // Accepted without effect: a set-up exists, but it has no shipper to pass the value to.
  KelvraLogManager::SetPersistentValue("MSUserName", "Chef");
  bool applied = false;
  KelvraLogManager::SetOptions([&](CoreGame::IKelvraLogAppender&) { applied = true; });
  // The function is not called because there is no appender to give it, yet the options still
  // count as set.
  EXPECT_FALSE(applied);
  EXPECT_TRUE(manager.OptionsSetted());
  EXPECT_EQ(manager.KelvraLogAppender(), nullptr);
  rt.Runtime().Frame();
  DestroyAll();
  EXPECT_TRUE(shipping->calls.empty());
}

TEST_F(KelvraLogManagerTest, ASecondSetUpDestroysItsOwnObject) {
  KelvraLogManager& first = Make("Logging/Missing", true);
  // Drops what the first set-up recorded, so anything the second one did with the shipper would
  // show.
  shipping->calls.clear();
  auto& second = Make("Logging/Missing", true);
  // The second set-up is gone by the time Make returns, and the first stays the current instance.
  EXPECT_FALSE(second.IsAlive());
  EXPECT_FALSE(second.IsInited());
  EXPECT_EQ(KelvraLogManager::Instance(), &first);
  EXPECT_TRUE(shipping->calls.empty());
}

TEST_F(KelvraLogManagerTest, CallsBeforeTheSetUpExistsAreErrors) {
  // Both functions work through the current instance, which exists only after Make has added the
  // component.
  EXPECT_THROW(KelvraLogManager::SetPersistentValue("MSUserName", "x"),
               CoreGame::NullReferenceException);
  EXPECT_THROW(KelvraLogManager::SetOptions({}), CoreGame::NullReferenceException);
}

TEST_F(KelvraLogManagerTest, AConfigurationTheBackEndCannotReadStopsTheSetUp) {
  rt.WriteResource("Logging/Broken.xml", "<log4net><root>");
  KelvraLogManager& manager = Make("Logging/Broken", true);
  // Unlike a missing resource, which is passed over, an unreadable one stops the set-up. The
  // failure goes to the engine's error list and not out of Make, and the component remains the
  // current instance.
  EXPECT_FALSE(manager.IsInited());
  EXPECT_EQ(KelvraLogManager::Instance(), &manager);
  ASSERT_EQ(rt.Runtime().EngineErrors().size(), 1u);
  EXPECT_NE(rt.Runtime().EngineErrors()[0].find("The log configuration is not valid XML"),
            std::string::npos);
  // Shipping was requested, but the set-up stopped before any stored value was handed over.
  DestroyAll();
  EXPECT_TRUE(shipping->calls.empty());  // destruction did nothing
}

}  // namespace
