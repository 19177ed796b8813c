// The multi-orders screen: one block per order with separators between,
// the share of completed orders (0 for a task without orders), merged
// tips, the first problem in the Custom state, serving the first order
// with a dish to cook, and the timer that follows the task's time.
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/view/ui/cooking/CookingFixture.h"
#include "view/ui/cooking/UI_MultiOrdersScreen.h"
#include "view/ui/cooking/UI_OrderSubTask.h"
#include "view/ui/cooking/UI_OrderTask.h"

namespace CookingTest {
namespace {

using CoreGame::UI_MultiOrdersScreen;
using CoreGame::UI_OrderTask;
using Kelvra::Game::LocalizationManager;

// Each test fills the document with Courier, Order and, where dishes are under way, Cooking. It
// then calls Start, and only after that mounts the task found by FindTask on Screen.
class UI_MultiOrdersScreenTest : public CookingFixture {
 protected:
  UI_MultiOrdersScreen& Screen() {
    // Created on first use and then cached, so every later Screen() or Block() in a test reaches
    // the instance that was mounted. A new instance per call would have no task mounted.
    if (screen == nullptr)
      screen =
          &Instantiate<UI_MultiOrdersScreen>("Prefabs/UI/Screens/Content/UI_MultiOrdersScreen");
    return *screen;
  }
  pdata::TaskProgressEntry& Courier(uint32_t id) { return AddTask("Courier", id, {}); }
  UI_OrderTask& Block(size_t index) { return *Screen().OrdersViews().at(index).Target(); }
  // Returns void because ASSERT_NE leaves the function with a bare return. A null button therefore
  // ends only this helper, and the test body goes on.
  static void Tap(CoreGame::UI_Button* button) {
    ASSERT_NE(button, nullptr);
    button->OnTap();
    CoreGame::UI_Manager::FreeClickedButton(button->GetGameCycleUniqueId());
  }
  // The hand's cooking items: `count` dishes of order `order`'s first portion.
  void Cooking(uint32_t id, uint32_t order, int count) {
    for (int i = 0; i < count; ++i) {
      pdata::CookingItem* item = doc.mutable_hand()->add_cookingitems();
      // The item is already in the list when its size is read, so ids start at 1 and stay unique
      // across several calls.
      item->set_id(static_cast<uint32_t>(doc.hand().cookingitems_size()));
      item->mutable_base()->set_taskinvid(id);
      item->mutable_base()->set_ordersubtaskid(order);
      item->mutable_base()->set_grouptypeid("Courier");
      item->mutable_base()->set_groupentrytypeid("Regular");
      item->set_recipetypeid(1);
      // The window runs from 10 seconds before kNow to 50 after it, so the dish is still cooking
      // when the screen is mounted.
      item->set_starttime(ModelTest::kNow - 10);
      item->set_finishtime(ModelTest::kNow + 50);
    }
  }

