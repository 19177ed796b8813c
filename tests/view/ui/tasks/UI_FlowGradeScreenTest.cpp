// The flow grade screen: a card per sub-task of the flow-level tasks with
// placeholders below them, a show request that waits for the screen to be
// ready and then glows the open card of that kind and entry (a completed
// one is never shown), and the frame that keeps a request made before its
// content.
#include <gtest/gtest.h>

#include "model/state/BM_Account.h"
#include "tests/view/ui/tasks/TasksFixture.h"
#include "view/ui/tasks/UI_FlowGradeScreen.h"
#include "view/ui/tasks/UI_FlowGradeScreen_Frame.h"
#include "view/world/visual/V_GlowEffect.h"

namespace TasksTest {
namespace {

using CoreGame::UI_FlowGradeScreen;

class UI_FlowGradeScreenTest : public TasksFixture {
 protected:
  UI_FlowGradeScreenTest() {
    configs.prefabs->mutable_prefabs_global()->set_prefab_ui_daily_task(kCard);
    configs.prefabs->mutable_prefabs_global()->set_prefab_ui_dummy_task(
        "Prefabs/UI/Tasks/UI_DummyTask");
  }
  UI_FlowGradeScreen& Screen() {
    return Instantiate<UI_FlowGradeScreen>("Prefabs/UI/Screens/Content/UI_FlowGradeScreen");
  }
};

TEST_F(UI_FlowGradeScreenTest, CardsFollowTheFlowTasksAndAShowRequestGlowsTheOpenCard) {
  pdata::TaskProgressEntry& task = AddTask("Visitors", 7, {});
  Counting(task, pdata::SubTaskTypePlaceObjects, "logic_comm_phone", 1, 1).set_iscompleted(true);
  Counting(task, pdata::SubTaskTypePlaceObjects, "logic_comm_phone", 1, 0);
  Start();
  UI_FlowGradeScreen& screen = Screen();
  ASSERT_GT(screen.MinSubTasksCountOnScreen(), 2);
  Root().Account().FlowLevelTasks().Add(
      Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements().at(0));
  Flush();
  ASSERT_EQ(screen.RealSubTasks().size(), 2u);
  EXPECT_EQ(screen.DummiesCount(), static_cast<size_t>(screen.MinSubTasksCountOnScreen() - 2));

  // Not ready yet: the request waits; once showing completes the open card
  // (the second) glows, never the completed one.
  screen.TryShowSubTask(pdata::SubTaskTypePlaceObjects, "logic_comm_phone");
  EXPECT_EQ(screen.ActiveGlow(), nullptr);
  screen.ShowWidget(true);
  for (int i = 0; i < 3; ++i)
    rt.Frame();
  ASSERT_TRUE(screen.IsReady().Value());
  screen.TryShowSubTask(pdata::SubTaskTypePlaceObjects, "logic_comm_phone");
  ASSERT_NE(screen.ActiveGlow(), nullptr);
  EXPECT_EQ(&screen.ActiveGlow()->GetSceneObject(),
            &screen.RealSubTasks()[1].Target()->GetSceneObject());
  // Another entry matches nothing: the glow stays.
  screen.TryShowSubTask(pdata::SubTaskTypePlaceObjects, "logic_comm_delivery_stand");
  EXPECT_NE(screen.ActiveGlow(), nullptr);
}

TEST_F(UI_FlowGradeScreenTest, TheFrameKeepsARequestMadeBeforeItsContent) {
  Start();
  Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("frame");
  auto& frame = object.AddComponent<CoreGame::UI_FlowGradeScreen_Frame>();
  EXPECT_FALSE(frame.SubTaskType().has_value());
  frame.TryShowSubTask(pdata::SubTaskTypePlaceObjects, "logic_comm_phone");
  EXPECT_EQ(frame.SubTaskType(), pdata::SubTaskTypePlaceObjects);
  EXPECT_EQ(frame.EntryTypeId(), "logic_comm_phone");
}

}  // namespace
}  // namespace TasksTest
