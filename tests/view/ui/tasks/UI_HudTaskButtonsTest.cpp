// The middle-left HUD's task buttons on the shipped template: the daily
// button's badges (new, then active once its screen was left, then ready
// with the glow), its hiding when the group has nothing and no countdown,
// the chest button's progress, its screen and its one claim that opens the
// loot box only on success, the table task button with a task and nothing
// cooked, and the narrative container's one button for two AddTask calls
// made while the button loads, and the flow grade button over the
// flow-level tasks as they come and go.
#include <gtest/gtest.h>

#include "tavrel/tavrel.pb.h"

#include "core/app/AppState.h"
#include "core/components/GameTagsManager.h"
#include "model/state/BM_Account.h"
#include "requests/Request.h"
#include "tests/view/ui/tasks/TasksFixture.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_OvenryMiddleLeftHud.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"

namespace TasksTest {
namespace {

using Client::View::UI::Widgets::OvenryHUD::UI_OvenryMiddleLeftHud;
using CoreGame::eScreenType;

class UI_HudTaskButtonsTest : public TasksFixture {
 protected:
  static constexpr const char* kHud = "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleLeft";

  UI_HudTaskButtonsTest() {
    configs.AddTaskGroup("DailyTask");
    Token("daily_chest_star", config_game::TokenGroupID_Sys);
  }

  pdata::TaskProgressEntry& GroupTask(uint32_t id) {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "DailyTask", "Regular", id);
    task.set_isaccepted(true);
    return task;
  }
  // Loads the model and the UI seam, then the whole middle-left HUD.
  UI_OvenryMiddleLeftHud& Hud() {
    Start();
    ui->widgets[static_cast<int>(CoreGame::eWidgetType::HUD_MiddleLeft)] = nullptr;
    UI_OvenryMiddleLeftHud& hud = Instantiate<UI_OvenryMiddleLeftHud>(kHud);
    Flush();
    return hud;
  }
  template <class T>
  static T& Button(UI_OvenryMiddleLeftHud& hud) {
    T* found = hud.GetSceneObject().GetComponentInChildren<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  static bool Shown(const Engine::Ref<Engine::SceneObject>& part) {
    return part.Get() != nullptr && part->ActiveSelf();
  }
  void LeaveScreen(eScreenType screen) {
    ui->currentScreen.SetValue(screen);
    Flush();
    ui->currentScreen.SetValue(eScreenType::Ovenry);
    Flush();
  }
  // A desync reload as the lobby runs it: the HUD stays while the model
  // goes and a new one is built from `doc`, mounted at the main part.
  void Reload() {
    CoreGame::AppState::StateEnterToDesyncEvent().Invoke(nullptr,
                                                         CoreGame::eDesyncStateReason::Testing);
    GameModels::GameModelsRoot::DestroyInstance();
    CreateModel();
    ApplyAndFlush(doc);
    CoreGame::AppState::StateStartLoadingEvent().Invoke(nullptr);
    CoreGame::AppState::StateMainPartLoadingEvent().Invoke(nullptr);
    CoreGame::AppState::StateMainPartLoadingEvent().Clear();
    Flush();
  }
  size_t Shows(eScreenType screen, size_t from) const {
    const Journal since = UiSince(from);
    return static_cast<size_t>(std::count(
        since.begin(), since.end(), "show screen " + std::to_string(static_cast<int>(screen))));
  }
};

TEST_F(UI_HudTaskButtonsTest, TheDailyBadgeGoesFromNewToActiveOnceItsScreenIsLeftThenToReady) {
  pdata::TaskProgressEntry& task = GroupTask(21);
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 0);
  Counting(task, pdata::SubTaskTypeUsingIngridients, "tomato", 3, 1);
  Counting(task, pdata::SubTaskTypeHasEnvObjects, "dough_box", 2, 0);
  UI_OvenryMiddleLeftHud& hud = Hud();
  hud.ShowWidget(true);
  Flush();
  auto& daily = Button<CoreGame::UI_DailyQuestBtnWidget>(hud);
  EXPECT_TRUE(daily.IsActiveSelf().Value());
  EXPECT_TRUE(Shown(daily.newBadge));
  EXPECT_FALSE(Shown(daily.activeBadge));
  EXPECT_EQ(daily.newCountText->Text(), "3");
  EXPECT_TRUE(daily.IsGlowing());

