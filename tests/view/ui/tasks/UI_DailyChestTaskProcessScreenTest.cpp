// The daily chest screen: the stars collected out of the target, the main
// screen once the task's time has passed, and the go button's tip when no
// visitor pays stars.
#include <gtest/gtest.h>

#include "tests/view/ui/tasks/TasksFixture.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen.h"

namespace TasksTest {
namespace {

using CoreGame::UI_DailyChestTaskProcessScreen;

// Configs are filled in the constructor, and each test then writes its chest task into `doc`
// before Start() builds the model from it. Only then is the screen instantiated and given the task
// with its first sub-task.
class UI_DailyChestTaskProcessScreenTest : public TasksFixture {
 protected:
  UI_DailyChestTaskProcessScreenTest() {
    configs.AddTaskGroup("DailyTask");
    Token("daily_chest_star", config_game::TokenGroupID_Currency);
  }
  UI_DailyChestTaskProcessScreen& Screen() {
    return Instantiate<UI_DailyChestTaskProcessScreen>(
        "Prefabs/UI/Screens/Content/UI_DailyChestTaskProcessScreen");
  }
  // `finishTime` is in absolute seconds, like the start time, while kNowMs is in milliseconds,
  // hence the division by 1000.
  pdata::TaskProgressEntry& ChestTask(uint32_t finishTime) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "DailyTask", "Regular", 31);
    task.set_isaccepted(true);
    task.set_starttime(static_cast<uint32_t>(ModelTest::kNowMs / 1000 - 100));
    task.set_finishtime(finishTime);
    Counting(task, pdata::SubTaskTypeHasResources, "daily_chest_star", 5, 2);
    return task;
  }
  // Returns a reference, so an empty group throws instead of leaving nothing to refer to.
  Task& Model() {
    for (const auto& task :
         Root().Tasks().FindTasksEntry("DailyTask", "Regular").EntryTasks().Elements())
      return *task;
    throw std::runtime_error("no chest task");
  }
};

TEST_F(UI_DailyChestTaskProcessScreenTest, ShowsTheStarsAndTipsWhenNoVisitorPaysThem) {
  ChestTask(static_cast<uint32_t>(ModelTest::kNowMs / 1000 + 3600));
  Start();
  UI_DailyChestTaskProcessScreen& screen = Screen();
  Task& task = Model();
  // Taken just before mounting, so UiSince(from) holds only the calls the mount causes.
  const size_t from = ui->journal.size();
  screen.MountModel(task, SubTask(task, 0));
  Flush();
  GameModels::BM_SubTask& stars = SubTask(task, 0);
  const std::string shown = screen.progressView->progressLabel->Text();
  EXPECT_EQ(shown.substr(0, 11), "<size=140%>") << shown;
  // The leading space makes the whole number match: "12/5" would not pass for " 2/5".
  EXPECT_NE(shown.find(" " + std::to_string(stars.ProgressValueNow()) + "/" +
                       std::to_string(stars.ProgressMaxNow())),
            std::string::npos)
      << shown;
  EXPECT_EQ(stars.ProgressMaxNow(), 5u);
  EXPECT_EQ(UiSince(from), Journal{});
  screen.OnGo();
  // `journal` records tips, apart from the screen calls in `ui->journal`.
  EXPECT_EQ(journal.back(),
            "tip custom tip_msg_satisfy_daily_chest_customers_desc "
            "tip_msg_satisfy_daily_chest_customers_conf Cook");
}

TEST_F(UI_DailyChestTaskProcessScreenTest, APassedDeadlineShowsTheMainScreenAtOnce) {
  // Started 100 seconds ago and finished 10 seconds ago, so the task is already over when mounted.
  ChestTask(static_cast<uint32_t>(ModelTest::kNowMs / 1000 - 10));
  Start();
  UI_DailyChestTaskProcessScreen& screen = Screen();
  Task& task = Model();
  const size_t from = ui->journal.size();
  screen.MountModel(task, SubTask(task, 0));
  // No Flush() comes before this check, so the screen must be requested within MountModel itself,
  // and exactly once.
  EXPECT_EQ(UiSince(from), Journal{"show screen 0"});
}

}  // namespace
}  // namespace TasksTest
