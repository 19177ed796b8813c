// The wait bubble's countdown and completion, and the bubble template's host
// answering the world objects with a mission or a food-truck order bubble.
#include <string>

#include "core/components/EntityExtension.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/view/ui/hud/HudFixture.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/hud/UI_InteractionElementHost.h"
#include "view/ui/hud/UI_InteractionElement_FoodTruckOrder.h"
#include "view/ui/hud/UI_InteractionElement_Mission.h"
#include "view/ui/hud/UI_InteractionElement_Wait.h"

namespace HudTest {
namespace {

using CoreGame::UI_InteractionElementHost;
using Kelvra::Game::LocalizationManager;

class UI_InteractionElement_KindsTest : public HudFixture {
 protected:
  // The index is a position in the list of running tasks, not a task id: tasks 21 and 5 are both
  // reached at 0 in their tests. The group, its entry and the task must already be in the
  // document, since these accessors create nothing. A change counts only after ApplyAndFlush.
  pdata::TaskProgressEntry& TaskEntry(int index = 0) {
    return *doc.mutable_visitortasksprogress()
                ->mutable_groupsdata(0)
                ->mutable_groupentries(0)
                ->mutable_tasksprogress()
                ->mutable_runningtasks(index);
  }
};

TEST_F(UI_InteractionElement_KindsTest, AWaitBubbleCountsDownThenShowsItsEndOnce) {
  Start({});
  // Start was given no visitor tasks, so this one takes position 0, where TaskEntry finds it.
  pdata::TaskProgressEntry& task =
      ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", 21);
  pdata::SubTaskProgressEntry* wait = task.add_subtasks();
  wait->set_tasktype(pdata::SubTaskTypeWait);
  // For a wait, the two counts hold its start and end as Unix milliseconds, here 30 seconds apart.
  wait->set_startentrycount(ModelTest::kNowMs);
  wait->set_entrycount(ModelTest::kNowMs + 30'000);
  // The task must be in the model before Init, which is handed the model object found by its id.
  ApplyAndFlush(doc);
  Engine::SceneObject& holder = scene.CreateObject("holder");
  Engine::SceneObject& node = LoadTemplate(kBubblePath);
  // The wait element is put on the template's node directly, without going through the host.
  auto& bubble =
      CoreGame::EntityExtension::AddComponentAndInit<CoreGame::UI_InteractionElement_Wait>(node);
  bubble.Init(*Task(21), holder.GetTransform());
  ASSERT_NE(bubble.WaitModel(), nullptr);
  ASSERT_NE(bubble.Text(), nullptr);
  // A running wait offers nothing to do, so it takes no tap.
  EXPECT_FALSE(bubble.IsReadyToTap());
  int completed = 0;
  CoreGame::WeakCallbacksStorage listener;
  bubble.CompleteEvent().AddListener(listener,
                                     [&completed](CoreGame::UI_InfoElement*) { ++completed; });

  // 10 of the 30 seconds have passed, so 20 remain to be shown.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 10'000);
  rt.Frame(3);
  const std::string counting = bubble.Text()->Text();
  // The expected text comes from the model's own remaining time, so the check holds for any time
  // format.
  EXPECT_EQ(counting, LocalizationManager::GetTimeString(
                          bubble.WaitModel()->CompleteWaitTime().RemainingTime()));
  EXPECT_FALSE(counting.empty());

  // The server's flag ends the wait, not the clock: 20 seconds are still left when the bubble
  // turns to its completed label.
  TaskEntry().set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(bubble.IsCompleted());
  const std::string done =
      LocalizationManager::GetText(CoreGame::UI_InteractionElement_Wait::cCompletedLabel);
  EXPECT_EQ(bubble.Text()->Text(), done);
  // It stops listening: later ticks change nothing.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 20'000);
  // The planned end is still 10 seconds away at this point, so a countdown that had not stopped
  // would write over the completed label here.
  rt.Frame(3);
  EXPECT_EQ(bubble.Text()->Text(), done);
  EXPECT_EQ(completed, 1);
}

TEST_F(UI_InteractionElement_KindsTest,
       TheTemplatesHostGivesWorldObjectsAMissionOrAFoodTruckBubble) {
  Start({5});
  // Task 5 gets a finished dish, which is why the mission bubble below starts with the ready icon
  // and can be tapped.
  Cook(1, 5, true);
  ApplyAndFlush(doc);
  Engine::SceneObject& table = scene.CreateObject("table");
  Engine::SceneObject& node = LoadTemplate(kBubblePath);
  // World objects know only this interface, so the test drives the host through it and uses the
  // concrete host just to see which element it made.
  IUI_InteractionElement* seam = node.GetComponent<IUI_InteractionElement>();
  ASSERT_NE(seam, nullptr);
  auto& host = *node.GetComponent<UI_InteractionElementHost>();
  EXPECT_FALSE(seam->IsReadyToTap());  // nothing to answer for yet
  int completed = 0;
  CoreGame::WeakCallbacksStorage listener;
  // Subscribed once, before either Init. The listener belongs to the host's event and has to
  // survive the exchange of bubbles below.
  seam->CompleteEvent().AddListener(listener, [&completed] { ++completed; });

  seam->InitMission(*Task(5), table.GetTransform(), {0.0f, 1.0f, 0.0f});
  auto* mission = dynamic_cast<CoreGame::UI_InteractionElement_Mission*>(host.Element());
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->ParentTransform(), &table.GetTransform());
  EXPECT_EQ(mission->IconImage()->SpriteName().Path(),
            CoreGame::UI_CommonIconsStorage::GetCustomerOrderIcon_Ready().Path());
  EXPECT_TRUE(seam->IsReadyToTap());

  // A second Init replaces the bubble.
  seam->InitOrder(*Task(5), table.GetTransform(), {0.0f, 1.0f, 0.0f}, "");
  // A frame passes before the elements are counted, which leaves time for the replaced bubble to
  // go.
  rt.Frame();
  EXPECT_NE(dynamic_cast<CoreGame::UI_InteractionElement_FoodTruckOrder*>(host.Element()), nullptr);
  std::vector<CoreGame::UI_InteractionElement*> elements;
  node.GetComponentsInChildren(elements, true);
  // One element under the node means that the mission bubble was removed and not just covered by
  // the new one.
  EXPECT_EQ(elements.size(), 1u);

  TaskEntry().set_iscompleted(true);
  ApplyAndFlush(doc);
  // Exactly one call: the second bubble reports through the listener added before it existed, and
  // the replaced one does not report as well.
  EXPECT_EQ(completed, 1);
}

// A food-truck task whose every order is served waits for its chest: the
// bubble still takes a tap and opens the truck's screen, where the chest is
// claimed; the claimed task's bubble goes.
TEST_F(UI_InteractionElement_KindsTest, AServedFoodTruckBubbleOpensTheTrucksScreenForTheClaim) {
  Start({5});
  Engine::SceneObject& stand = scene.CreateObject("stand");
  Engine::SceneObject& node = LoadTemplate(kBubblePath);
  IUI_InteractionElement* seam = node.GetComponent<IUI_InteractionElement>();
  ASSERT_NE(seam, nullptr);
  seam->InitOrder(*Task(5), stand.GetTransform(), {0.0f, 1.0f, 0.0f}, "");
  rt.Frame();
  auto* truck = dynamic_cast<CoreGame::UI_InteractionElement_FoodTruckOrder*>(
      node.GetComponent<UI_InteractionElementHost>()->Element());
  ASSERT_NE(truck, nullptr);
  int completed = 0;
  CoreGame::WeakCallbacksStorage listener;
  seam->CompleteEvent().AddListener(listener, [&completed] { ++completed; });

  // Only the sub-task is closed. The task itself stays open, which is the state between the last
  // serving and the claim.
  TaskEntry().mutable_subtasks(0)->set_iscompleted(true);
  ApplyAndFlush(doc);
  // Both conditions are asserted, because the checks below mean something only while every order
  // is served and the task is not yet completed.
  ASSERT_TRUE(Task(5)->AllSubTasksCompleted().Value());
  ASSERT_FALSE(Task(5)->IsCompletedNow());
  EXPECT_TRUE(seam->IsReadyToTap()) << "nothing left to cook, the chest to claim";
  // Starts the interaction directly, so no click animation has to run before the screen opens.
  truck->StartInteract();
  EXPECT_EQ(ui->journal.back(), "show screen 20");

  // Now the task itself is completed, as after a claim. This, and not the served orders, fires the
  // completion and ends the taps.
  TaskEntry().set_iscompleted(true);
  ApplyAndFlush(doc);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(seam->IsReadyToTap());
}

}  // namespace
}  // namespace HudTest
