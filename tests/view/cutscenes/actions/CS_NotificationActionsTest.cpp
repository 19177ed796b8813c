// Local notifications from a cutscene (the delay of the settings, a time
// not in the future, cancelling), and a text replaced on the first label.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "core/logging/CapturingAppender.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/world/services/ILocalNotifications.h"
#include "view/world/services/LocalNotificationsManager.h"

namespace CutsceneTest {
namespace {

// An initialised service that keeps what it is given.
class RecordingNotifications final : public CoreGame::ILocalNotifications {
 public:
  // Ready from the start, so a caller need not wait for InitializedEvent, which this class never
  // raises.
  bool IsInitialized() const override { return true; }
  void Initialize() override {}
  CoreGame::IWeakEventArgs0& InitializedEvent() override { return initialized; }
  // Stores a copy, so a test can examine the notification after the action that made it has gone.
  void Schedule(const CoreGame::LocalNotification& n) override { scheduled.push_back(n); }
  // Only notes the id. An entry in `scheduled` stays there, so the two lists can be checked
  // independently.
  void Cancel(int32_t id) override { cancelled.push_back(id); }
  void CancelAll() override {}
  const std::vector<CoreGame::LocalNotification>* Scheduled() const override { return &scheduled; }

  std::vector<CoreGame::LocalNotification> scheduled;
  std::vector<int32_t> cancelled;
  CoreGame::WeakEventArgs0 initialized;
};

// The fixture puts its recorder in the place of the global notification service for the length of
// one test. The actions reach it through that instance, and the tests then read what it recorded.
// The instance is a plain pointer to a member: `service` is constructed before the constructor's
// body installs it and destroyed after the destructor's body has cleared it, so the pointer does
// not outlast the object.
class CS_NotificationActionsTest : public ActionStageFixture {
 protected:
  CS_NotificationActionsTest() { CoreGame::ILocalNotifications::SetInstance(&service); }
  ~CS_NotificationActionsTest() override { CoreGame::ILocalNotifications::SetInstance(nullptr); }
  RecordingNotifications service;
};

TEST_F(CS_NotificationActionsTest, ANotificationIsScheduledAfterTheWholeDelayAndANowOneIsNot) {
  struct Case {
    const char* stage;
    const char* members;
    int id;
    // The expected delay is the sum of the members given: one day and 30 s is 86,430 s, or
    // 86,430,000 ms; two hours and five minutes is 7,500 s, or 7,500,000 ms.
    int64_t delayMs;  // -1: not scheduled
  } const cases[] = {
      {"days", R"("addDays": { "value": 1 }, "addSeconds": { "value": 30 })", 7,
       (24 * 3600 + 30) * 1000LL},
      {"hours", R"("addHours": { "value": 2 }, "addMinutes": { "value": 5 })", 8,
       (2 * 3600 + 5 * 60) * 1000LL},
      {"now", "", 9, -1},
  };
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    // The "now" stage has no delay members, so the comma before them is added only when there are
    // some; otherwise the JSON would not parse. NoteState adds the state "Done", whose visit Noted
    // reports later.
    Stage(
        c.stage, "",
        std::string(
            R"({ "name": "Notify", "actions": [ { "$type": "Cutscenes.CS_SetupLocalNotification, Fsm",
              "notificationId": { "value": )") +
            std::to_string(c.id) + " }" + (c.members[0] != '\0' ? ", " : "") + c.members + R"(
              } ], "transitions": [ { "event": "FINISHED", "to": "Done" } ] }, )" +
            NoteState("Done"));
    stages.push_back(c.stage);
  }
  // Opened before the run, since the message about the skipped notification is logged during it.
  CoreGame::ScopedLogCapture logs("Kelvra.LocalNotificationsManager");
  // Taken before the run and on the manager's local clock, the same scale as deliveryLocalMs.
  // Scheduling can only happen later, so the difference is never below the delay.
  const int64_t before = KelvraLib::Impl::LocalNotificationsManager::LocalNowMs();
  Run(stages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_TRUE(Noted(c.stage, "Done")) << "finishes whether or not it scheduled";
    const CoreGame::LocalNotification* found = nullptr;
    for (const auto& n : service.scheduled)
      if (n.id == c.id)
        found = &n;
    if (c.delayMs < 0) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    // The frames of the run advance the clock a little.
    EXPECT_GE(found->deliveryLocalMs - before, c.delayMs);
    // One second of slack covers the frames run, yet is narrow enough to catch a dropped part such
    // as the 30 s of the "days" stage.
    EXPECT_LT(found->deliveryLocalMs - before, c.delayMs + 1000);
  }
  const auto messages = logs.Messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
    return m.find("Not scheduled.") != std::string::npos;
  })) << ::testing::PrintToString(messages);
}