  // Leaving another screen keeps them new; leaving the daily screen does not.
  LeaveScreen(eScreenType::Shop);
  EXPECT_EQ(daily.NewTasksCount(), 3);
  LeaveScreen(eScreenType::DailyQuestTaskProcess);
  EXPECT_EQ(daily.NewTasksCount(), 0);
  EXPECT_FALSE(Shown(daily.newBadge));
  EXPECT_TRUE(Shown(daily.activeBadge));
  EXPECT_EQ(daily.activeCountText->Text(), "3");
  EXPECT_FALSE(daily.IsGlowing());

  task.mutable_subtasks(1)->set_entrycount(0);
  Update();
  EXPECT_TRUE(Shown(daily.completedBadge));
  EXPECT_FALSE(Shown(daily.activeBadge));
  EXPECT_EQ(daily.completedCountText->Text(), "1");
  EXPECT_TRUE(daily.IsGlowing());

  // A hidden middle-left HUD takes the glow away, not the badge.
  hud.ShowWidget(false);
  Flush();
  EXPECT_FALSE(daily.IsGlowing());
  EXPECT_TRUE(Shown(daily.completedBadge));

  const size_t from = ui->journal.size();
  Tap(daily.button.Get());
  EXPECT_EQ(Shows(eScreenType::DailyQuestTaskProcess, from), 1u);
}

TEST_F(UI_HudTaskButtonsTest, WithNoDailyTaskAndNoSpawnAheadTheDailyButtonHides) {
  UI_OvenryMiddleLeftHud& hud = Hud();
  auto& daily = Button<CoreGame::UI_DailyQuestBtnWidget>(hud);
  EXPECT_EQ(daily.CooldownTimeStamp(), nullptr);
  EXPECT_FALSE(daily.IsActiveSelf().Value());
  // The table task button stays, without a task, and leads to the missions.
  auto& table = Button<CoreGame::UI_ActiveTaskBtnWidget>(hud);
  EXPECT_EQ(table.Model(), nullptr);
  EXPECT_TRUE(table.IsActiveSelf().Value());
  const size_t from = ui->journal.size();
  Tap(table.taskButton.Get());
  EXPECT_EQ(Shows(eScreenType::LocalMission, from), 1u);
}

TEST_F(UI_HudTaskButtonsTest, TheChestFollowsItsStarsAndClaimsOnceOpeningTheLootBoxOnlyOnSuccess) {
  // The daily task (no star count) arrives first and is passed over.
  Counting(GroupTask(20), pdata::SubTaskTypeMakeRecipes, "pizza", 2, 0);
  pdata::TaskProgressEntry& chestTask = GroupTask(21);
  Counting(chestTask, pdata::SubTaskTypeHasResources, "daily_chest_star", 3, 0);
  UI_OvenryMiddleLeftHud& hud = Hud();
  auto& chest = Button<CoreGame::UI_ChestBtnWidget>(hud);
  ASSERT_NE(chest.TaskModel(), nullptr);
  EXPECT_EQ(chest.TaskModel()->TaskInvId(), 21u);
  EXPECT_TRUE(chest.IsActiveSelf().Value());
  EXPECT_TRUE(Shown(chest.star));
  EXPECT_FALSE(Shown(chest.completedBadge));

  // Stars held move the bar.
  auto* star = doc.mutable_tokens()->add_actualtokens();
  star->set_tokentypeid("daily_chest_star");
  star->set_count(1);
  Update();
  EXPECT_NEAR(chest.progressView->progressBar->FillAmount(), 1.0f / 3.0f, 1e-4f);

  star->set_count(3);
  chestTask.mutable_subtasks(0)->set_iscompleted(true);
  Update();
  while (PopRequest() != nullptr) {
  }
  EXPECT_TRUE(Shown(chest.completedBadge));
  EXPECT_FALSE(Shown(chest.star));
  EXPECT_FLOAT_EQ(chest.progressImage->FillAmount(), 1.0f);

  const size_t from = ui->journal.size();
  Tap(chest.button.Get());
  Tap(chest.button.Get());
  auto request = PopRequest();
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(PopRequest(), nullptr) << "two taps, one completion request";
  request->Complete(400, nullptr);
  Flush();
  EXPECT_EQ(Shows(eScreenType::LootBox, from), 0u);

  Tap(chest.button.Get());
  auto retry = PopRequest();
  ASSERT_NE(retry, nullptr);
  retry->Complete(200, nullptr);
  Flush();
  EXPECT_EQ(Shows(eScreenType::LootBox, from), 1u);
}

TEST_F(UI_HudTaskButtonsTest,
       TheTableTaskButtonFollowsTheTableTaskAndATapWithNothingCookedDoesNothing) {
  configs.tablePoints.emplace_back("Regular", client_view_data::ViewData_TablePoint());
  pdata::TaskProgressEntry& table =
      ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "Table", "Regular", 31);
  table.set_isaccepted(true);
  Order(table, {{"pizza", 1}});
  auto* gold = table.mutable_reward()->add_tokens();
  gold->set_tokentypeid("gold");
  gold->set_count(700);
  UI_OvenryMiddleLeftHud& hud = Hud();
  auto& button = Button<CoreGame::UI_ActiveTaskBtnWidget>(hud);
  ASSERT_NE(button.Model(), nullptr);
  EXPECT_EQ(button.Model()->TaskInvId(), 31u);
  EXPECT_TRUE(button.rewards->GetSceneObject().ActiveSelf());
  EXPECT_EQ(button.taskIcon->SpriteName(),
            CoreGame::UI_CommonIconsStorage::GetSprite("activeTask_default"));
  // No finish time: no countdown.
  EXPECT_FALSE(button.remaningTimeView->ActiveSelf());
  EXPECT_FALSE(button.infoElement->GetSceneObject().ActiveSelf());

