/*
 * Checks a notification schedule kept in a JSON file and the static facade through which callers
 * reach it. The service tests open several objects over one path, so a later object can know the
 * schedule solely from the file. The facade tests install a service with SetInstance and use a
 * stored flag that tells whether an earlier run initialised it. Delivery times are device-local
 * milliseconds, so the fixture fixes both the clock and the UTC offset.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/logging/CapturingAppender.h"
#include "engine/platform/Device.h"
#include "shell/storages/AppStorage.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/world/support/MemoryAppStorage.h"
#include "view/world/services/JsonLocalNotifications.h"
#include "view/world/services/LocalNotificationsManager.h"

namespace {

namespace fs = std::filesystem;
using CoreGame::JsonLocalNotifications;
using CoreGame::LocalNotification;
using KelvraLib::Impl::LocalNotificationsManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using WorldViewTest::MemoryAppStorage;

std::vector<int32_t> Ids(const JsonLocalNotifications& service) {
  std::vector<int32_t> ids;
  for (const LocalNotification& n : *service.Scheduled())
    ids.push_back(n.id);
  return ids;
}

class NotificationsTest : public ::testing::Test {
 protected:
  // 2026-03-10 12:00:00 UTC; the device is two hours ahead.
  static constexpr int64_t kNowMs = 1773144000000;
  static constexpr int64_t kLocalNowMs = kNowMs + 2 * 3600 * 1000;

  // The process id and the test name keep parallel runs out of each other's files.
  fs::path dir =
      fs::temp_directory_path() / ("local_notifications_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = dir / "schedule.json";
  CoreGameTest::CoreTestRuntime rt;
  CoreGame::ScopedLogCapture logs{"Kelvra.LocalNotificationsManager"};

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    rt.Clock().SetUtcNowMs(kNowMs);
    Engine::DeviceInfo device;
    device.utcOffsetMinutes = 120;
    Engine::Device::Configure(device);
    CoreGame::AppStorage::CreateStorage<MemoryAppStorage>();
  }
  void TearDown() override {
    // Test bodies install services that are their own locals, already destroyed by now, so the
    // pointer must not reach the next test.
    CoreGame::ILocalNotifications::SetInstance(nullptr);
    Engine::Device::Configure({});
    fs::remove_all(dir);
  }
  std::vector<std::string> Msgs() {
    std::vector<std::string> out;
    for (const auto& e : logs.Events())
      out.push_back(e.Msg());
    return out;
  }
};

TEST_F(NotificationsTest, TheScheduleKeepsOneEntryPerIdAndOutlivesTheRun) {
  {
    JsonLocalNotifications service(file);
    service.Initialize();
    service.Schedule({220, 5000, "title", "body", ""});
    service.Schedule({0, 7000, "daily", "tasks", ""});
    service.Schedule({220, 6000, "again", "later", ""});  // replaces
    service.Cancel(99);                                   // nothing
    // Scheduled as 220, then 0, the entries come back ordered by id.
    EXPECT_THAT(Ids(service), ElementsAre(0, 220));
  }
  JsonLocalNotifications later(file);
  // Initialize was called on the first object alone; here the flag comes from the file.
  EXPECT_TRUE(later.IsInitialized());
  ASSERT_THAT(Ids(later), ElementsAre(0, 220));
  EXPECT_EQ((*later.Scheduled())[1].deliveryLocalMs, 6000);
  EXPECT_EQ((*later.Scheduled())[1].title, "again");
  later.CancelAll();
  // The object that cancelled is still alive, so the empty schedule was written at once and not on
  // destruction.
  EXPECT_THAT(Ids(JsonLocalNotifications(file)), IsEmpty());
}

TEST_F(NotificationsTest, AScheduleThatCannotBeReadStartsEmpty) {
  for (const char* text : {"not json", "[]", R"({"initialized": 1, "notifications": []})",
                           R"({"initialized": true, "notifications": [{"id": "x"}]})"}) {
    SCOPED_TRACE(text);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service reads it.
    std::ofstream(file) << text;
    CoreGame::ScopedLogCapture fakeLogs{"JsonLocalNotifications"};
    JsonLocalNotifications service(file);
    // The last text does say true, yet its one bad entry discards the whole document, flag
    // included.
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_THAT(Ids(service), IsEmpty());
    EXPECT_EQ(fakeLogs.Events().size(), 1u);
  }
}

TEST_F(NotificationsTest, TheFacadeSchedulesOnlyFutureTimesOnAnInitialisedService) {
  JsonLocalNotifications service(file);
  CoreGame::ILocalNotifications::SetInstance(&service);
  // Fifteen seconds ahead is a valid time; the missing initialisation is what refuses it.
  LocalNotificationsManager::ScheduleNotification(std::chrono::seconds(15), 1, "early", "b", "");
  EXPECT_THAT(Ids(service), IsEmpty());
  ASSERT_EQ(logs.Events().size(), 1u);
  EXPECT_EQ(logs.Events()[0].level, CoreGame::Level::WARN);

  EXPECT_TRUE(LocalNotificationsManager::Initialize());
  EXPECT_THAT(MemoryAppStorage::Installed().writes, ElementsAre("LNotifCanInit=1"));
  LocalNotificationsManager::ScheduleNotification(std::chrono::seconds(15), 1,
                                                  "LocalNotification in 15 sec", "hey body", "");
  ASSERT_THAT(Ids(service), ElementsAre(1));
  // The delay is added to local time, not UTC: 1773144000000 + 7200000 + 15000 = 1773151215000.
  EXPECT_EQ((*service.Scheduled())[0].deliveryLocalMs, kLocalNowMs + 15000);

  // A time equal to now already counts as past; 12:00 UTC is logged as 14:00 local.
  LocalNotificationsManager::ScheduleNotificationAt(kLocalNowMs, 2, "Late", "b", "");
  EXPECT_THAT(Ids(service), ElementsAre(1));
  EXPECT_EQ(Msgs().back(),
            "ScheduleNotification: Notification-\"Late\" deliveryTime \"2026-03-10 14:00:00\" in "
            "the past. Not scheduled.");
  LocalNotificationsManager::CancelNotification(1);
  EXPECT_THAT(Ids(service), IsEmpty());
}

TEST_F(NotificationsTest, ARunAfterOneThatInitialisedStartsTheServiceAtFirstUse) {
  CoreGame::AppStorage::Add("LNotifCanInit", true);
  JsonLocalNotifications service(file);
  CoreGame::ILocalNotifications::SetInstance(&service);
  // With the stored flag set, the query itself starts the service.
  EXPECT_TRUE(LocalNotificationsManager::IsInitialized());
  // A separate file and a cleared flag leave the second service nothing that would start it.
  JsonLocalNotifications other(dir / "other.json");
  CoreGame::AppStorage::Add("LNotifCanInit", false);
  CoreGame::ILocalNotifications::SetInstance(&other);
  EXPECT_FALSE(LocalNotificationsManager::IsInitialized());
}

}  // namespace