// The reminder of a wait comes after the whole wait from now, also when
// the wait began earlier and less of it is left.
TEST_F(CS_NotificationActionsTest, AWaitReminderComesAfterTheWholeWaitTime) {
  // One hour in milliseconds.
  constexpr int64_t kWaitMs = 3'600'000;
  const int64_t now = rt.Clock().UtcNowMs();
  struct Case {
    const char* stage;
    int id;
    int64_t start;  // 0: not begun
    int64_t end;
  } const cases[] = {
      {"fresh", 21, 0, kWaitMs},
      {"begun", 22, now - 600'000, now - 600'000 + kWaitMs},
  };
  for (const Case& c : cases)
    Stage(c.stage, "",
          std::string(R"({ "name": "Notify", "actions": [
              { "$type": "Cutscenes.CS_SetupLocalNotificationForWait, Fsm",
                "notificationId": { "value": )") +
              std::to_string(c.id) + R"( } } ],
              "transitions": [ { "event": "FINISHED", "to": "Done" } ] }, )" +
              NoteState("Done"));
  // The steps are taken one by one here, because the wait subtasks must be in the data before the
  // stages are prepared and their actions look for them.
  Start();
  uint32_t task = 1;
  for (const Case& c : cases) {
    // Each task carries its stage's name, which ties the wait to the machine that has to find it.
    // The start and end of the wait travel in the two entry counts.
    pdata::SubTaskProgressEntry& wait = *Task(task++, c.stage).add_subtasks();
    wait.set_tasktype(pdata::SubTaskTypeWait);
    wait.set_startentrycount(c.start);
    wait.set_entrycount(c.end);
  }
  const int64_t before = KelvraLib::Impl::LocalNotificationsManager::LocalNowMs();
  Update();
  manager->Prepare();
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_TRUE(Noted(c.stage, "Done"));
    const auto found = std::find_if(service.scheduled.begin(), service.scheduled.end(),
                                    [&](const auto& n) { return n.id == c.id; });
    ASSERT_NE(found, service.scheduled.end());
    EXPECT_GE(found->deliveryLocalMs - before, kWaitMs);
    EXPECT_LT(found->deliveryLocalMs - before, kWaitMs + 1000);
  }
}

TEST_F(CS_NotificationActionsTest, CancellingNamesTheNotification) {
  Stage("cancel", "",
        R"({ "name": "Cancel", "actions": [ { "$type": "Cutscenes.CS_CancelLocalNotification, Fsm",
            "notificationId": { "value": 12 } } ] })");
  Run({"cancel"});
  // Comparing the whole list also rules out a second cancellation or one for another id.
  EXPECT_EQ(service.cancelled, (std::vector<int32_t>{12}));
}

TEST_F(CS_NotificationActionsTest, AChangedTextGoesToTheFirstLabelOnly) {
  // The action is given the parent and has to find the label itself. Two labels under it show
  // which one it picks and that it stops there.
  Engine::SceneObject& ui = Tagged("ui", "Tag_ui");
  auto& first =
      ui.CreateChild("first", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
  auto& second =
      ui.CreateChild("second", Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
  first.SetText("a");
  second.SetText("b");
  // "Find" must run first: it stores the tagged object in Ui, and its FINISHED leads to "Change",
  // which reads that variable.
  Stage("text", R"("Ui": { "$type": "Fsm.Object, Fsm" })",
        R"({ "name": "Find", "actions": [ { "$type": "Cutscenes.CS_FindSceneObject, Fsm",
            "gameTag": { "value": "Tag_ui" }, "resultObject": { "var": "Ui" } } ],
            "transitions": [ { "event": "FINISHED", "to": "Change" } ] },
          { "name": "Change", "actions": [ { "$type": "Cutscenes.CS_ChangeText, Fsm",
            "uiObject": { "var": "Ui" }, "textKey": { "value": "no_such_key" } } ] })");
  Run({"text"});
  // The key has no known text, so only the fact of a change is checked, not the wording that
  // replaces "a".
  EXPECT_NE(first.Text(), "a");
  EXPECT_EQ(second.Text(), "b");
}

}  // namespace
}  // namespace CutsceneTest
