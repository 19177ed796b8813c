// The order screen: its rows in the task's order, the fix state and the
// reason of the first unavailable row, accepting and serving, the skip
// through the confirmation box (back only once the removal succeeded), the
// owner tag, and the frame that mounts a task given before its content.
#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "rules/HandlersUtils.h"
#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/cooking/UI_OrderScreeen_Frame.h"
#include "view/ui/cooking/UI_OrderSubTask.h"

namespace CookingTest {
namespace {

using CoreGame::UI_OrderScreeen;
using CoreGame::UI_OrderSubTask;

// A test adds its tasks to the document first, then calls Start, and mounts the task object that
// FindTask returns. Game actions are read from the journal and UI calls from the separate
// ui->journal, so the two are compared apart.
class UI_OrderScreeenTest : public CookingFixture {
 protected:
  UI_OrderScreeen& Screen() {
    // The prefab is instantiated on the first call and the same instance is returned afterwards,
    // so a second MountData in a test is a real remount and not a fresh screen.
    if (screen == nullptr)
      screen = &Instantiate<UI_OrderScreeen>("Prefabs/UI/Screens/Content/UI_OrderScreeen");
    return *screen;
  }
  // Turns the rows into strings so that one comparison checks order, count and availability
  // together: a cookable pizza gives "pizza", and a pepper pizza without its spice gives
  // "pizza_pepper (not available)".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const auto& row : Screen().SubTaskViews())
      rows.push_back(row.Target()->SubTask()->EntryTypeId() +
                     (row.Target()->IsAvailable() ? "" : " (not available)"));
    return rows;
  }
  static bool HasTag(const CoreGame::TaggedBehaviour& tagged, const std::string& tag) {
    const auto& tags = tagged.SettedGameTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }
  static void Tap(CoreGame::UI_Button* button) {
    // A failed ASSERT leaves only the function it stands in, which must return void. On a null
    // button Tap returns before the dereference and the test body carries on.
    ASSERT_NE(button, nullptr);
    button->OnTap();
    CoreGame::UI_Manager::FreeClickedButton(button->GetGameCycleUniqueId());
  }

  // Null until Screen() is first called. The pointer does not own the screen and nothing here
  // deletes it.
  UI_OrderScreeen* screen = nullptr;
};

TEST_F(UI_OrderScreeenTest, RowsFollowTheTaskAndTheFirstUnavailableOneSetsTheFixState) {
  // The second portion lacks a spice and the third a topping: the spice's
  // reason shows, and the fix is the second row's.
  AddTask("Visitors", 5, {{"pizza", 1}, {"pizza_pepper", 1}, {"pizza_olive", 2}});
  Start();
  Screen().MountData(*FindTask(5));
  // Unavailable rows are marked in place, neither dropped nor moved to the end. The number beside
  // a type is not a row count: the 2 on pizza_olive still gives one row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"pizza", "pizza_pepper (not available)",
                                              "pizza_olive (not available)"}));
  EXPECT_EQ(Screen().problemLabel.Get()->Text(), "c_order_screen_dont_have_spice");
  CoreGame::UI_StateButton& action = *Screen().actionBtn.Get();
  EXPECT_EQ(action.CurrentState(), kCustom);
  EXPECT_TRUE(HasTag(action, UI_OrderScreeen::cFixBtnTag));
  // The fix and accept tags exclude each other, so the test checks that one is absent as well as
  // that the other is present.
  EXPECT_FALSE(HasTag(action, UI_OrderScreeen::cAcceptBtnTag));
  // For an accepted task acceptBtn is the inactive one of the two buttons, yet it carries the same
  // tag as actionBtn.
  EXPECT_TRUE(HasTag(*Screen().acceptBtn.Get(), UI_OrderScreeen::cFixBtnTag));
  Tap(&action);
  // The single entry shows that a tap in the fix state only opens the tip. Serving would have
  // added "hand pizza of task 5".
  EXPECT_EQ(journal, (Journal{"tip spices pepper Cook"}));
  // A portion the kitchen cannot cook makes the order skippable.
  EXPECT_TRUE(Screen().skipBtn.Get()->IsEnabled().Value());
}

TEST_F(UI_OrderScreeenTest, AMissingToppingNamesTheApplianceTheIngredientsShopSells) {
  AddTask("Visitors", 5, {{"pizza_olive", 1}});
  Start();
  // An ingredient with an appliance gives that appliance's name key. One without, such as basil
  // here, gives an empty string and not a key built from its id.
  EXPECT_EQ(UI_OrderSubTask::GetMissingEnvObjTextName("olive"), "envobj_olive_box_name");
  EXPECT_EQ(UI_OrderSubTask::GetMissingEnvObjTextName("basil"), "");
  Screen().MountData(*FindTask(5));
  EXPECT_EQ(Screen().problemLabel.Get()->Text(), "c_order_screen_dont_have_topping");
  Tap(Screen().actionBtn.Get());
  EXPECT_EQ(journal, (Journal{"tip topping olive Cook"}));
}

