// The level manager's item goals: cooking and serving dishes of an order,
// deliveries, and which recipes the restaurant can make.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "model/state/BM_Productions.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_ProductionInteractionObject.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/actions/BM_TakeOrderAction.h"
#include "simulation/ai/tasks/BM_CraftItemTask.h"
#include "simulation/ai/tasks/BM_GiveItemTask.h"
#include "simulation/ai/tasks/BM_StartProductionTask.h"
#include "simulation/ai/tasks/BM_TakeItemTask.h"
#include "simulation/ai/tasks/BM_TakeOrderTask.h"
#include "simulation/ai/tasks/BM_UnableCompleteRecipeTask.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/simulation/support/AiFakes.h"
#include "tests/simulation/support/FakeCharacterView.h"
#include "tests/simulation/support/TestOrder.h"

namespace {

namespace sd = GameModels::Base::Level::AI::Interactions::Actions::StaticData;
using namespace GameModels::Base::Level::AI::Tasks;
using ::testing::ElementsAre;
using Token = client_view_data::ViewData_Token;

// The goal's tasks as "type id>target type id" ("-" for no target).
std::vector<std::string> TargetSteps(const BM_Goal& goal) {
  std::vector<std::string> steps;
  for (const auto& task : goal.GoalTasks())
    steps.push_back(task->TypeId() + ">" +
                    (task->TargetObject() != nullptr ? task->TargetObject()->TypeId() : "-"));
  return steps;
}

// A production appliance's view: the token it stores.
class StoredToken : public Engine::WeakReferenceable, public IV_EnvObject_Prod {
 public:
  explicit StoredToken(std::string t) : token(std::move(t)) {}
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  const std::string& StoredTokenTypeID() const override { return token; }
  std::string token;
};

// Sets up a menu of dishes, a level with one kitchen and three fridges, and a customer tied to the
// order used by the tests. Goals are requested from the level directly and inspected in its pool;
// apart from the last test, no character carries them out.
class ItemGoalsTest : public ModelTest::ModelFixture {
 protected:
  ItemGoalsTest() {
    for (const char* ingredient : {"dough", "cheese", "syrup", "water"})
      configs.AddToken(ingredient, config_game::TokenGroupID_Ingredient);
    AddDish("pizza", {Token::Prod_Pizza});
    AddDish("cola", {Token::Prod_Drink});
    AddDish("calzone", {Token::Prod_Pizza});
    AddDish("lemonade", {Token::Prod_Drink, Token::Prod_Pizza});  // the first group decides
    AddDish("fries", {Token::Ingr_Topping, Token::Prod_Snacks});
    AddDish("salad", {Token::Ingr_Topping});
    AddDish("soup", {Token::Prod_Snacks});
    AddDish("cake", {Token::Prod_Snacks});  // no recipe
    configs.AddRecipe(1, "pizza", {"dough", "cheese"});
    configs.AddRecipe(2, "cola", {"syrup"});
    configs.AddRecipe(3, "fries", {});
    configs.AddRecipe(4, "salad", {});
    configs.AddRecipe(5, "soup", {"water"});  // nobody stores water
    configs.AddRecipe(6, "calzone", {});
    configs.AddRecipe(7, "lemonade", {});
    // Tokens, views and recipes have to be in the configs by now, since Load() and CreateModel()
    // build the model from them and Recipe() looks recipes up there. The applied document is
    // empty: the order comes from TestOrder, not from a task of the model.
    Load();
    CreateModel();
    ApplyAndFlush(pdata::PDataGameBase());
    level = &rt.Scenes().ActiveScene().CreateObject("level").AddComponent<BM_LevelManager>();
    level->InitOrders();
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    kitchen = &scene.CreateObject("kitchen").AddComponent<BM_LevelArea>();
    // This area has no entrances and is not prepared, so it is registered with the level by hand.
    // That is enough here, as looking for a stored ingredient does not ask which groups an area
    // admits.
    level->RegisterLevelArea(*kitchen);
    for (const char* held : {"dough", "cheese", "syrup"}) {
      auto& fridge = scene.CreateObject(held).AddComponent<BM_ProductionInteractionObject>();
      fridge.typeId = "Fridge";
      auto shelf = std::make_unique<BM_Interaction>();
      // The storage interaction is what makes a fridge count as holding its token; the view alone
      // would not do.
      shelf->type = eInteractionType::Storage;
      fridge.AddInteraction(std::move(shelf));
      // A fridge gets a plain pointer to its view while this vector owns it. Held through
      // unique_ptr, the views stay at their addresses when the vector grows.
      views.push_back(std::make_unique<StoredToken>(held));
      fridge.SetEnvObject(views.back().get());
      kitchen->RegistryInteractionObject(fridge);
      // Follows the order of the loop, so index 0 is dough, 1 cheese and 2 syrup.
      fridges.push_back(&fridge);
    }
    customer = std::make_unique<SimTest::FakeCharacterView>(rt.Scenes().ActiveScene(), "a");
    customer->interaction.objectTypeId = "Customer";
    level->RegistryCharacter(*customer);
    // Links the order's id, 7, to the customer. Goals that hand something over find their target
    // through this link, and an order without it gets a hand-over with no target.
    level->StoreCharacterByOrder(order.OrderGameCycleUniqueId(), *customer);
  }