  const size_t from = ui->journal.size();
  Tap(button.taskButton.Get());
  EXPECT_EQ(UiSince(from), Journal{});
  EXPECT_EQ(PopRequest(), nullptr);
}

TEST_F(UI_HudTaskButtonsTest, TheFlowGradeButtonWatchesEveryFlowTaskAndForgetsARemovedOne) {
  // Two flow-level tasks: two open placements, and one placement ready.
  pdata::TaskProgressEntry& open = GroupTask(41);
  Counting(open, pdata::SubTaskTypePlaceObjects, "logic_comm_phone", 1, 0);
  Counting(open, pdata::SubTaskTypePlaceObjects, "logic_comm_delivery_stand", 1, 0);
  Counting(GroupTask(42), pdata::SubTaskTypePlaceObjects, "table_two", 1, 1);
  UI_OvenryMiddleLeftHud& hud = Hud();
  auto& flow = Button<CoreGame::UI_FlowGradeTasksBtnWidget>(hud);
  EXPECT_FALSE(flow.IsActiveSelf().Value()) << "no flow-level task yet";
  auto& tasks = Root().Tasks().FindTasksEntry("DailyTask", "Regular").EntryTasks().Elements();
  ASSERT_EQ(tasks.size(), 2u);
  const auto first = tasks.at(0);
  const auto second = tasks.at(1);
  Root().Account().FlowLevelTasks().Add(first);
  Root().Account().FlowLevelTasks().Add(second);
  Flush();
  const auto tagged = [](const char* suffix) {
    return CoreGame::GameTagsManager::Instance().TryFindEntity(std::string("UI_HUD_FlowGrade_Btn") +
                                                               suffix) != nullptr;
  };

  // The ready placement wins over the three new ones.
  EXPECT_TRUE(flow.IsActiveSelf().Value());
  EXPECT_EQ(flow.NewTasksCount(), 3);
  EXPECT_TRUE(Shown(flow.completedBadge));
  EXPECT_FALSE(Shown(flow.newBadge));
  EXPECT_EQ(flow.completedCountText->Text(), "1");
  EXPECT_TRUE(tagged("_Claim"));
  EXPECT_FALSE(tagged("_NewTasks"));

  // Without the ready task the new ones show, and leaving another screen
  // keeps them new; leaving the flow grade screen does not.
  Root().Account().FlowLevelTasks().Remove(second);
  Flush();
  EXPECT_EQ(flow.NewTasksCount(), 2);
  EXPECT_TRUE(Shown(flow.newBadge));
  EXPECT_EQ(flow.newCountText->Text(), "2");
  EXPECT_FALSE(tagged("_Claim"));
  EXPECT_TRUE(tagged("_NewTasks"));
  LeaveScreen(eScreenType::DailyQuestTaskProcess);
  EXPECT_EQ(flow.NewTasksCount(), 2);
  LeaveScreen(eScreenType::FlowGrade);
  EXPECT_EQ(flow.NewTasksCount(), 0);
  EXPECT_TRUE(Shown(flow.activeBadge));
  EXPECT_EQ(flow.activeCountText->Text(), "2");
  EXPECT_FALSE(tagged("_NewTasks"));

  // The last task gone: nothing to show. A tap before led to the screen.
  const size_t from = ui->journal.size();
  Tap(flow.button.Get());
  EXPECT_EQ(Shows(eScreenType::FlowGrade, from), 1u);
  Root().Account().FlowLevelTasks().Remove(first);
  Flush();
  EXPECT_EQ(flow.ActiveTasksCount(), 0);
  EXPECT_FALSE(flow.IsActiveSelf().Value());
}

