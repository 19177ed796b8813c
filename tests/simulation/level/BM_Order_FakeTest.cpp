/*
 * Builds fake visitor orders from a small config and checks how servings, skips and deadlines
 * close them. The fixture fills the config, loads it and creates the model; Make then constructs
 * an order while a scripted random source decides its type and wait. TrySatisfy credits a serving
 * to the first open portion of that dish, and the order is satisfied once no portion is open,
 * whether it was filled or skipped. The random source must be in place before construction,
 * because the constructor does the drawing.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "model/state/BM_Utils.h"
#include "simulation/level/BM_Order_Fake.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// One visitor task whose order types are "lunch" (two pizzas and a drink)
// and "twins" (one pizza twice over).
class FakeOrderTest : public ModelTest::ModelFixture {
 protected:
  FakeOrderTest() {
    config_game::TaskSystemPool_EntryData& pool =
        *configs.flowGrades[0].mutable_taskspool()->add_entries();
    pool.add_grouptypeids("Visitors");
    pool.add_entrytypeids("Regular");
    config_game::TasksEntry& task = *pool.add_tasks();
    task.set_balancevalue(1);
    task.add_subtasks()->mutable_order()->add_ordertypeids("lunch");
    // Reaches the subtask added just above, so both ids belong to one order and the second draw
    // chooses between them: 0 gives "lunch", 1 gives "twins".
    task.mutable_subtasks(0)->mutable_order()->add_ordertypeids("twins");
    AddOrderType("lunch", {{"pizza", 2}, {"drink", 1}});
    AddOrderType("twins", {{"pizza", 1}, {"pizza", 1}});
    // This recipe is what lets a search for the ingredient "dough" end at a pizza portion.
    configs.AddRecipe(1, "pizza", {"dough"});
    auto& subTask = *configs.tasksView.add_subtasksdefaultdata();
    subTask.set_subtasktype("Order");
    // Comes after all the config is filled in. A test that changes the config later has to call
    // Load again.
    Load();
    CreateModel();
    ApplyAndFlush(pdata::PDataGameBase());
  }
  // Takes a list of pairs, not a map, so that one dish can be named twice and become two portions.
  void AddOrderType(const std::string& id, std::vector<std::pair<std::string, uint32_t>> dishes) {
    config_game::OrderType& type = configs.orders.emplace_back();
    type.set_ordertypeid(id);
    for (const auto& [dish, count] : dishes) {
      auto* recipe = type.add_recipes();
      recipe->set_resulttokentypeid(dish);
      recipe->set_counts(count);
    }
  }
  // Draws: the pool's task (always 0 of 1), the order type, then the wait.
  std::unique_ptr<BM_Order_Fake> Make(int32_t orderType, bool isInfinity, int32_t wait = 70) {
    // An endless order draws no wait, so its script holds two values instead of three.
    draws = std::make_unique<TestSupport::ScriptedRandom>(
        isInfinity ? std::vector<int64_t>{0, orderType} : std::vector<int64_t>{0, orderType, wait});
    Root().Utils().SetRandomSource(draws.get());
    auto order = std::make_unique<BM_Order_Fake>(42, isInfinity);
    Root().Utils().SetRandomSource(nullptr);
    return order;
  }

  // Kept by the fixture so that a test can read the bounds of the draws after Make has returned;
  // the next Make replaces it.
  std::unique_ptr<TestSupport::ScriptedRandom> draws;
};

TEST_F(FakeOrderTest, ServingsCountAgainstTheFirstOpenPortionOfTheDish) {
  auto order = Make(0, false);
  EXPECT_EQ(order->OrderTypeId(), "lunch");
  EXPECT_EQ(order->OrderGameCycleUniqueId(), 42u);
  EXPECT_FALSE(order->IsReal());
  // Portions are counted per recipe line, not per serving: two pizzas and one drink make 2.
  ASSERT_EQ(order->OrderPortionsCount(), 2u);
  auto& pizza = *order->OrderPortions()[0];
  EXPECT_TRUE(order->TrySatisfy("pizza", 1));
  EXPECT_FALSE(pizza.IsCompletedNow());
  // The progress is not capped: 1 + 2 gives 3 against a maximum of 2, and the portion closes.
  EXPECT_TRUE(order->TrySatisfy("pizza", 2));  // past the maximum
  EXPECT_TRUE(pizza.IsCompletedNow());
  EXPECT_EQ(pizza.ProgressValue().Value(), 3u);
  EXPECT_FALSE(order->TrySatisfy("pizza", 1));  // no open pizza portion
  EXPECT_FALSE(order->TrySatisfy("soup", 1));   // nobody wants soup
  EXPECT_FALSE(order->IsSatisfied());
  EXPECT_TRUE(order->TrySatisfy("drink", 1));
  EXPECT_TRUE(order->IsSatisfied());
  EXPECT_TRUE(order->OrderIsCompleted().Value());
  EXPECT_FALSE(order->TrySatisfy("drink", 1));  // satisfied already
}

TEST_F(FakeOrderTest, TwoPortionsOfOneDishFillInOrder) {
  auto order = Make(1, false);
  EXPECT_EQ(order->TryFindActiveOrderTaskWithResult("pizza"), order->OrderPortions()[0].get());
  // Both searches pass over completed portions, so once the first pizza is served the dish search
  // moves to the second.
  EXPECT_EQ(order->TryFindActiveOrderTaskWithIngredient("dough"), order->OrderPortions()[0].get());
  EXPECT_TRUE(order->TrySatisfy("pizza", 1));
  EXPECT_TRUE(order->OrderPortions()[0]->IsCompletedNow());
  EXPECT_FALSE(order->OrderPortions()[1]->IsCompletedNow());
  EXPECT_EQ(order->TryFindActiveOrderTaskWithResult("pizza"), order->OrderPortions()[1].get());
  EXPECT_EQ(order->TryFindActiveOrderTaskWithIngredient("cheese"), nullptr);
  EXPECT_TRUE(order->TrySatisfy("pizza", 1));
  EXPECT_TRUE(order->IsSatisfied());
  EXPECT_EQ(order->TryFindActiveOrderTaskWithResult("pizza"), nullptr);
}

// A skip closes a portion; when it closes the last open one the order is
// satisfied, so nobody waits on a dish that will never come.
TEST_F(FakeOrderTest, SkippingTheLastOpenPortionSatisfiesTheOrder) {
  auto order = Make(0, true);
  order->OrderPortions()[1]->Skip();
  EXPECT_TRUE(order->OrderPortions()[1]->IsCompletedNow());
  // A skipped portion is complete with its progress still at 0, so completion cannot be read from
  // the progress alone.
  EXPECT_EQ(order->OrderPortions()[1]->ProgressValue().Value(), 0u);
  EXPECT_FALSE(order->IsSatisfied());
  EXPECT_TRUE(order->TrySatisfy("pizza", 2));
  EXPECT_TRUE(order->IsSatisfied());

  // The same two steps in reverse: here the skip closes the last portion, so it has to satisfy the
  // order itself, without a further serving.
  auto other = Make(0, true);
  EXPECT_TRUE(other->TrySatisfy("pizza", 2));
  other->OrderPortions()[1]->Skip();
  EXPECT_TRUE(other->IsSatisfied());
}

TEST_F(FakeOrderTest, DeadlinesAndTheirDebugText) {
  auto timed = Make(0, false, 65);
  // The upper bounds of the three draws in order: one task, two order types, and 90 for the wait.
  EXPECT_EQ(draws->Bounds(), (std::vector<int64_t>{1, 2, 90}));
  EXPECT_EQ(timed->GetDebugInfo(), "00:01:05");
  EXPECT_FALSE(timed->CompleteTime().IsTimeCome());
  // The wait of 65 was drawn in seconds, hence 65 x 1000 ms; the deadline counts as come at that
  // very moment.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 65000);
  EXPECT_TRUE(timed->CompleteTime().IsTimeCome());

  auto forever = Make(0, true);
  EXPECT_EQ(forever->GetDebugInfo(), "00:00:00");
  // 400 days are 34,560,000,000 ms, more than 32 bits hold; the ll on the first factor makes the
  // whole product 64-bit.
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 400ll * 24 * 3600 * 1000);
  EXPECT_FALSE(forever->CompleteTime().IsTimeCome());
}

TEST_F(FakeOrderTest, PortionsCarryTheOrderViewDataAndRefuseTheirTexts) {
  auto order = Make(0, true);
  auto& portion = *order->OrderPortions()[0];
  ASSERT_NE(portion.ViewData(), nullptr);
  // The text comes from the view record that the fixture added, not from the order type.
  EXPECT_EQ(portion.ViewData()->Record.subtasktype(), "Order");
  EXPECT_EQ(portion.SubTaskType(), pdata::SubTaskTypeOrder);
  EXPECT_EQ(portion.ProgressMax().Value(), 2u);
  EXPECT_FALSE(portion.IsNotCompletelyCooked());
  EXPECT_TRUE(order->OrderRewardList().RewardsTokens().empty());
  // These getters throw instead of returning blanks, so code that shows portions must not call
  // them on a fake order.
  EXPECT_THROW(portion.GetUiProgress(), CoreGame::NotImplementedException);
  EXPECT_THROW(portion.GetUiSubjectName(), CoreGame::NotImplementedException);
  EXPECT_THROW(portion.RecipeModel(), CoreGame::NotImplementedException);
  EXPECT_THROW(portion.IsSpecial(), CoreGame::NotImplementedException);
}

TEST_F(FakeOrderTest, AnOrderTypeTheConfigLacksFailsConstruction) {
  // The task still names "lunch", so draw 0 picks an id that no longer has an order type behind
  // it.
  configs.orders.clear();
  Load();
  EXPECT_ANY_THROW(Make(0, true));
}

}  // namespace