  // Adds a dish with its groups kept in the given order, which matters because the first product
  // group picks food or drink. The recipe is added separately, so a dish can exist without one.
  void AddDish(const std::string& id, std::vector<Token::eSpecificGroupType> groups) {
    configs.AddToken(id, config_game::TokenGroupID_Product);
    Token view;
    for (auto group : groups)
      view.add_specificgroupstype(group);
    configs.tokensView.emplace_back(id, view);
  }
  // The lookup result is dereferenced unchecked, so id must be one of the recipes 1 to 7 added
  // above.
  GameModels::BM_Recipe& Recipe(uint32_t id) { return *Root().Productions().TryFindRecipe(id); }
  std::vector<std::string> PoolLabels() const {
    std::vector<std::string> labels;
    for (const auto& goal : level->Goals())
      labels.push_back(goal->DebugInfo());
    return labels;
  }

  BM_LevelManager* level = nullptr;
  BM_LevelArea* kitchen = nullptr;
  std::vector<std::unique_ptr<StoredToken>> views;
  std::vector<BM_ProductionInteractionObject*> fridges;
  std::unique_ptr<SimTest::FakeCharacterView> customer;
  SimTest::TestOrder order;
};

TEST_F(ItemGoalsTest, APortionGivesOneGoalPerDishByItsFirstProductGroupElseOneRefusal) {
  struct Case {
    const char* dish;
    uint32_t count;
    std::vector<std::string> goals;
  };
  // Fries show that an ingredient group is passed over in favour of the product group behind it.
  // Salad needs no ingredients, so its refusal comes from the groups alone. A refusal covers the
  // whole portion: three soups give one goal, where three calzones give three.
  const Case cases[] = {
      {"calzone", 3, {"MakeFood", "MakeFood", "MakeFood"}},
      {"lemonade", 3, {"MakeDrink", "MakeDrink", "MakeDrink"}},
      {"fries", 1, {"MakeFood"}},
      {"salad", 2, {"UnavailableRecipe"}},  // no product group
      {"soup", 3, {"UnavailableRecipe"}},   // an ingredient nobody stores
      {"cake", 2, {"UnavailableRecipe"}},   // no recipe
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dish);
    BM_OrderTask_Fake portion(c.dish, c.count);
    level->CreateGoal_MakeProduct(order, portion);
    EXPECT_EQ(PoolLabels(), c.goals);
    // Finished goals leave the pool at UpdateGoals(). Without this the next case would also find
    // the labels of the one before it.
    for (const auto& goal : level->Goals())
      goal->Complete(eResult::Failed);
    level->UpdateGoals();
  }
}

TEST_F(ItemGoalsTest, ARefusalTellsTheCustomerAndSkipsTheFakePortion) {
  BM_OrderTask_Fake portion("soup", 2);
  level->CreateGoal_MakeProduct(order, portion);
  ASSERT_EQ(level->Goals().size(), 1u);
  BM_Goal& refusal = *level->Goals()[0];
  EXPECT_EQ(refusal.AvailableForRole(), eRole::Waiter);
  EXPECT_EQ(refusal.Priority(), ePriority::Medium);
  EXPECT_THAT(TargetSteps(refusal), ElementsAre("UnavailableRecipe>Customer"));
  // Finishing the refusal marks the whole portion as completed, so the order does not go on
  // waiting for two soups that will not be made.
  refusal.GoalTasks()[0]->Complete(eResult::Successful);
  EXPECT_TRUE(portion.IsCompletedNow());
}

