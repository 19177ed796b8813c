// The welcome, narrative-wait and local missions screens and the event
// details, each on the shipped template (or a part made in code) over a
// model read from a document.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/logging/CapturingAppender.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/tasks/UI_LocalMissionPoint.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/ui/tasks/UI_WelcomeScreen_Frame.h"

namespace {

using CookingTest::Journal;

// A revenue task of `gold` hundredths with its empty sub-task (or none).
pdata::TaskProgressEntry& Revenue(pdata::PDataGameBase& doc,
                                  uint32_t id,
                                  uint32_t gold,
                                  bool withEmpty = true) {
  // The amount is in hundredths, so 150 stands for 1.50 gold. The task is added straight to the
  // document, accepted and not completed, and the returned reference lets a test change it
  // further.
  pdata::TaskProgressEntry& task = ModelTest::AddTask(*doc.mutable_passiverevenuetasksprogress(),
                                                      "PassiveRevenue", "CashRegister", id);
  task.set_isaccepted(true);
  // The empty sub-task is what a collect request completes. Without it the task still carries its
  // reward but has nothing to complete.
  if (withEmpty)
    task.add_subtasks()->set_tasktype(pdata::SubTaskTypeEmpty);
  auto* reward = task.mutable_reward()->add_tokens();
  reward->set_tokentypeid("gold");
  reward->set_count(gold);
  return task;
}

class TaskScreensTest : public CookingTest::CookingFixture {
 protected:
  TaskScreensTest() {
    configs.AddTaskGroup("PassiveRevenue", {"CashRegister"});
    Token("event_score", config_game::TokenGroupID_Sys);
    View("xp");
  }

  // The revenue tasks' completion requests queued so far, by sub-task.
  std::vector<uint32_t> CompletedSubTasks() {
    // This drains the request queue: requests of other types are popped and dropped, and a second
    // call sees only what was queued since. The ids are the tasks' own, read from the request's
    // base, in the order they were sent.
    std::vector<uint32_t> ids;
    while (auto request = PopRequest()) {
      if (const auto* complete = As<tavrel::CompleteSubTaskRequest>(request)) {
        EXPECT_FALSE(complete->force());
        ids.push_back(complete->base().taskinvid());
      }
    }
    return ids;
  }