  UI_MultiOrdersScreen* screen = nullptr;
};

TEST_F(UI_MultiOrdersScreenTest, ThreeOrdersTheSecondDoneMakeThreeBlocksTwoSeparatorsAndAThird) {
  pdata::TaskProgressEntry& task = Courier(9);
  Order(task, {{"pizza", 1}}, 100);
  Order(task, {{"pizza", 1}}, 200).set_iscompleted(true);
  Order(task, {{"pizza", 2}}, 300);
  Start();
  Screen().MountData(*FindTask(9));
  // Fatal, because the checks below index blocks up to 2.
  ASSERT_EQ(Screen().OrdersViews().size(), 3u);
  EXPECT_EQ(Screen().Separators().size(), 2u);
  // In the list: block, separator, block, separator, block.
  const auto& list = Screen().tasksScroll.Get()->Content()->GetSceneObject();
  ASSERT_EQ(list.ChildCount(), 5u);
  EXPECT_EQ(&list.Child(1), Screen().Separators()[0].Target());
  EXPECT_EQ(Block(0).numberLabel.Get()->Text(), "1");
  // Labels count from 1 and a completed order keeps its number, so the block at index 2 reads 3.
  EXPECT_EQ(Block(2).numberLabel.Get()->Text(), "3");
  EXPECT_TRUE(Block(1).completedView.Get()->ActiveSelf());
  EXPECT_TRUE(Block(1).SubTaskViews().empty());
  EXPECT_EQ(Block(2).SubTaskViews().size(), 1u);
  EXPECT_FLOAT_EQ(Screen().progress.Get()->Progress(), 1.0f / 3.0f);
  EXPECT_EQ(Screen().progressLabel.Get()->Text(), LocalizationManager::GetProgressString(1, 3));
  // Tips of all orders, as one list: 1 + 2 + 3 gold.
  const auto& merged = Screen().tipsReward.Get()->rewardElements.items;
  ASSERT_FALSE(merged.empty());
  // 100 + 200 + 300 from the three Order calls; the completed order's 200 is part of the sum.
  EXPECT_EQ(merged[0].Get()->Model()->Count(), 600);
}

TEST_F(UI_MultiOrdersScreenTest, ACourierTaskWithoutOrdersShowsZeroNotZeroOverZero) {
  Courier(9);
  Start();
  Screen().MountData(*FindTask(9));
  EXPECT_TRUE(Screen().OrdersViews().empty());
  // Zero completed out of zero orders would give NaN if divided as floats, so the value is tested
  // for NaN as well as for 0.
  const float shown = Screen().progress.Get()->Progress();
  EXPECT_FALSE(std::isnan(shown));
  EXPECT_EQ(shown, 0.0f);
  EXPECT_EQ(Screen().progressLabel.Get()->Text(), LocalizationManager::GetProgressString(0, 0));
  // And a tap on serve has nothing to serve.
  Tap(Screen().actionBtn.Get());
  EXPECT_TRUE(journal.empty());
}

TEST_F(UI_MultiOrdersScreenTest, TheFirstProblemIsTheOneShownAndFixed) {
  pdata::TaskProgressEntry& task = Courier(9);
  Order(task, {{"pizza_pepper", 1}});
  Order(task, {{"pizza", 1}});
  Order(task, {{"pizza_olive", 1}});
  Start();
  Screen().MountData(*FindTask(9));
  // Order position decides here: the first order's missing spice wins over the third's missing
  // topping, although within a single portion a topping is reported before a spice.
  EXPECT_EQ(Screen().problemLabel.Get()->Text(), "c_order_screen_dont_have_spice");
  CoreGame::UI_StateButton& action = *Screen().actionBtn.Get();
  EXPECT_EQ(action.CurrentState(), kCustom);
  const auto& tags = action.SettedGameTags();
  EXPECT_NE(std::find(tags.begin(), tags.end(), "UI_OrderDetails_FixBtn"), tags.end());
  // The third order has its own problem, yet the label above and the tap below deal only with the
  // first.
  EXPECT_FALSE(Block(2).IsAvailable());
  Tap(&action);
  EXPECT_EQ(journal, (Journal{"tip spices pepper Cook"}));
}

TEST_F(UI_MultiOrdersScreenTest, AnOrderAllCookingShowsItsProgressAndServingTakesTheNext) {
  pdata::TaskProgressEntry& task = Courier(9);
  Order(task, {{"pizza", 1}});
  Order(task, {{"pizza", 2}});
  // The first order needs one dish and has one cooking, so nothing is left to start there. The
  // second needs two and has none, so serving must pick it.
  Cooking(9, 0, 1);
  Start();
  Screen().MountData(*FindTask(9));
  EXPECT_TRUE(Block(0).inProgressView.Get()->ActiveSelf());
  EXPECT_TRUE(Block(0).SubTaskViews().empty());
  EXPECT_EQ(Block(0).subTasksContainer.Get()->Padding().bottom, 0);
  EXPECT_EQ(Block(1).subTasksContainer.Get()->Padding().bottom, Block(1).subTasksBottomPadding);
  // Mounting may already have written to this journal, so its size is kept and only the entries
  // made by the tap are compared.
  const size_t before = ui->journal.size();
  Tap(Screen().actionBtn.Get());
  EXPECT_EQ(journal, (Journal{"hand pizza of task 9"}));
  EXPECT_EQ(UiSince(before), (Journal{"widget 0", "show screen 0"}));
  // Index 1 is the second order, the first one with a dish still to cook.
  EXPECT_EQ(hand.lastOrder, FindTask(9)->TryFindSubTasks<GameModels::BM_SubTask_Order>(false)[1]);
}

TEST_F(UI_MultiOrdersScreenTest, TheTimerShowsWhileTheTaskTimeRunsAndItsEndGoesBack) {
  pdata::TaskProgressEntry& task = Courier(9);
  Order(task, {{"pizza", 1}});
  task.set_starttime(ModelTest::kNow - 10);
  task.set_finishtime(ModelTest::kNow + 5);
  Start();
  Screen().MountData(*FindTask(9));
  EXPECT_TRUE(Screen().timerLabel.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Screen().timerLabel.Get()->Text(), "multi_order_screen_timer");
  const size_t before = ui->journal.size();
  // The task ends 5 seconds after kNow and the clock moves 6, so the next frame finds the time
  // already over.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 6000);
  rt.Frame();
  EXPECT_FALSE(Screen().timerLabel.Get()->GetSceneObject().ActiveSelf());
  EXPECT_EQ(UiSince(before), (Journal{"show previous screen"}));
}

}  // namespace
}  // namespace CookingTest
