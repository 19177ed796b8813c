/*
 * Checks how the switch for local notifications, its stored preference and the notification
 * service act on each other, and what is planned as a result. Turning the switch on initialises
 * the service; its initialised event, or the fact that it was started earlier, turns the manager
 * on and starts the planning. Turning it off cancels the plan and stores 0, which later
 * initialisations respect. The fixture puts its service, analytics, preferences and device into
 * process-wide slots, so SetUp fills them before a manager is created and TearDown empties them
 * again. The reminder's time calculation is tested apart, on a runtime of its own.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "core/timing/TimeData.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "model/state/GameModelsRoot.h"
#include "shell/analytics/FolvanoAnalytics.h"
#include "shell/storages/AppStorage.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/core/support/SeamSlotChecks.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/shell/support/RecordingAnalytics.h"
#include "tests/view/world/support/MemoryAppStorage.h"
#include "view/world/services/ClientNotificationsManager.h"
#include "view/world/services/JsonLocalNotifications.h"

namespace {

namespace fs = std::filesystem;
using Client::View::Notifications::ClientNotificationsManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The timer notifications alone: the daily reminder needs a model.
class TimerOnlyManager : public ClientNotificationsManager {
 protected:
  void StartShedulers() override { RegisterTimerNotifications(); }
};

class ClientNotificationsTest : public ::testing::Test {
 protected:
  // The process id and the test's name make the directory unique, so tests that run in parallel
  // processes do not share stored files.
  fs::path dir =
      fs::temp_directory_path() / ("client_notifications_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  CoreGameTest::CoreTestRuntime rt;
  ModelTest::FakeLobby lobby;
  ShellTest::RecordingAnalytics analytics;
  CoreGame::JsonLocalNotifications service;
  CoreGame::ScopedLogCapture logs{"ClientNotificationsManager"};

  void SetUp() override {
    fs::remove_all(dir);
    Engine::ApplicationInfo info;
    info.persistentDataPath = dir;
    Engine::Application::Configure(info);
    // The shared preferences are dropped after the data path is set, so no value from an earlier
    // test is still held in memory.
    Engine::Prefs::ResetShared();
    Engine::DeviceInfo device;
    // With no offset, local time equals UTC, and expected delivery times can be worked out from
    // the fixed clock alone.
    device.utcOffsetMinutes = 0;
    Engine::Device::Configure(device);
    rt.Clock().SetUtcNowMs(ModelTest::kNowMs);
    CoreGame::AppStorage::CreateStorage<WorldViewTest::MemoryAppStorage>();
    CoreGame::FolvanoAnalytics::SetManager(&analytics);
    CoreGame::ILocalNotifications::SetInstance(&service);
    ModelTest::ModelConfigs configs = ModelTest::ModelConfigs::Minimal();
    auto* settings = configs.global.mutable_localnotificationsettings();
    settings->set_basetitle("base_title");
    // Each weekday gets the same window, and its start equals its end. Delivery is therefore
    // exactly at 36000 s, 10:00, whichever day the offset leads to.
    for (uint32_t weekDay = 1; weekDay <= 7; ++weekDay) {
      auto* day = settings->add_weeknotifications();
      day->set_weekday(weekDay);
      day->set_starttime(36000);  // 10:00
      day->set_endtime(36000);
    }
    // A timer notification's id is 220 plus its day offset, and ids have to stay within 220 to
    // 229. Offset 1 gives 221 and is planned, 12 would give 232, and 2 gives a valid 222 but has
    // no phrase.
    Message(*settings, 1, {"phrase_a"});
    Message(*settings, 12, {"phrase_b"});  // would be id 232
    Message(*settings, 2, {});             // no phrase
    configs.AddTaskGroup("DailyTask");
    ModelTest::LoadConfigs(configs);
  }
  void TearDown() override {
    GameModels::GameModelsRoot::DestroyInstance();
    // The service and the analytics are members of the fixture and die with it, so the global
    // pointers to them are cleared while both still exist.
    CoreGame::ILocalNotifications::SetInstance(nullptr);
    CoreGame::FolvanoAnalytics::SetManager(nullptr);
    Engine::Prefs::ResetShared();
    Engine::Application::Configure({});
    Engine::Device::Configure({});
    fs::remove_all(dir);
  }
  static void Message(config_game::LocalNotificationSettings& s,
                      uint32_t dayOffset,
                      std::vector<std::string> phrases) {
    auto* m = s.add_notificationmessages();
    m->set_dayoffset(dayOffset);
    for (auto& p : phrases)
      m->add_notificationphrases(p);
  }
  // The scene owns the manager. The reference is valid until its object is destroyed.
  TimerOnlyManager& Manager() {
    auto& manager =
        rt.Scenes().ActiveScene().CreateObject("Notifications").AddComponent<TimerOnlyManager>();
    CoreGame::BaseUtils::TryInitialize(manager);
    return manager;
  }
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const auto& n : *service.Scheduled())
      ids.push_back(n.id);
    return ids;
  }
};

TEST_F(ClientNotificationsTest, AnInitialisationTurnsTheSwitchOnOnlyIfThePlayerDidNotTurnItOff) {
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored
    bool on;
  };
  const Case cases[] = {
      {"never chosen: on", -1, true},
      {"turned off by the player: stays off", 0, false},
      {"turned on: on", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preferences are shared by the cases, and a manager that turns on stores its choice, so
    // each case starts from an empty store.
    Engine::Prefs::Shared().DeleteAll();
    if (c.stored >= 0)
      Engine::Prefs::Shared().SetInt("cSettings_ClientNotificationsEnabled", c.stored);
    analytics.calls.clear();
    TimerOnlyManager& manager = Manager();
    service.Initialize();  // as the lobby does at start-up
    EXPECT_EQ(manager.IsEnabled().Value(), c.on);
    // The default of -1 tells a missing value from a stored 0. In the first case nothing was
    // stored, and afterwards 1 is: the automatic choice is written down. A stored 0 stays 0.
    EXPECT_EQ(Engine::Prefs::Shared().GetInt("cSettings_ClientNotificationsEnabled", -1),
              c.stored < 0 && !c.on ? -1 : (c.on ? 1 : 0));
    // The manager is removed before the next case, so that the next initialisation is heard by one
    // manager alone.
    rt.Scenes().Destroy(manager.GetSceneObject());
    rt.Frame();
  }
}

TEST_F(ClientNotificationsTest, AServiceStartedBeforeTheManagerPreparedCountsAsAReport) {
  struct Case {
    const char* name;
    int stored;  // -1: nothing stored
    bool on;
  };
  const Case cases[] = {
      {"never chosen: on", -1, true},
      {"turned off by the player: stays off", 0, false},
      {"turned on: on", 1, true},
  };
  // Called once, before any manager exists, and not repeated in the loop. A manager therefore
  // cannot hear the event and has to find out while it prepares that the service is already
  // running.
  service.Initialize();  // the lobby, before the main part's components prepare
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Prefs::Shared().DeleteAll();
    if (c.stored >= 0)
      Engine::Prefs::Shared().SetInt("cSettings_ClientNotificationsEnabled", c.stored);
    TimerOnlyManager& manager = Manager();
    EXPECT_EQ(manager.IsEnabled().Value(), c.on);
    EXPECT_EQ(manager.IsShedulersStarted(), c.on);
    rt.Scenes().Destroy(manager.GetSceneObject());
    rt.Frame();
  }
}

TEST_F(ClientNotificationsTest, TurningOffCancelsEverythingAndTurningOnAgainWorks) {
  TimerOnlyManager& manager = Manager();
  manager.SetEnable(true);
  ASSERT_TRUE(manager.IsEnabled().Value());
  EXPECT_THAT(Ids(), ElementsAre(221));
  manager.SetEnable(false);
  EXPECT_FALSE(manager.IsEnabled().Value());
  EXPECT_THAT(Ids(), IsEmpty());
  // Turning off writes 0, which is what separates a player's refusal from a choice never made.
  EXPECT_EQ(Engine::Prefs::Shared().GetInt("cSettings_ClientNotificationsEnabled", -1), 0);
  // The event reaches the manager, but the stored 0 keeps the switch off and nothing is reported
  // to analytics.
  service.Initialize();
  EXPECT_FALSE(manager.IsEnabled().Value()) << "someone else's initialisation";
  manager.SetEnable(true);
  EXPECT_TRUE(manager.IsEnabled().Value()) << "the initialised event is still heard";
  // The three calls are on, off and on again; the initialisation in between adds none. The
  // assertion also guards the indexed reads below.
  ASSERT_EQ(analytics.calls.size(), 3u);
  EXPECT_THAT(analytics.calls[0], HasSubstr("local_notifications_on"));
  EXPECT_THAT(analytics.calls[1], HasSubstr("local_notifications_off"));
}

TEST_F(ClientNotificationsTest, TimerMessagesOutsideTheIdRangeOrWithoutPhrasesAreNotScheduled) {
  TimerOnlyManager& manager = Manager();
  manager.SetEnable(true);
  // An assertion and not an expectation, because the first entry is read by index further down.
  ASSERT_THAT(Ids(), ElementsAre(221));
  // Tomorrow at 10:00 local (the device is on UTC here).
  const int64_t midnight = ModelTest::kNowMs - ModelTest::kNowMs % 86400000;
  EXPECT_EQ((*service.Scheduled())[0].deliveryLocalMs, midnight + 86400000 + 36000000);
  std::vector<std::string> msgs;
  for (const auto& e : logs.Events())
    msgs.push_back(e.Msg());
  // The entries follow the order of the messages in the settings: offset 12 is refused before
  // offset 2 is skipped.
  EXPECT_THAT(msgs, ElementsAre("Timer notification with day offset 12 refused: its id would "
                                "leave 220-229.",
                                "Timer notification 222 has no phrases; skipped."));
}

TEST_F(ClientNotificationsTest, ASwitchStoredOnAtAColdStartWaitsForTheModelAndAnswersTheSeam) {
  Engine::Prefs::Shared().SetInt("cSettings_ClientNotificationsEnabled", 1);
  // The full manager and not the timer-only one, so the daily reminder, which needs the model,
  // takes part as well.
  auto& manager = rt.Scenes()
                      .ActiveScene()
                      .CreateObject("Notifications")
                      .AddComponent<ClientNotificationsManager>();
  // The slot is filled as soon as the component is added, before it is initialised.
  EXPECT_EQ(CoreGame::IClientNotificationsManager::Instance(), &manager);
  // No model and no main part yet: switched on, nothing planned, no error.
  ASSERT_NO_THROW(CoreGame::BaseUtils::TryInitialize(manager));
  EXPECT_TRUE(manager.IsEnabled().Value());
  EXPECT_TRUE(manager.IsShedulersStarted());
  EXPECT_THAT(Ids(), IsEmpty());
  GameModels::GameModelsRoot::CreateInstance();
  // The model is created first, because this event is what makes the manager, already switched on,
  // do the planning it put off.
  CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
  EXPECT_THAT(Ids(), ElementsAre(221));
  // Each refused message is logged once. Had the first start already gone through the settings,
  // the two entries would appear twice.
  EXPECT_THAT(logs.Events(), ::testing::SizeIs(2)) << "only the two refused messages";
  rt.Scenes().Destroy(manager.GetSceneObject());
  // The slot is checked after a frame, once the destroyed manager is really gone.
  rt.Frame();
  EXPECT_EQ(CoreGame::IClientNotificationsManager::Instance(), nullptr);
}

// Another switch in the settings screen's seam.
class FixedSwitch final : public CoreGame::IClientNotificationsManager {
 public:
  CoreGame::IEventedProperty<Engine::Object, bool>& IsEnabled() override { return enabled; }
  void SetEnable(bool) override {}
  CoreGame::EventedProperty<Engine::Object, bool> enabled{false};
};

TEST_F(ClientNotificationsTest, SitsInTheSeamsSlotOnly) {
  auto& manager = rt.Scenes()
                      .ActiveScene()
                      .CreateObject("Notifications")
                      .AddComponent<ClientNotificationsManager>();
  // The check gets a way to make a rival switch and a way to remove the manager. The removal is
  // immediate here, so it does not depend on a later frame.
  CoreGameTest::ExpectSitsInTheSeamsSlotOnly<ClientNotificationsManager,
                                             CoreGame::IClientNotificationsManager>(
      manager, [] { return std::make_unique<FixedSwitch>(); },
      [this, &manager] { rt.Scenes().DestroyImmediate(manager.GetSceneObject()); });
}

TEST(ClientNotificationsReminderTest, TheReminderIsComparedWithServerTimeReadAsLocalTime) {
  CoreGameTest::CoreTestRuntime rt;
  // 2026-03-10 12:00:00 UTC; the device is three hours ahead.
  constexpr int64_t kNowMs = 1773144000000;
  // The same moment in seconds: the reminder's time is passed in seconds, and the result comes
  // back in milliseconds.
  constexpr uint32_t kNow = 1773144000;
  rt.Clock().SetUtcNowMs(kNowMs);
  // The server's clock is set to the same instant as the runtime's, so the device's offset is the
  // one difference between the times compared.
  CoreGame::TimeData::UpdateServerTime(kNowMs);
  Engine::DeviceInfo device;
  device.utcOffsetMinutes = 180;
  Engine::Device::Configure(device);
  // Noon UTC is 15:00 on this device. The later spawn, 12 h 30 min ahead, falls at 00:30 UTC on
  // the next day, which is 03:30 local. Its expected value is built from midnight UTC of the
  // current day: one day more and then 7 hours.
  const int64_t localNow = kNowMs + 3 * 3600000;
  // Ten minutes ahead is not moved: local time is compared with the server's
  // clock without the offset, so it reads as three hours ahead.
  EXPECT_EQ(ClientNotificationsManager::ReminderTime(kNow + 600), localNow + 600000);
  // A spawn at 03:30 local moves to 07:00 of that day.
  EXPECT_EQ(ClientNotificationsManager::ReminderTime(kNow + 12 * 3600 + 1800),
            kNowMs - 12 * 3600000 + 86400000 + 7 * 3600000);
  // Without an offset the spawn is really read as ten minutes ahead. 600000 ms is less than the
  // 900000 ms minimum, so the result is raised to that minimum.
  device.utcOffsetMinutes = 0;
  Engine::Device::Configure(device);
  // On UTC the same spawn is moved to fifteen minutes from now.
  EXPECT_EQ(ClientNotificationsManager::ReminderTime(kNow + 600), kNowMs + 900000);
  // The device settings are process-wide and no fixture resets them here, so the offset would
  // otherwise stay in force for later tests.
  Engine::Device::Configure({});
}

}  // namespace