// The button watches the sub-tasks a flow-level task shows as progress: an
// empty sub-task is not one of them, so it counts neither as new nor as
// ready.
TEST_F(UI_HudTaskButtonsTest, TheFlowGradeButtonLeavesAnEmptySubTaskUnwatched) {
  pdata::TaskProgressEntry& task = GroupTask(41);
  Counting(task, pdata::SubTaskTypeEmpty, "", 1, 1);
  Counting(task, pdata::SubTaskTypePlaceObjects, "logic_comm_phone", 1, 0);
  UI_OvenryMiddleLeftHud& hud = Hud();
  auto& flow = Button<CoreGame::UI_FlowGradeTasksBtnWidget>(hud);
  auto& tasks = Root().Tasks().FindTasksEntry("DailyTask", "Regular").EntryTasks().Elements();
  ASSERT_EQ(tasks.size(), 1u);
  ASSERT_EQ(tasks.front()->SubTasksToUpdate().Count(), 2u);
  Root().Account().FlowLevelTasks().Add(tasks.front());
  Flush();
  EXPECT_EQ(flow.ActiveTasksCount(), 1);
  EXPECT_EQ(flow.NewTasksCount(), 1);
  EXPECT_TRUE(Shown(flow.newBadge));
  EXPECT_FALSE(Shown(flow.completedBadge));
}

// The HUD outlives a desync reload, the model does not: each button lets go
// of the old model at the desync and follows the one the reload builds.
// The daily tasks count as new again, as after a start, and leaving their
// screen leaves the button on its active badge, still there to tap.
TEST_F(UI_HudTaskButtonsTest, AfterADesyncReloadEveryButtonFollowsTheNewModel) {
  pdata::TaskProgressEntry& daily = GroupTask(21);
  Counting(daily, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 0);
  Counting(daily, pdata::SubTaskTypeUsingIngridients, "tomato", 3, 1);
  Counting(daily, pdata::SubTaskTypeHasEnvObjects, "dough_box", 2, 0);
  Counting(GroupTask(22), pdata::SubTaskTypeHasResources, "daily_chest_star", 3, 0);
  Counting(GroupTask(23), pdata::SubTaskTypePlaceObjects, "logic_comm_phone", 1, 0);
  configs.tablePoints.emplace_back("Regular", client_view_data::ViewData_TablePoint());
  pdata::TaskProgressEntry& table =
      ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "Table", "Regular", 31);
  table.set_isaccepted(true);
  Order(table, {{"pizza", 1}});
  UI_OvenryMiddleLeftHud& hud = Hud();
  hud.ShowWidget(true);
  Flush();
  auto& dailyButton = Button<CoreGame::UI_DailyQuestBtnWidget>(hud);
  auto& chest = Button<CoreGame::UI_ChestBtnWidget>(hud);
  auto& tableButton = Button<CoreGame::UI_ActiveTaskBtnWidget>(hud);
  auto& flow = Button<CoreGame::UI_FlowGradeTasksBtnWidget>(hud);
  LeaveScreen(eScreenType::DailyQuestTaskProcess);
  ASSERT_TRUE(Shown(dailyButton.activeBadge));
  ASSERT_NE(chest.TaskModel(), nullptr);
  ASSERT_NE(tableButton.Model(), nullptr);

  // The reload's model: another table task, one daily sub-task ready.
  table.set_taskinvid(32);
  daily.mutable_subtasks(1)->set_entrycount(0);
  Reload();
  Task* newTable = Root().Tasks().CurrentActiveTask().Value().get();
  ASSERT_NE(newTable, nullptr);
  EXPECT_EQ(tableButton.Model(), newTable);
  EXPECT_EQ(tableButton.Model()->TaskInvId(), 32u);
  EXPECT_TRUE(tableButton.rewards->GetSceneObject().ActiveSelf());
  ASSERT_NE(chest.TaskModel(), nullptr);
  EXPECT_EQ(chest.TaskModel()->TaskInvId(), 22u);
  EXPECT_TRUE(chest.IsActiveSelf().Value());
  EXPECT_TRUE(dailyButton.IsActiveSelf().Value());
  EXPECT_EQ(dailyButton.CompletedTasksCount(), 1);
  EXPECT_EQ(dailyButton.ActiveTasksCount(), 2);
  EXPECT_EQ(dailyButton.NewTasksCount(), 3);
  EXPECT_TRUE(Shown(dailyButton.completedBadge));

  // Leaving the daily screen keeps the button, on the new model's counts.
  LeaveScreen(eScreenType::DailyQuestTaskProcess);
  EXPECT_TRUE(dailyButton.IsActiveSelf().Value());
  EXPECT_EQ(dailyButton.NewTasksCount(), 0);
  EXPECT_EQ(dailyButton.completedCountText->Text(), "1");
  daily.mutable_subtasks(0)->set_entrycount(0);
  Update();
  EXPECT_EQ(dailyButton.completedCountText->Text(), "2") << "the new sub-tasks are followed";
  const size_t from = ui->journal.size();
  Tap(dailyButton.button.Get());
  EXPECT_EQ(Shows(eScreenType::DailyQuestTaskProcess, from), 1u);

  // The new account's flow-level tasks reach the flow grade button.
  auto& tasks = Root().Tasks().FindTasksEntry("DailyTask", "Regular").EntryTasks().Elements();
  ASSERT_EQ(tasks.size(), 3u);
  Root().Account().FlowLevelTasks().Add(tasks.at(2));
  Flush();
  EXPECT_TRUE(flow.IsActiveSelf().Value());
  EXPECT_EQ(flow.NewTasksCount(), 1);
}