TEST_F(UI_OrderScreeenTest, AnAcceptedOrderServesItsFirstPortionAndShowsTheMainScreen) {
  AddTask("Visitors", 5, {{"pizza", 2}});
  Start();
  Screen().MountData(*FindTask(5));
  EXPECT_TRUE(Screen().actionBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Screen().acceptBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Screen().actionBtn.Get()->CurrentState(), kNormal);
  EXPECT_EQ(Screen().problemLabel.Get()->Text(), "");
  // All cookable: no skip for an ordinary player.
  EXPECT_FALSE(Screen().skipBtn.Get()->IsEnabled().Value());
  // UI calls made while mounting are already in the journal, so the comparison starts from its
  // present size.
  const size_t before = ui->journal.size();
  Tap(Screen().actionBtn.Get());
  // One tap writes one hand entry, although the order gives pizza the number 2.
  EXPECT_EQ(journal, (Journal{"hand pizza of task 5"}));
  EXPECT_EQ(UiSince(before), (Journal{"widget 0", "show screen 0"}));
}

TEST_F(UI_OrderScreeenTest, AcceptingStartsServingOnlyOnceTheRequestSucceeded) {
  // The last argument leaves the task not accepted, so after the mount acceptBtn is active and
  // actionBtn is not.
  AddTask("Visitors", 5, {{"pizza", 1}}, false);
  Start();
  Task& task = *FindTask(5);
  Screen().MountData(task);
  ASSERT_TRUE(Screen().acceptBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Screen().actionBtn.Get()->GetSceneObject().ActiveSelf());
  // The request is created on the task's own operation data and not by a tap. Serving that follows
  // therefore shows that the screen listens to the operation, whoever started it.
  auto request = task.GetOperationData_AcceptTask().CreateRequest();
  ASSERT_NE(request, nullptr);
  auto queued = PopRequest();
  queued->Complete(-4, nullptr);
  EXPECT_TRUE(journal.empty());
  // The failed answer uses nothing up: the same operation data creates a second request. The
  // returned pointer can be dropped, because PopRequest still finds the request in the queue.
  task.GetOperationData_AcceptTask().CreateRequest();
  PopRequest()->Complete(200, nullptr);
  // The document still has the task as not accepted at this point, so serving depends on the
  // answer and not on the model.
  EXPECT_EQ(journal, (Journal{"hand pizza of task 5"}));
  EXPECT_EQ(ui->journal.back(), "show screen 0");
  // The model says accepted: the buttons swap.
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_isaccepted(true);
  Update();
  EXPECT_FALSE(Screen().acceptBtn.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Screen().actionBtn.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(UI_OrderScreeenTest, TheSkipAsksFirstAndGoesBackOnlyWhenTheRemovalSucceeds) {
  // The missing topping is needed here: an ordinary player gets an enabled skip button only when
  // the kitchen cannot cook some portion.
  AddTask("Visitors", 5, {{"pizza_olive", 1}});
  Start();
  Task& task = *FindTask(5);
  Screen().MountData(task);
  Tap(Screen().skipBtn.Get());
  const std::string skip = "order_screen_сonfirm_skip_order_";
  const std::string operation = task.GetOperationData_RemoveTask().Uid();
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // that the uid begins with "RemoveTask:".
  EXPECT_EQ(operation.rfind("RemoveTask:", 0), 0u);
  // The box entry ends with the operation's uid, which ties the box to the removal of this very
  // task.
  ASSERT_EQ(journal, (Journal{"box " + skip + "msg " + skip + "header " + skip + "btn_ok " + skip +
                                  "btn_cancel 1 " + operation,
                              "box shown"}));
  // The addresses are compared: the box points at the task's own price list and holds no copy, so
  // the pointer is good only as long as that list.
  EXPECT_EQ(box.priceList, &task.RemovePrice());
  // Confirming closes the box; the screen waits for the answer.
  const size_t before = ui->journal.size();
  box.closeCallback.Invoke(true);
  // The test sends the request itself, from the operation data handed to the box. Closing the box
  // with true does not move the screen; only the answer does.
  box.operationData->CreateRequest();
  EXPECT_EQ(UiSince(before), Journal{});
  PopRequest()->Complete(-4, nullptr);
  EXPECT_EQ(UiSince(before), Journal{}) << "a failed removal keeps the order on screen";
  // A second try goes through the same operation data. The screen must still be listening after
  // the failure, or this success would not take it back.
  box.operationData->CreateRequest();
  PopRequest()->Complete(200, nullptr);
  EXPECT_EQ(UiSince(before), (Journal{"show previous screen"}));
}

// A removal that succeeds ends the task by three roads at once: the answer,
// the task's completion and its leaving the model. The screen goes back once,
// in whichever order they come.
TEST_F(UI_OrderScreeenTest, ASucceededSkipGoesBackOnceHoweverTheTasksEndArrives) {
  // Each case has a task of its own, because running a case deletes its task from the document.
  struct Case {
    const char* name;
    uint32_t task;
    // When true, the answer completes before the task leaves the model. When false, the task
    // leaves while the request is still pending.
    bool answerFirst;
  };
  const Case cases[] = {{"the answer first", 5, true}, {"the task's end first", 6, false}};
  for (const Case& c : cases)
    AddTask("Visitors", c.task, {{"pizza_olive", 1}});
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases mount on the same screen, so the single entry expected in the second also shows
    // that the first mount left no extra step back behind.
    Screen().MountData(*FindTask(c.task));
    Tap(Screen().skipBtn.Get());
    box.closeCallback.Invoke(true);
    ASSERT_NE(box.operationData, nullptr);
    box.operationData->CreateRequest();
    // Taken after the request exists and before either ending arrives, so both orders are measured
    // over the same stretch.
    const size_t before = ui->journal.size();
    const auto leave = [&] {
      // The task completes and goes, as the removal's document says.
      auto& running = *doc.mutable_visitortasksprogress()
                           ->mutable_groupsdata(0)
                           ->mutable_groupentries(0)
                           ->mutable_tasksprogress()
                           ->mutable_runningtasks();
      for (auto& task : running)
        if (task.taskinvid() == c.task)
          task.set_iscompleted(true);
      // Updating between the two edits lets the model see the task completed while it is still
      // listed. With one update after both edits it would see only the disappearance, and one of
      // the three roads would go untested.
      Update();
      // The size is read again on each round, so deleting inside the loop does not run past the
      // end. The element that moves into the freed place is skipped, which is harmless because the
      // task ids differ.
      for (int i = 0; i < running.size(); ++i)
        if (running.Get(i).taskinvid() == c.task)
          running.DeleteSubrange(i, 1);
      Update();
    };
    if (!c.answerFirst)
      leave();
    // In the second case this answer reaches a task that has already left the model, and it must
    // not add another step back.
    PopRequest()->Complete(200, nullptr);
    if (c.answerFirst)
      leave();
    EXPECT_EQ(FindTask(c.task), nullptr) << "the task left";
    EXPECT_EQ(UiSince(before), (Journal{"show previous screen"}));
  }
}

TEST_F(UI_OrderScreeenTest, AGroupWithoutARemovePriceStillOffersTheSkipAtAnEmptyPrice) {
  // The price is cleared before the task is added and before Start, so the task never meets a
  // group that has one.
  for (auto& [id, group] : configs.taskGroups)
    if (id == "Visitors")
      group.clear_removeprice();
  AddTask("Visitors", 5, {{"pizza_olive", 1}});
  Start();
  Screen().MountData(*FindTask(5));
  Tap(Screen().skipBtn.Get());
  // A missing price reaches the box as an empty list and not as a null pointer. ASSERT is used
  // because the next line dereferences it.
  ASSERT_NE(box.priceList, nullptr);
  EXPECT_TRUE(box.priceList->IsEmpty());
  EXPECT_NE(box.operationData, nullptr);
}

TEST_F(UI_OrderScreeenTest, ATesterMaySkipAnOrderTheKitchenCanCook) {
  // Plain pizza can be cooked, and an ordinary player gets no skip for it, so the enabled button
  // for task 5 can come only from the tester attribute.
  CoreGameImpl::Requests::Handlers::HandlersUtils::SetProfileAttrs(false, profile.document,
                                                                   {pdata::ProfileAttr_Tester});
  AddTask("Visitors", 5, {{"pizza", 1}});
  // Narrative orders cannot be removed at all: no skip whoever plays.
  AddTask("Narrative", 6, {{"pizza_olive", 1}});
  Start();
  Screen().MountData(*FindTask(5));
  EXPECT_TRUE(Screen().skipBtn.Get()->IsEnabled().Value());
  Screen().MountData(*FindTask(6));
  // Both reasons for a skip hold here, the tester attribute and the missing topping, and the
  // narrative group still overrules them.
  EXPECT_FALSE(Screen().skipBtn.Get()->IsEnabled().Value());
  EXPECT_EQ(Screen().orderTypeLabel.Get()->Text(), "order_task_narraive");
}

TEST_F(UI_OrderScreeenTest, ASecondMountLeavesNothingOfTheFirst) {
  // The first task leaves a fix state, a reason and one row. The second is cookable and has two
  // rows, so a leftover of any of these would show in the checks below.
  AddTask("Visitors", 5, {{"pizza_olive", 1}});
  AddTask("Visitors", 6, {{"pizza", 1}, {"pizza", 3}});
  Start();
  FindTask(5)->TaskDetails().SetOwnerInfo(nullptr, "ann");
  FindTask(6)->TaskDetails().SetOwnerInfo(nullptr, "bob");
  Screen().MountData(*FindTask(5));
  // The tag is kept in a variable because it is looked for again after the second mount, when it
  // must be gone.
  const std::string annTag = Screen().OwnerTag("ann");
  EXPECT_EQ(annTag, "_OwnerId_ann");  // the bare content has no element tag yet
  EXPECT_TRUE(HasTag(Screen(), annTag));
  Screen().MountData(*FindTask(6));
  rt.Frame();  // the old rows go at the end of the frame
  EXPECT_FALSE(HasTag(Screen(), annTag));
  EXPECT_TRUE(HasTag(Screen(), Screen().OwnerTag("bob")));
  // Two entries of the same type stay two rows; they are not merged.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"pizza", "pizza"}));
  // Rows() reads the row views, while this counts the scene objects. Before the frame above the
  // old row would still be counted, 1 + 2 = 3.
  EXPECT_EQ(Screen().subTasksContainer.Get()->GetSceneObject().ChildCount(), 2u);
  EXPECT_EQ(Screen().actionBtn.Get()->CurrentState(), kNormal);
  EXPECT_TRUE(HasTag(*Screen().actionBtn.Get(), UI_OrderScreeen::cAcceptBtnTag));
  EXPECT_EQ(Screen().problemLabel.Get()->Text(), "");
  EXPECT_EQ(Screen().orderTypeLabel.Get()->Text(), "order_task_default");
}

TEST_F(UI_OrderScreeenTest, EmptyRewardButTipsLeavesTheRewardRowShown) {
  // The returned reference points into the document, so Order can still fill the entry before
  // Start.
  pdata::TaskProgressEntry& task = AddTask("Visitors", 5, {});
  Order(task, {{"pizza", 1}}, 250);
  Start();
  Screen().MountData(*FindTask(5));
  // The row must stay active when there are only tips to show. Hiding it because the reward itself
  // is empty would fail here.
  EXPECT_TRUE(Screen().rewards.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Screen().tipsReward.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(UI_OrderScreeenTest, ACompletedTaskClosesTheScreenDuringTheMount) {
  // Completion is set before Start, so the mount meets a task that has already ended and no later
  // change announces it.
  AddTask("Visitors", 5, {{"pizza", 1}}).set_iscompleted(true);
  Start();
  const size_t before = ui->journal.size();
  Screen().MountData(*FindTask(5));
  // Neither a frame nor an update runs after MountData, so the step back must happen inside the
  // mount itself.
  EXPECT_EQ(UiSince(before), (Journal{"show previous screen"}));
}

TEST_F(UI_OrderScreeenTest, TheFrameMountsATaskGivenBeforeItsContentArrives) {
  AddTask("Visitors", 5, {{"pizza", 1}});
  Start();
  auto& frameObject = rt.Scenes().ActiveScene().CreateObject("frame", Engine::TransformKind::Rect);
  auto& frame = frameObject.AddComponent<CoreGame::UI_OrderScreeen_Frame>();
  // The path is set before the frame is initialized, and Init then gives it the screen type from
  // which the tag at the end of the test is made.
  frame.contentPrefabPath = "Prefabs/UI/Screens/Content/UI_OrderScreeen";
  CoreGame::BaseUtils::TryInitialize(frame);
  frame.Init(CoreGame::eScreenType::OrderScreen);
  frame.MountData(*FindTask(5));
  EXPECT_EQ(frame.Task(), FindTask(5));
  // Mounting only stores the task and loads no content, so the frame has to hand the task over
  // once the content exists.
  EXPECT_EQ(frame.Content().Value(), nullptr);
  frame.ShowScreen(std::nullopt);
  rt.Frame();
  UI_OrderScreeen* content = frame.Content().Value();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->MountedTask(), FindTask(5));
  EXPECT_EQ(content->SubTaskViews().size(), 1u);
  // The content takes the screen's tag, and the owner tag builds on it.
  EXPECT_EQ(content->OwnerTag("x"), "UI_Screen_OrderScreen_OwnerId_x");
}

}  // namespace
}  // namespace CookingTest
