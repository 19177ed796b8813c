/*
 * Checks how the eating task turns an order's served portions and deadline into food and drink
 * flags, start times and progress, and how the recipe task skips a portion. The fixture sets up a
 * pizza and a cola due in 100 seconds, and tests move a manual clock and serve portions. Nothing
 * in the eating task changes until UpdateOrderProgress is called, so each check follows one. Both
 * tasks hold their order or portion weakly and must cope with its end.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/ai/tasks/BM_EatOrderTask.h"
#include "simulation/ai/tasks/BM_UnableCompleteRecipeTask.h"
#include "simulation/level/BM_Order_Fake.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/simulation/support/TestOrder.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_EatOrderTask;
using GameModels::Base::Level::AI::Tasks::BM_UnableCompleteRecipeTask;
using Token = client_view_data::ViewData_Token;

using SimTest::TestOrder;

class EatOrderTest : public ModelTest::ModelFixture {
 protected:
  // The dishes enter the configs before Load() and CreateModel(), so the model is built with them.
  // Portion 0 is the pizza and portion 1 the cola.
  EatOrderTest() {
    AddDish("pizza", {Token::Prod_Pizza, Token::Food});
    AddDish("cola", {Token::Prod_Drink, Token::Drink});
    Load();
    CreateModel();
    order.portions.push_back(std::make_unique<BM_OrderTask_Fake>("pizza", 1));
    order.portions.push_back(std::make_unique<BM_OrderTask_Fake>("cola", 1));
    order.DueIn(100);
  }
  // The view's specific groups decide whether a served dish counts as food or drink, and which
  // props it gets.
  void AddDish(const std::string& id, std::vector<Token::eSpecificGroupType> groups) {
    configs.AddToken(id, config_game::TokenGroupID_Product);
    Token view;
    for (auto group : groups)
      view.add_specificgroupstype(group);
    configs.tokensView.emplace_back(id, view);
  }
  std::unique_ptr<BM_EatOrderTask> Eat(bool track = true) {
    return std::make_unique<BM_EatOrderTask>(
        "EatOrder", nullptr, CoreGame::WeakRef<GameModels::IBM_Order>(&order), true, track);
  }
  // Sets an absolute time counted from kNow, so At(10) followed by At(55) stands at 55 seconds,
  // not 65.
  void At(int64_t secondsFromStart) {
    rt.Clock().SetUtcNowMs(ModelTest::kNowMs + secondsFromStart * 1000);
  }
  void Serve(std::size_t portion) { order.portions[portion]->AddProgress(1); }

  TestOrder order;
};

TEST_F(EatOrderTest, ServedDishesSetTheirKindPropsAndStartTime) {
  auto eat = Eat();
  // A tracking task reads the deadline when it is built, before any update.
  EXPECT_EQ(eat->FinishTime(), ModelTest::kNow + 100);
  eat->UpdateOrderProgress();
  EXPECT_FALSE(eat->HasFood);
  At(10);
  Serve(1);  // only the drink
  eat->UpdateOrderProgress();
  EXPECT_TRUE(eat->HasDrink);
  EXPECT_EQ(eat->DrinkPropsTypeId, "ProdDrink");
  EXPECT_EQ(eat->DrinkStartTime(), ModelTest::kNow + 10);
  EXPECT_FALSE(eat->HasFood);
  EXPECT_EQ(eat->FoodPropsTypeId, "");
  At(55);
  eat->UpdateOrderProgress();
  // Drunk from 10 with the finish at 100: (55 - 10) / (100 - 10) = 45 / 90 = 0.5.
  EXPECT_FLOAT_EQ(eat->DrinkProgress, 0.5f);
  // Past the deadline the finish follows the clock (a correction reads 1)
  // and the progress, not clamped, passes 1 between corrections.
  At(190);
  eat->UpdateOrderProgress();
  EXPECT_EQ(eat->FinishTime(), ModelTest::kNow + 190);
  EXPECT_FLOAT_EQ(eat->DrinkProgress, 1.0f);
  // Two seconds are within the allowed delta, so the finish stays at 190 while the clock runs past
  // it.
  At(192);
  eat->UpdateOrderProgress();
  EXPECT_GT(eat->DrinkProgress, 1.0f);
}

TEST_F(EatOrderTest, AMoveOfTheDeadlineBeyondTheDeltaRescalesTheStarts) {
  auto eat = Eat();
  At(20);
  Serve(0);
  eat->UpdateOrderProgress();  // food from 20, finish 100
  At(60);
  // 60 + 42 = 102 is 2 seconds off the known finish and is ignored; the 103 below is 3 off and is
  // taken over.
  order.DueIn(42);  // finish 102: within the delta
  eat->UpdateOrderProgress();
  EXPECT_EQ(eat->FinishTime(), ModelTest::kNow + 100);
  EXPECT_EQ(eat->FoodStartTime(), ModelTest::kNow + 20);
  order.DueIn(43);  // finish 103: rescaled, half of the new span has passed
  eat->UpdateOrderProgress();
  EXPECT_EQ(eat->FinishTime(), ModelTest::kNow + 103);
  // Half of the food was eaten, 40 of 80 seconds. Half of the span from 20 to 103 is 41.5, cut to
  // 41, so the start becomes 60 - 41 = 19.
  EXPECT_EQ(eat->FoodStartTime(), ModelTest::kNow + 60 - 41);
  // Whole seconds cost a little precision: 41 / 84 is about 0.488, hence the tolerance.
  EXPECT_NEAR(eat->FoodProgress, 0.5f, 0.02f);
}

// Signed differences: no wrapped seconds, no division by zero.
TEST_F(EatOrderTest, ADeadlineAtOrBeforeTheDishStartReadsFull) {
  auto eat = Eat();
  At(50);
  Serve(0);
  order.DueIn(0);  // the finish moves before the food's start
  At(51);
  eat->UpdateOrderProgress();
  EXPECT_EQ(eat->FinishTime(), ModelTest::kNow + 51);
  EXPECT_FLOAT_EQ(eat->FoodProgress, 1.0f);

  auto sameSecond = Eat();  // finish 51
  Serve(1);
  sameSecond->UpdateOrderProgress();  // the drink starts at 51 too
  // Start and finish are both 51, a span of zero, which has to read as full.
  EXPECT_FLOAT_EQ(sameSecond->DrinkProgress, 1.0f);
  EXPECT_FLOAT_EQ(sameSecond->FoodProgress, 1.0f);
}

TEST_F(EatOrderTest, WithoutTrackingOrWithADeadOrderNothingMoves) {
  auto untracked = Eat(false);
  // An untracked task keeps a zero finish time; it still notices served dishes, but their progress
  // stays at 0.
  EXPECT_EQ(untracked->FinishTime(), 0u);
  Serve(0);
  untracked->UpdateOrderProgress();
  EXPECT_TRUE(untracked->HasFood);
  EXPECT_FLOAT_EQ(untracked->FoodProgress, 0.0f);

  auto eat = Eat();
  // The pizza is already served, so the flag stays false only because the update finds the order
  // dead.
  order.Kill();
  eat->UpdateOrderProgress();
  EXPECT_FALSE(eat->HasFood);
}

TEST_F(EatOrderTest, AServedDishWithoutViewDataIsAnError) {
  // "mystery" was never passed to AddDish. Building the task is fine; the error comes when the
  // update looks up the served dish.
  order.portions.push_back(std::make_unique<BM_OrderTask_Fake>("mystery", 1));
  Serve(2);
  auto eat = Eat();
  EXPECT_ANY_THROW(eat->UpdateOrderProgress());
}

TEST_F(EatOrderTest, AnUnavailableRecipeSkipsAFakePortionWhateverTheResult) {
  BM_UnableCompleteRecipeTask failed(
      "UnavailableRecipe", nullptr,
      CoreGame::WeakRef<GameModels::IBM_OrderTask>(order.portions[0].get()));
  failed.Complete(eResult::Failed);
  EXPECT_TRUE(order.portions[0]->IsCompletedNow());
  // The portion is completed with no progress, so it was skipped and not served.
  EXPECT_EQ(order.portions[0]->ProgressValue().Value(), 0u);

  BM_UnableCompleteRecipeTask gone(
      "UnavailableRecipe", nullptr,
      CoreGame::WeakRef<GameModels::IBM_OrderTask>(order.portions[1].get()));
  // Destroys the portion while the task still refers to it weakly; the task itself must complete
  // all the same.
  order.portions[1].reset();
  gone.Complete(eResult::Successful);  // a dead portion: nothing happens
  EXPECT_TRUE(gone.IsComplete());
}

}  // namespace