  // Being a member, the capture is in place before the test body runs, so messages logged during
  // Start() are collected as well.
  CoreGame::ScopedLogCapture capture;
};

TEST_F(TaskScreensTest, WelcomeSumsTheOpenRevenueAndCollectsEachTaskOnce) {
  Revenue(doc, 1, 150);
  Revenue(doc, 2, 250);
  pdata::TaskProgressEntry& done = Revenue(doc, 3, 1000);
  done.set_iscompleted(true);
  // Another token of a revenue task is not gold.
  auto* xp = Revenue(doc, 4, 0).mutable_reward()->add_tokens();
  // Task 4 holds 0 gold and 70 xp. It adds nothing to the sum, yet it is open and has an empty
  // sub-task, so it is still collected.
  xp->set_tokentypeid("xp");
  xp->set_count(70);
  Start();
  auto& frame =
      Instantiate<CoreGame::UI_WelcomeScreen_Frame>("Prefabs/UI/Screens/UI_Screen_Welcome");
  (void)frame;
  auto& screen =
      Instantiate<CoreGame::UI_WelcomeScreen>("Prefabs/UI/Screens/Content/UI_WelcomeScreen");
  const auto sum = screen.CalculateGoldAmountSum();
  // 150 + 250 = 400. The 1000 of the completed task 3 and the 70 xp of task 4 stay out. The count
  // is kept in hundredths, and the UI text turns 400 into "4".
  EXPECT_EQ(sum->StaticData().count(), 400u);
  EXPECT_EQ(sum->GetUiCount(), "4");

  // The journal's length is taken just before the click so that only entries made by the click are
  // compared, not those from building the screen.
  const size_t from = ui->journal.size();
  screen.OnSkipClick();
  EXPECT_EQ(CompletedSubTasks(), (std::vector<uint32_t>{1, 2, 4}));
  EXPECT_EQ(UiSince(from), (Journal{"show screen 0"}));
}

// Revenue that comes while the screen is up reaches it, and one collected
// elsewhere leaves it: the button collects what the screen shows.
TEST_F(TaskScreensTest, WelcomeFollowsTheRevenueAsItComesAndCollectsWhatItShows) {
  Localization::LocalizationPackage package;
  // The current package is a pointer to this local object, so it is reset at the end of the test,
  // before the package goes out of scope.
  Localization::LocalizationPackage::SetCurrent(&package);
  package.GlobalSources()[0]->ImportCSV(
      "Key,Type,Desc,English [en]\n"
      "passive_revenue_screen_revenue_desc,Text,,holds {0}\n");
  Kelvra::Game::LocalizationManager::Init("en");
  Revenue(doc, 1, 150);
  Start();
  auto& screen =
      Instantiate<CoreGame::UI_WelcomeScreen>("Prefabs/UI/Screens/Content/UI_WelcomeScreen");
  // The label is read anew at each call, so the same lambda serves before and after every update.
  const auto shown = [&] { return screen.revenueDescription.Get()->Text(); };
  EXPECT_EQ(shown(), "holds 1.50");

  Revenue(doc, 2, 250);
  // This task is completed from the start, so it must change neither the text nor the requests:
  // the sum is 150 + 250 = 400, shown as "4" without decimals.
  Revenue(doc, 3, 100).set_iscompleted(true);
  Update();
  EXPECT_EQ(shown(), "holds 4");

  // Task 1 goes (collected elsewhere); the screen shows task 2 alone again.
  doc.mutable_passiverevenuetasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks()
      ->DeleteSubrange(0, 1);
  // Only the 250 of task 2 is left open, shown as "2.50". A whole amount drops its decimals, a
  // fractional one keeps two digits.
  Update();
  EXPECT_EQ(shown(), "holds 2.50");
  screen.OnSkipClick();
  EXPECT_EQ(CompletedSubTasks(), (std::vector<uint32_t>{2}));
  Localization::LocalizationPackage::SetCurrent(nullptr);
}

TEST_F(TaskScreensTest, WelcomeSkipsARevenueTaskWithoutAnEmptySubTaskAndNamesIt) {
  Revenue(doc, 1, 150);
  // Task 7 sits between two good ones, so the test also proves that the collecting loop goes on
  // after it instead of stopping there.
  Revenue(doc, 7, 250, false);
  Revenue(doc, 2, 250);
  Start();
  auto& screen =
      Instantiate<CoreGame::UI_WelcomeScreen>("Prefabs/UI/Screens/Content/UI_WelcomeScreen");
  const size_t from = ui->journal.size();
  screen.OnSkipClick();
  EXPECT_EQ(CompletedSubTasks(), (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(UiSince(from), (Journal{"show screen 0"}));
  bool named = false;
  // The blank after the 7 belongs to the search text: without it a message about task 70 would
  // match as well.
  for (const auto& e : capture.EventsOf("UI_WelcomeScreen"))
    named = named || e.Msg().find("Revenue task 7 ") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST_F(TaskScreensTest, EventDetailsFillTheBarByTheScoreAndPlaceTheMarkers) {
  config_game::EventType& event = configs.AddEvent("fest");
  // The first stage has no condition and is the starting point. The three after it, needing 100,
  // 300 and 600, each take a third of the bar.
  event.add_stagetypes();
  for (uint32_t threshold : {100u, 300u, 600u}) {
    auto* token = event.add_stagetypes()->mutable_requiredcondition()->add_tokens();
    token->set_tokentypeid("event_score");
    token->set_count(threshold);
  }
  // A second event whose middle stage has no token.
  config_game::EventType& broken = configs.AddEvent("quiet");
  broken.add_stagetypes();
  for (uint32_t threshold : {100u, 0u, 600u}) {
    auto* required = broken.add_stagetypes()->mutable_requiredcondition();
    // A threshold of 0 only marks the stage that gets no token at all. Its required condition is
    // still created, but stays empty.
    if (threshold != 0) {
      auto* token = required->add_tokens();
      token->set_tokentypeid("event_score");
      token->set_count(threshold);
    }
  }
  ModelTest::SetToken(doc, "event_score", 200);
  pdata::ActiveEvent& active = *doc.mutable_eventsprogress()->add_activeevents();
  active.set_eventtypeid("fest");
  active.set_starttime(1767225600);   // 2026-01-01
  // Both times are midnight UTC in seconds and lie 604800 seconds, or seven days, apart. The days
  // 1 and 8 expected below hold for a UTC reading; a zone west of it would show the day before.
  active.set_finishtime(1767830400);  // 2026-01-08
  active.set_isactive(true);
  Start();
  auto& screen = Instantiate<CoreGame::UI_EventDetailsScreen>(
      "Prefabs/UI/Screens/Content/UI_EventDetailsScreen");
  GameModels::BM_Event* model = Root().Events().AllEvents().Elements().at("fest").get();
  ASSERT_NE(model, nullptr);
  screen.MountData(*model);

  CoreGame::UI_EventStagesInfo& stages = *screen.stagesInfo.Get();
  // The expected 4/9 equals (1 + (200 - 100) / 300) / 3: the first third is full, and the 100
  // points left over are measured against the second stage's own 300. Measuring them against the
  // gap from 100 to 300 would give 1/2 instead.
  EXPECT_NEAR(stages.progress.Get()->FillAmount(), 4.0f / 9.0f, 1e-5f);
  EXPECT_EQ(stages.score.Get()->Text(), "200");
  EXPECT_EQ(screen.dateFrom.Get()->day.Get()->Text(), "1");
  EXPECT_EQ(screen.dateTo.Get()->day.Get()->Text(), "8");
  EXPECT_EQ(screen.dateTo.Get()->month.Get()->Text(), "1");
  const float width = stages.progress.Get()->GetSceneObject().GetRectTransform()->GetRect().width;
  // With a width of zero every expected position below would be zero too, and the checks would
  // prove nothing about the placement.
  ASSERT_GT(width, 0.0f);
  // Three markers at 1/3, 2/3 and the end (right-aligned), the fourth off;
  // two separators at 1/3 and 2/3, the third off.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Engine::SceneObject& marker = stages.rewards[static_cast<size_t>(i)]->GetSceneObject();
    EXPECT_EQ(marker.ActiveSelf(), i < 3);
    if (i < 3) {
      EXPECT_NEAR(marker.GetRectTransform()->AnchoredPosition().x,
                  width * static_cast<float>(i + 1) / 3.0f, 1e-3f);
      // A pivot of 1 puts the marker's right edge on its position, so the last one ends flush with
      // the bar. The others are centred on their thirds.
      EXPECT_EQ(marker.GetRectTransform()->Pivot().x, i == 2 ? 1.0f : 0.5f);
    }
  }
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    Engine::RectTransform& line = *stages.separations[static_cast<size_t>(j)];
    // There is one separator fewer than there are markers, since the end of the bar needs none.
    EXPECT_EQ(line.GetSceneObject().ActiveSelf(), j < 2);
    if (j < 2) {
      EXPECT_NEAR(line.AnchoredPosition().x, width * static_cast<float>(j + 1) / 3.0f, 1e-3f);
    }
  }

  // A stage with no token stops the fill there and is named.
  capture.Appender().Clear();
  stages.MountData(*Root().Events().AllEvents().Elements().at("quiet"));
  // The same score of 200 passes the first stage of 100, and the fill then stays at exactly one
  // third, because the next stage has no amount to measure against.
  EXPECT_NEAR(stages.progress.Get()->FillAmount(), 1.0f / 3.0f, 1e-5f);
  bool named = false;
  for (const auto& e : capture.EventsOf("UI_EventStagesInfo"))
    named = named || e.Msg().find("Event 'quiet' stage 2 ") == 0;
  EXPECT_TRUE(named);
}

// A narrative task with one wait of 10 minutes.
pdata::TaskProgressEntry& NarrativeWait(pdata::PDataGameBase& doc, uint32_t id, bool started) {
  pdata::TaskProgressEntry& task =
      ModelTest::AddTask(*doc.mutable_narrativetasksprogress(), "Narrative", "Regular", id);
  task.set_isaccepted(true);
  pdata::SubTaskProgressEntry& wait = *task.add_subtasks();
  wait.set_tasktype(pdata::SubTaskTypeWait);
  // The entry count has two meanings. Before the start it is a length, 600000 ms for ten minutes;
  // once started it is the end time in milliseconds, and the start count holds the moment the wait
  // began.
  if (started) {
    wait.set_startentrycount(ModelTest::kNowMs);
    wait.set_entrycount(ModelTest::kNowMs + 600'000);
  } else {
    wait.set_entrycount(600'000);
  }
  auto* price = wait.mutable_subtaskskipprice()->add_tokens();
  price->set_tokentypeid("gems");
  price->set_count(2);
  return task;
}

TEST_F(TaskScreensTest, NarrativeWaitKeepsItsTextUntilTheWaitStartsThenCountsDown) {
  NarrativeWait(doc, 5, false);
  Start();
  auto& screen = Instantiate<CoreGame::UI_NarrativeWaitTaskDetailsScreen>(
      "Prefabs/UI/Screens/Content/UI_NarrativeWaitTaskDetailsScreen");
  CookingTest::Task* task = FindTask(5);
  ASSERT_NE(task, nullptr);
  auto* wait = task->TryFindSubTask<GameModels::BM_SubTask_Wait>(false);
  ASSERT_NE(wait, nullptr);
  // A known text is planted in the label so that "left alone" can be told from "written with
  // something else".
  screen.timeText.Get()->SetText("before");
  screen.MountData(*task, *wait);
  EXPECT_EQ(screen.headerRibbonLabel.Get()->Text(), "narrative_wait_ribbon");
  EXPECT_EQ(screen.timeText.Get()->Text(), "before");

  doc.clear_narrativetasksprogress();
  // The entry is replaced by one with the same id, 5, now started. The screen is not mounted
  // again, so the new text has to come from the model's update.
  NarrativeWait(doc, 5, true);
  Update();
  // Only the change is checked, not the wording, so the test does not depend on the time format.
  EXPECT_NE(screen.timeText.Get()->Text(), "before");

  // The task's end takes the screen to the main screen.
  const size_t from = ui->journal.size();
  doc.clear_narrativetasksprogress();
  Update();
  EXPECT_EQ(UiSince(from), (Journal{"show screen 0"}));
}

// A table mission with a wait and an order, the wait started or not.
pdata::TaskProgressEntry& TableMission(pdata::PDataGameBase& doc, uint32_t id, bool waitStarted) {
  // The wait comes before the order in the sub-task list. As with the narrative wait, its entry
  // count is a length until it starts and an end time after that.
  pdata::TaskProgressEntry& task =
      ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "Table", "Regular", id);
  task.set_isaccepted(true);
  pdata::SubTaskProgressEntry& wait = *task.add_subtasks();
  wait.set_tasktype(pdata::SubTaskTypeWait);
  if (waitStarted) {
    wait.set_startentrycount(ModelTest::kNowMs);
    wait.set_entrycount(ModelTest::kNowMs + 600'000);
  } else {
    wait.set_entrycount(600'000);
  }
  pdata::SubTaskProgressEntry& order = *task.add_subtasks();
  order.set_tasktype(pdata::SubTaskTypeOrder);
  auto* portion = order.mutable_order()->add_ordertasks();
  portion->set_resulttokentypeid("pizza");
  portion->set_requiredcount(1);
  return task;
}

TEST_F(TaskScreensTest, AMissionPointFollowsTheMissionAlreadyThereAtMount) {
  configs.tablePoints.emplace_back("Regular", client_view_data::ViewData_TablePoint());
  TableMission(doc, 9, false);
  Start();
  auto* entry = Root().Tasks().TryFindTasksEntry("Table", "Regular");
  ASSERT_NE(entry, nullptr);
  // This assertion sets the scene: the best task is already there before the point mounts, so the
  // point cannot rely on hearing a later change to find its mission.
  ASSERT_NE(entry->BestAvailableTask().Value(), nullptr);
  Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("point");
  object.AddComponent<Engine::RectTransform>();
  // The object is made in code and not from a template, so the component is initialised by hand
  // before any data is mounted.
  auto& point = object.AddComponent<CoreGame::UI_LocalMissionPoint>();
  CoreGame::BaseUtils::TryInitialize(point);
  point.MountData(*entry);
  EXPECT_EQ(point.GetCurrentMission(), entry->BestAvailableTask().Value().get());
  EXPECT_FALSE(point.DeliveryStarted());

  // The first mission's wait starts: the point hears it, with no change of
  // the best available task in between.
  doc.clear_regulartasksprogress();
  // The id stays 9, and only the wait's fields differ from the first document. The point has to
  // follow the mission's own sub-task to notice.
  TableMission(doc, 9, true);
  Update();
  EXPECT_TRUE(point.DeliveryStarted());
}

}  // namespace