// A narrative button goes with its task, which a desync reload destroys;
// the container stays, empty, for the buttons the new model's stages mount.
TEST_F(UI_HudTaskButtonsTest, ADesyncReloadTakesTheNarrativeButtonsWithTheirTasks) {
  GroupTask(21);
  UI_OvenryMiddleLeftHud& hud = Hud();
  CoreGame::UI_ActiveTasksContainer* container = hud.ActiveTasksContainer();
  ASSERT_NE(container, nullptr);
  Task& task = *Root().Tasks().FindTasksEntry("DailyTask", "Regular").EntryTasks().Elements().at(0);
  container->AddTask(task, nullptr, "", std::nullopt);
  ASSERT_EQ(container->DynamicTasks().size(), 1u);
  Reload();
  rt.Frame(2);
  EXPECT_TRUE(container->DynamicTasks().empty());
  Task& again =
      *Root().Tasks().FindTasksEntry("DailyTask", "Regular").EntryTasks().Elements().at(0);
  container->AddTask(again, nullptr, "", std::nullopt);
  ASSERT_EQ(container->DynamicTasks().size(), 1u);
  EXPECT_EQ(container->DynamicTasks().front()->Model(), &again);
}

TEST_F(UI_HudTaskButtonsTest, TwoAddTaskCallsWhileTheButtonLoadsMakeOneButtonForBothCallbacks) {
  Task* task = nullptr;
  {
    GroupTask(21);
    UI_OvenryMiddleLeftHud& hud = Hud();
    auto* group = Root().Tasks().TryFindTasksEntry("DailyTask", "Regular");
    ASSERT_NE(group, nullptr);
    task = group->EntryTasks().Elements().at(0).get();
    CoreGame::UI_ActiveTasksContainer* container = hud.ActiveTasksContainer();
    ASSERT_NE(container, nullptr);

    CoreGame::AppState::SetStateLoaded(true);  // loads complete in later frames
    std::vector<CoreGame::UI_ActiveNarrativeBtnWidget*> handed;
    CoreGame::WeakCallbacksStorage listener;
    auto callback = CoreGame::UI_ActiveTasksContainer::LoadedCallback(
        listener, [&handed](CoreGame::UI_ActiveNarrativeBtnWidget* b) { handed.push_back(b); });
    container->AddTask(*task, nullptr, "", callback);
    container->AddTask(*task, nullptr, "", callback);
    EXPECT_EQ(container->PendingLoads(), 1u);
    rt.Frame(5);
    CoreGame::AppState::SetStateLoaded(false);
    ASSERT_EQ(container->DynamicTasks().size(), 1u);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], handed[1]);
    EXPECT_EQ(handed[0]->Model(), task);

    // Loaded now: a third call hands the same button at once.
    container->AddTask(*task, nullptr, "", callback);
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[2], handed[0]);

    // The button is its own owner, a UI element: its tap shows nothing.
    const size_t from = ui->journal.size();
    Tap(handed[0]->taskButton.Get());
    EXPECT_EQ(UiSince(from), Journal{});

    container->RemoveTask(*task);
    EXPECT_TRUE(container->DynamicTasks().empty());
  }
}

}  // namespace
}  // namespace TasksTest
