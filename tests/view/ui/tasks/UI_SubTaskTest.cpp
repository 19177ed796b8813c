// The sub-task card: its views and buttons in each state, one claim request
// however often the claim button is tapped, the required parts, and the
// card of an order, whose Go button serves the order's next portion.
#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "tests/view/ui/tasks/TasksFixture.h"
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/tasks/UI_SubTaskGoButtons.h"

namespace TasksTest {
namespace {

using CoreGame::UI_SubTask;

class UI_SubTaskTest : public TasksFixture {};

TEST_F(UI_SubTaskTest, AnOpenSubTaskShowsItsProgressAndGetsItsGoAndSkipButtons) {
  pdata::TaskProgressEntry& task = AddTask("Visitors", 7, {});
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 0, 30);
  Start();
  UI_SubTask& card = MakeCard();
  Task& model = *FindTask(7);
  card.MountModel(model, SubTask(model, 0));

  EXPECT_EQ(card.ProgressLabel()->Text(), "0/2");
  EXPECT_TRUE(card.ProgressView()->ActiveSelf());
  EXPECT_FALSE(card.CompleteView()->ActiveSelf());
  EXPECT_TRUE(card.BaseInfoView()->ActiveSelf());
  EXPECT_FALSE(card.SubTaskCompletedView()->ActiveSelf());
  EXPECT_TRUE(Children(card.ClaimContainer()).empty());

  // Loads are served inside the call before the app state has loaded: the
  // skip button first, then the Go button.
  const auto actions = Children(card.ActionsContainer());
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_NE(actions[0]->GetComponentInChildren<CoreGame::UI_BuyStateButton>(true), nullptr);
  auto* go = actions[1]->GetComponent<CoreGame::UI_MakeRecipes_ActionButton>();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->Model(), &SubTask(model, 0));
  EXPECT_TRUE(HasTag(*go->ActionButton(), "UI_SubTask_Go"));
  EXPECT_TRUE(HasTag(*go->ActionButton(), "UI_SubTask_Go_MakeRecipes"));
  EXPECT_FALSE(HasTag(*go->ActionButton(), "UI_SubTask_Fix"));
}

TEST_F(UI_SubTaskTest, ACompletedSubTaskShowsTheMaximumAndGetsNoButtons) {
  pdata::TaskProgressEntry& task = AddTask("Visitors", 7, {});
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 2, 30).set_iscompleted(true);
  Start();
  UI_SubTask& card = MakeCard();
  Task& model = *FindTask(7);
  card.MountModel(model, SubTask(model, 0));

  EXPECT_EQ(card.ProgressLabel()->Text(), "2/2");
  EXPECT_FLOAT_EQ(card.ProgressBar()->Progress(), 1.0f);
  EXPECT_TRUE(card.CompleteView()->ActiveSelf());
  EXPECT_FALSE(card.ProgressView()->ActiveSelf());
  EXPECT_TRUE(card.SubTaskCompletedView()->ActiveSelf());
  EXPECT_FALSE(card.BaseInfoView()->ActiveSelf());
  EXPECT_TRUE(Children(card.ActionsContainer()).empty());
  EXPECT_TRUE(Children(card.ClaimContainer()).empty());
}

TEST_F(UI_SubTaskTest, TappingTheClaimButtonTwiceSendsOneRequest) {
  pdata::TaskProgressEntry& task = AddTask("Visitors", 7, {});
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 2);
  Start();
  CountRequests();
  UI_SubTask& card = MakeCard();
  Task& model = *FindTask(7);
  card.MountModel(model, SubTask(model, 0));
  Flush();

  const auto claims = Children(card.ClaimContainer());
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_TRUE(card.CompleteView()->ActiveSelf());
  auto* button = claims[0]->GetComponentInChildren<CoreGame::UI_Button>(true);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(HasTag(*button, "UI_FlowGrade_Claim_Btn"));
  Tap(button);
  Tap(button);
  EXPECT_EQ(CountRequests(), 1u);
}

TEST_F(UI_SubTaskTest, ClearEndsTheMountAndDestroysTheButtonsButKeepsTheViews) {
  pdata::TaskProgressEntry& task = AddTask("Visitors", 7, {});
  Counting(task, pdata::SubTaskTypeMakeRecipes, "pizza", 2, 1, 30);
  Start();
  UI_SubTask& card = MakeCard();
  Task& model = *FindTask(7);
  card.MountModel(model, SubTask(model, 0));
  card.Clear();
  EXPECT_EQ(card.Model(), nullptr);
  EXPECT_EQ(card.TaskModel(), nullptr);
  EXPECT_TRUE(Children(card.ActionsContainer()).empty());
  EXPECT_EQ(card.ProgressLabel()->Text(), "1/2");
  EXPECT_TRUE(card.ProgressView()->ActiveSelf());
}

TEST_F(UI_SubTaskTest, ACardTemplateWithoutItsPartsIsRefusedByName) {
  // Construction errors are the game cycle's to log; preparation then
  // refuses the card for want of its force-complete button.
  Start();
  CoreGame::ScopedLogCapture log{"GameCycle"};
  Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject("bare");
  try {
    CoreGame::EntityExtension::AddComponentAndInit<UI_SubTask>(object);
    FAIL() << "a card without its parts was prepared";
  } catch (const CoreGame::Exception& error) {
    EXPECT_STREQ(error.what(), "Not found game object with name 'forceCompleteButton'.");
  }
  const auto events = log.EventsOf("GameCycle");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Msg(), "Error in OnConstructed.");
  EXPECT_NE(events[0].exceptionText.find("Not found game object with name 'progressView'."),
            std::string::npos);
}

TEST_F(UI_SubTaskTest, AnOrderCardsGoButtonServesTheNextPortionNotCookedYet) {
  // A card holds the whole order: its Go button is the order-level one
  // (the portion button cannot take an order), and it hands over the first
  // portion not completely cooked.
  pdata::TaskProgressEntry& task = AddTask("Visitors", 9, {{"pizza", 1}, {"pizza_olive", 1}});
  task.mutable_subtasks(0)->mutable_order()->mutable_ordertasks(0)->set_progressvalue(1);
  task.mutable_subtasks(0)->mutable_order()->mutable_ordertasks(0)->set_issatisfied(true);
  Start();
  UI_SubTask& card = MakeCard();
  Task& model = *FindTask(9);
  card.MountModel(model, SubTask(model, 0));
  const auto actions = Children(card.ActionsContainer());
  ASSERT_EQ(actions.size(), 1u);
  auto* go = actions[0]->GetComponent<CoreGame::UI_OrderSubTask_ActionButton>();
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(HasTag(*go->ActionButton(), "UI_SubTask_Go_Order"));
  const size_t from = ui->journal.size();
  Tap(go->ActionButton());
  EXPECT_EQ(journal.back(), "hand pizza_olive of task 9");
  EXPECT_EQ(UiSince(from), (Journal{"widget 0", "show screen 0"}));
}

}  // namespace
}  // namespace TasksTest
