// The daily tasks screen: a card per sub-task of the group's best task, the
// completed count, a task without sub-tasks, a card template that brings
// nothing (the fill ends), and the regenerate button, hidden only when its
// request succeeds.
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "model/commerce/M_OperationsMediator.h"
#include "requests/Request.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/view/ui/tasks/TasksFixture.h"
#include "view/ui/tasks/UI_DailyTasksScreen.h"

namespace TasksTest {
namespace {

using CoreGame::UI_DailyTasksScreen;
using Kelvra::Game::LocalizationManager;

// The fixture gives the group a card template and a claim button, then each test shapes the
// group's task in `doc`, calls Start() to build the model, and instantiates the screen. Unlike the
// chest screen, this one is handed no task: it finds the group's task itself, and Flush() lets its
// cards arrive before they are read.
class UI_DailyTasksScreenTest : public TasksFixture {
 protected:
  static constexpr const char* kContent = "Prefabs/UI/Screens/Content/UI_DailyTasksScreen";

  UI_DailyTasksScreenTest() {
    configs.AddTaskGroup("DailyTask");
    configs.prefabs->mutable_prefabs_global()->set_prefab_ui_daily_task(kCard);
    auto& look = (*configs.tasksView.mutable_groupstaskdetails())["DailyTask"];
    look.mutable_defaulttaskdetails()
        ->mutable_taskdetailsdata()
        ->mutable_claimbutton()
        ->set_prefabname(kClaim);
  }
  // The reference points into `doc`, so sub-tasks or flags added through it reach the model only
  // if set before Start().
  pdata::TaskProgressEntry& DailyTask(uint32_t id) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "DailyTask", "Regular", id);
    task.set_isaccepted(true);
    return task;
  }
  UI_DailyTasksScreen& Screen() { return Instantiate<UI_DailyTasksScreen>(kContent); }
};

TEST_F(UI_DailyTasksScreenTest, TheBestTaskShowsACardPerSubTaskAndItsCompletedCount) {
  pdata::TaskProgressEntry& task = DailyTask(21);
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 0);
  // The last two numbers are the target and the amount done: 3 of 3 makes this sub-task ready,
  // while the others are at 0 of 2 and 0 of 1.
  Counting(task, pdata::SubTaskTypeUsingIngridients, "tomato", 3, 3);
  Counting(task, pdata::SubTaskTypeHasEnvObjects, "dough_box", 1, 0);
  Start();
  UI_DailyTasksScreen& screen = Screen();
  Flush();
  ASSERT_EQ(screen.SubTasks().size(), 3u);
  // Ready is not completed: the tomato sub-task has its full amount but no completed flag, so the
  // label still reads 0 of 3.
  EXPECT_EQ(screen.tasksProgressLabel->Text(), LocalizationManager::GetProgressString(0, 3));
  EXPECT_TRUE(screen.inProgressView->ActiveSelf());
  EXPECT_FALSE(screen.completedView->ActiveSelf());
  // The ready card (3 of 3 tomatoes) goes to the top.
  const auto cards = screen.CardsInOrder();
  ASSERT_EQ(cards.size(), 3u);
  // The tomato sub-task was added second, so finding it first shows that the cards are sorted and
  // not left in the task's order.
  EXPECT_EQ(cards[0]->Model()->EntryTypeId(), "tomato");
}

// An empty sub-task is not shown as progress: it gets no card, while the bar
// still counts every sub-task of the task.
TEST_F(UI_DailyTasksScreenTest, AnEmptySubTaskGetsNoCardButCountsInTheBar) {
  pdata::TaskProgressEntry& task = DailyTask(21);
  Counting(task, pdata::SubTaskTypeEmpty, "", 1, 1);
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 0);
  Start();
  UI_DailyTasksScreen& screen = Screen();
  Flush();
  ASSERT_EQ(screen.SubTasks().size(), 1u);
  const auto cards = screen.CardsInOrder();
  ASSERT_EQ(cards.size(), 1u);
  ASSERT_NE(cards[0]->Model(), nullptr);
  EXPECT_EQ(cards[0]->Model()->EntryTypeId(), "pizza");
  // Out of two, whether or not the empty one counts as done.
  const std::string label = screen.tasksProgressLabel->Text();
  // Only the total of 2 is pinned here; a label counting just the sub-tasks with cards would end
  // in 1 and fail.
  EXPECT_TRUE(label == LocalizationManager::GetProgressString(0, 2) ||
              label == LocalizationManager::GetProgressString(1, 2))
      << label;
}

TEST_F(UI_DailyTasksScreenTest, ATaskWithoutSubTasksShowsNothingDone) {
  DailyTask(21);
  Start();
  UI_DailyTasksScreen& screen = Screen();
  Flush();
  EXPECT_TRUE(screen.SubTasks().empty());
  EXPECT_EQ(screen.tasksProgressLabel->Text(), LocalizationManager::GetProgressString(0, 0));
  // With no sub-tasks the share done would be 0 / 0; a NaN would fail this comparison, so the bar
  // has to be given a plain zero.
  EXPECT_FLOAT_EQ(screen.tasksProgress->Progress(), 0.0f);
}

TEST_F(UI_DailyTasksScreenTest, ACardTemplateThatBringsNothingEndsTheFill) {
  // Replaces the template set by the fixture's constructor, and has to happen before the screen is
  // created and starts its fill.
  configs.prefabs->mutable_prefabs_global()->set_prefab_ui_daily_task("");
  pdata::TaskProgressEntry& task = DailyTask(21);
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 0);
  Start();
  // Opened before the screen is created, because the fill logs its message while the screen is
  // being set up.
  CoreGame::ScopedLogCapture log;
  UI_DailyTasksScreen& screen = Screen();
  Flush();
  EXPECT_TRUE(screen.SubTasks().empty());
  // Exactly one event: a fill that kept retrying the same sub-task would log again or never
  // finish.
  ASSERT_EQ(log.EventsOf("UI_DailyTasksScreen").size(), 1u);
  EXPECT_EQ(log.EventsOf("UI_DailyTasksScreen")[0].Msg(),
            "The daily task card template '' (PrefabUiDailyTask) brought no card.");
}

TEST_F(UI_DailyTasksScreenTest, TheRegenerateButtonHidesOnlyWhenItsRequestSucceeds) {
  // The completed flag alone brings up the completed view; the task needs no sub-tasks for it.
  DailyTask(21).set_iscompleted(true);
  Start();
  UI_DailyTasksScreen& screen = Screen();
  Flush();
  ASSERT_TRUE(screen.completedView->ActiveSelf());
  ASSERT_TRUE(screen.regenerateTasksButton->IsVisible());
  // The operation is looked up by its id and its request completed by hand, so the test drives the
  // outcome without tapping the button.
  auto* operation = GameModels::M_OperationsMediator::Instance().TryFindOperationData(
      UI_DailyTasksScreen::cRegenerateOperationId);
  ASSERT_NE(operation, nullptr);
  // The failure goes first, since the success hides the button and a later 400 could no longer
  // show that it stays visible.
  for (const int32_t code : {400, 200}) {
    SCOPED_TRACE(code);
    auto request =
        std::dynamic_pointer_cast<CoreGame::Requests::Request>(operation->CreateRequest());
    ASSERT_NE(request, nullptr);
    request->Complete(code, nullptr);
    // Checked right after Complete() with no Flush() between: the button must still be visible
    // after 400 and already hidden after 200.
    EXPECT_EQ(screen.regenerateTasksButton->IsVisible(), code != 200);
  }
}

}  // namespace
}  // namespace TasksTest