TEST_F(ItemGoalsTest, FoodIsACooksGoalThatFetchesEveryIngredientAndStartsProduction) {
  level->CreateGoal_MakeFood(order, Recipe(1));
  ASSERT_EQ(level->Goals().size(), 1u);
  BM_Goal& food = *level->Goals()[0];
  EXPECT_EQ(food.DebugInfo(), "MakeFood");
  EXPECT_EQ(food.AvailableForRole(), eRole::Cook);
  EXPECT_EQ(food.Priority(), ePriority::Low);
  EXPECT_EQ(food.Source(), eSource::FreeWill);
  // One fetch per ingredient, then the start of production. No step has a target yet; the goal
  // does not fix an appliance when it is created.
  EXPECT_THAT(TargetSteps(food),
              ElementsAre("TakeProduct>-", "TakeProduct>-", "StartProduction>-"));
  const auto& tasks = food.GoalTasks();
  auto& start = dynamic_cast<BM_StartProductionTask&>(*tasks[2]);
  // The pointers are compared, not just the names: the items the cook fetches must be the very
  // ones production takes. The recipe was added as dough, cheese and comes back sorted, so cheese
  // is first.
  ASSERT_EQ(start.Items.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto& take = dynamic_cast<BM_TakeItemTask&>(*tasks[i]);
    EXPECT_EQ(take.Item, start.Items[i]);
    EXPECT_EQ(take.Count, 1u);
  }
  // In the recipe's sorted order.
  EXPECT_EQ(start.Items[0]->GetDebugInfo(), "cheese Order: 7");
  EXPECT_EQ(start.Items[1]->GetDebugInfo(), "dough Order: 7");
  EXPECT_EQ(start.Recipe.Target(), &Recipe(1));
  EXPECT_EQ(start.Order.Target(), &order);
}

TEST_F(ItemGoalsTest, ADrinkIsAWaitersGoalThatCraftsItAndHandsItToTheCustomer) {
  level->CreateGoal_MakeDrink(order, Recipe(2));
  ASSERT_EQ(level->Goals().size(), 1u);
  BM_Goal& drink = *level->Goals()[0];
  EXPECT_EQ(drink.DebugInfo(), "MakeDrink");
  EXPECT_EQ(drink.AvailableForRole(), eRole::Waiter);
  // Unlike food, a drink goes from ingredient to customer within one goal, so the hand-over
  // already has its target here.
  EXPECT_THAT(TargetSteps(drink),
              ElementsAre("TakeProduct>-", "CraftItem>-", "GiveProduct>Customer"));
  auto& craft = dynamic_cast<BM_CraftItemTask&>(*drink.GoalTasks()[1]);
  auto& give = dynamic_cast<BM_GiveItemTask&>(*drink.GoalTasks()[2]);
  ASSERT_EQ(craft.Items.size(), 1u);
  EXPECT_EQ(craft.Items[0]->GetDebugInfo(), "syrup Order: 7");
  // Crafting and handing over share one item object, so the waiter gives away exactly what was
  // made. It carries the order number 7 just as the ingredient does.
  EXPECT_EQ(craft.ResultItem, give.Item);
  EXPECT_EQ(give.Item->TypeId(), "cola");
  EXPECT_EQ(give.Item->DataId(), "drink");
  EXPECT_EQ(give.Item->GetDebugInfo(), "cola Order: 7");
  EXPECT_EQ(give.Count, 1u);
}

TEST_F(ItemGoalsTest, ServingTakesFromTheObjectAndGivesToTheOrdersCustomer) {
  SimTest::FakeInteractionObject stove;
  stove.objectTypeId = "Stove";
  auto dish = std::make_shared<BM_OrderedItem>("pizza", "pizza", 7u);
  // The count of 2 travels inside a single goal, whereas CreateGoal_MakeProduct adds one goal for
  // each dish of a portion.
  level->CreateGoal_ServeProduct(stove, order, dish, 2);
  SimTest::TestOrder stranger;  // nobody carries it: the hand-over has no target
  stranger.id = 8;
  level->CreateGoal_ServeProduct(stove, stranger, dish, 1);
  ASSERT_EQ(level->Goals().size(), 2u);
  BM_Goal& serve = *level->Goals()[0];
  EXPECT_EQ(serve.DebugInfo(), "ServeProduct");
  EXPECT_EQ(serve.AvailableForRole(), eRole::Waiter);
  EXPECT_EQ(serve.Priority(), ePriority::Low);
  EXPECT_THAT(TargetSteps(serve), ElementsAre("TakeProduct>Stove", "GiveProduct>Customer"));
  auto& give = dynamic_cast<BM_GiveItemTask&>(*serve.GoalTasks()[1]);
  EXPECT_EQ(give.Item, dish);
  EXPECT_EQ(give.Count, 2u);
  EXPECT_THAT(TargetSteps(*level->Goals()[1]), ElementsAre("TakeProduct>Stove", "GiveProduct>-"));
}

TEST_F(ItemGoalsTest, ADeliveryCarriesTheItemBetweenTwoObjectsForTheGivenRole) {
  // Neither object is registered with the level: the goal takes its two ends from the arguments,
  // pick-up place first and destination second.
  SimTest::FakeInteractionObject truck, stand;
  truck.objectTypeId = "FoodTruck";
  stand.objectTypeId = "Stand";
  level->CreateGoal_DeliveryProduct(stand, truck, std::make_shared<BM_SimpleItem>("FoodTruckBox"),
                                    1, eRole::FoodTruck);
  ASSERT_EQ(level->Goals().size(), 1u);
  BM_Goal& delivery = *level->Goals()[0];
  EXPECT_EQ(delivery.DebugInfo(), "DeliveryProduct");
  EXPECT_EQ(delivery.AvailableForRole(), eRole::FoodTruck);
  EXPECT_EQ(delivery.Priority(), ePriority::Medium);
  EXPECT_THAT(TargetSteps(delivery),
              ElementsAre("PickUpDelivery>Stand", "DropOffDelivery>FoodTruck"));
}

TEST_F(ItemGoalsTest, ARecipeIsAvailableWhileEveryIngredientIsStored) {
  EXPECT_FALSE(level->IsRecipeAvailable(nullptr));
  EXPECT_TRUE(level->IsRecipeAvailable(&Recipe(1)));
  EXPECT_TRUE(level->IsRecipeAvailable(&Recipe(3)));  // nothing needed
  EXPECT_FALSE(level->IsRecipeAvailable(&Recipe(5)));
  // Dough is still stored, but one missing ingredient is enough to make the recipe unavailable.
  // The answer follows the kitchen's present contents and is not remembered from the earlier call.
  kitchen->UnregistryInteractionObject(*fridges[1]);  // the cheese leaves the kitchen
  EXPECT_FALSE(level->IsRecipeAvailable(&Recipe(1)));
  // What a character carries is no production.
  SimTest::FakeCharacter porter;
  porter.instanceId = 2;
  porter.AddToInventory(std::make_shared<BM_SimpleItem>("water"), 1);
  level->RegistryInteractionObject(porter);
  EXPECT_FALSE(level->IsRecipeAvailable(&Recipe(5)));
  // The porter is a local object, so it is taken off the level's list before it goes out of scope.
  level->UnregistryInteractionObject(porter);
}

// A waiter who takes a real level's order leaves one goal per dish in the pool.
TEST_F(ItemGoalsTest, TakingAnOrderFillsThePoolThroughTheLevel) {
  order.portions.push_back(std::make_unique<BM_OrderTask_Fake>("calzone", 2));
  order.portions.push_back(std::make_unique<BM_OrderTask_Fake>("salad", 1));
  SimTest::FakeCharacter waiter;
  SimTest::FakeInteractionObject table;
  BM_Interaction seat;
  // Ties the seat to its table before the action is built on it.
  seat.Init(table);
  // The task names the customer as its target and refers to the order weakly; the fixture keeps
  // both alive while the action runs.
  BM_TakeOrderTask take("TakeOrder", &customer->interaction,
                        CoreGame::WeakRef<GameModels::IBM_Order>(&order));
  sd::SD_TakeOrderAction record;
  BM_TakeOrderAction action(record, waiter, take, seat);
  action.Start();
  EXPECT_EQ(action.Result(), eResult::Successful);
  // Two calzones give two food goals and the salad one refusal, in the sequence of the order's
  // portions. Start() alone does this, with no further update of the action.
  EXPECT_EQ(PoolLabels(), (std::vector<std::string>{"MakeFood", "MakeFood", "UnavailableRecipe"}));
}

}  // namespace
