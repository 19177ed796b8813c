// The actions around an order: taking it, starting its production at a
// stove, passing the entrance and eating it.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "model/state/BM_Productions.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/IBM_StoveInteractionObject.h"
#include "simulation/ai/actions/BM_EatOrderAction.h"
#include "simulation/ai/actions/BM_InteractionActionsFactory.h"
#include "simulation/ai/actions/BM_LevelEntranceAction.h"
#include "simulation/ai/actions/BM_StartProductionAction.h"
#include "simulation/ai/actions/BM_TakeOrderAction.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/ai/tasks/BM_EatOrderTask.h"
#include "simulation/ai/tasks/BM_LevelEntranceTask.h"
#include "simulation/ai/tasks/BM_StartProductionTask.h"
#include "simulation/ai/tasks/BM_TakeOrderTask.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/motion/BM_ObjectProps.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/simulation/support/AiFakes.h"
#include "tests/simulation/support/TestOrder.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/ScriptedRandom.h"

namespace {

namespace sd = GameModels::Base::Level::AI::Interactions::Actions::StaticData;
using namespace GameModels::Base::Level::AI::Tasks;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Token = client_view_data::ViewData_Token;
using WeakOrder = CoreGame::WeakRef<GameModels::IBM_Order>;
using WeakRecipe = CoreGame::WeakRef<GameModels::BM_Recipe>;

// Serves as the table-like object of an interaction and as a stove at once, which is what the
// production action needs to find behind its interaction. It starts nothing real and only notes
// the call.
class FakeStove : public SimTest::FakeInteractionObject, public IBM_StoveInteractionObject {
 public:
  // Writes dish, order id and count in that order, so one pizza for order 7 reads "StartProduction
  // pizza 7 1".
  void StartProduction(const std::string& dish,
                       GameModels::IBM_Order& order,
                       uint32_t count) override {
    journal.push_back("StartProduction " + dish + " " +
                      std::to_string(order.OrderGameCycleUniqueId()) + " " + std::to_string(count));
  }
};

// Provides a small loaded model with two dishes and one recipe, an order with one portion of each
// dish, and a character at a table. Each test builds a task around the order, starts the action on
// it and reads the outcome from the task, the level's journal, the animation journal or the stove.
// The order is held through weak references, so a test can kill it at any moment and see how the
// action copes. Random draws are scripted, which makes cooldowns and chosen animations exact.
class OrderActionsTest : public ModelTest::ModelFixture {
 protected:
  OrderActionsTest() {
    // All entries have to be in the configuration before Load, and the model is created from what
    // was loaded. Only the pizza gets a recipe, with id 1.
    AddDish("pizza", {Token::Prod_Pizza, Token::Food});
    AddDish("cola", {Token::Prod_Drink, Token::Drink});
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    configs.AddRecipe(1, "pizza", {"dough"});
    Load();
    CreateModel();
    order.portions.push_back(std::make_unique<BM_OrderTask_Fake>("pizza", 1));
    order.portions.push_back(std::make_unique<BM_OrderTask_Fake>("cola", 1));
    // The deadline of 100 s is the scale for the eating tests, where 50 s passed means half the
    // progress.
    order.DueIn(100);
    seat.Init(table);
    user.visualController = &visual;
    // The random source is global and now points at a member of this fixture.
    Engine::Random::SetSource(&draws);
  }
  // Detaches the global source before the scripted draws are destroyed; otherwise later code would
  // draw from a dead object.
  ~OrderActionsTest() override { Engine::Random::SetSource(nullptr); }

  // Registers the dish twice: as a product token, and in the view data with its specific groups.
  // The eating tests name their props after these groups, for example "Food" for the prop group
  // and "ProdPizza" for its member.
  void AddDish(const std::string& id, std::vector<Token::eSpecificGroupType> groups) {
    configs.AddToken(id, config_game::TokenGroupID_Product);
    Token view;
    for (auto group : groups)
      view.add_specificgroupstype(group);
    configs.tokensView.emplace_back(id, view);
  }
  // The interaction is a parameter because the production tests switch between the table's seat
  // and a stove.
  template <class TAction, class TRecord>
  std::unique_ptr<TAction> Start(const TRecord& record,
                                 BM_InteractionAction::AITask& task,
                                 BM_Interaction& used) {
    auto action = std::make_unique<TAction>(record, user, task, used);
    action->Start();
    return action;
  }
  // Looks the recipe up by the id given in the constructor. The model owns it, so the pointer is
  // only good while the model lives.
  GameModels::BM_Recipe* Pizza() { return Root().Productions().TryFindRecipe(1); }

  SimTest::FakeLevelManager level;
  SimTest::TestOrder order;
  SimTest::FakeInteractionObject table;
  SimTest::FakeCharacter user;
  BM_Interaction seat;
  std::vector<std::string> shown;
  SimTest::FakeVisualController visual{shown};
  // Values must be pushed before the call that draws them: a float for a cooldown, an integer for
  // a choice from a list.
  TestSupport::ScriptedRandom draws;
  BM_DummyTask dummy{"Dummy"};
};

// ---- take order ----

TEST_F(OrderActionsTest, TakingAnOrderAsksForEveryPortionInOrderAndSucceedsAtOnce) {
  BM_TakeOrderTask take("TakeOrder", &table, WeakOrder(&order));
  sd::SD_TakeOrderAction record;
  auto action = Start<BM_TakeOrderAction>(record, take, seat);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_TRUE(take.IsComplete());
  // Both entries carry the order's id, 7, and so look alike; the pointer comparison on the next
  // line is what proves that each portion was asked for once and in the order's sequence.
  EXPECT_THAT(level.journal, ElementsAre("CreateGoal_MakeProduct 7", "CreateGoal_MakeProduct 7"));
  EXPECT_THAT(level.madePortions, ElementsAre(order.portions[0].get(), order.portions[1].get()));
}

TEST_F(OrderActionsTest, TakingFailsAtStartForAnotherTaskClassOrAGoneOrder) {
  sd::SD_TakeOrderAction record;
  EXPECT_EQ(Start<BM_TakeOrderAction>(record, dummy, seat)->Result(), eResult::Failed);
  BM_TakeOrderTask take("TakeOrder", &table, WeakOrder(&order));
  // Killing the order empties the weak references to it, while the C++ object itself lives on in
  // the fixture.
  order.Kill();
  auto action = Start<BM_TakeOrderAction>(record, take, seat);
  EXPECT_EQ(action->State(), eProcessState::Completed);
  EXPECT_EQ(action->Result(), eResult::Failed);
  // The action failed but left its task open, so a failed action and a completed task are separate
  // matters here.
  EXPECT_FALSE(take.IsComplete());
  EXPECT_THAT(level.journal, IsEmpty());
}

// ---- start production ----

class StartProductionTest : public OrderActionsTest {
 protected:
  // The character holds exactly one dough, just what one production uses up.
  StartProductionTest() {
    stoveUse.Init(stove);
    user.AddToInventory(dough, 1);
  }
  // Accepts a null recipe, which gives the task a weak reference that leads nowhere. The dough
  // passed on is the same item the character holds.
  std::unique_ptr<BM_StartProductionTask> Task(GameModels::BM_Recipe* recipe) {
    return std::make_unique<BM_StartProductionTask>(
        "StartProduction", nullptr, WeakOrder(&order), WeakRecipe(recipe),
        std::vector<std::shared_ptr<const IBM_Item>>{dough});
  }

  FakeStove stove;
  BM_Interaction stoveUse;
  // The 7 equals the order id seen in the journals.
  std::shared_ptr<const IBM_Item> dough = std::make_shared<BM_OrderedItem>("dough", 7u);
  sd::SD_StartProductionAction record;
};

TEST_F(StartProductionTest, TheStoveStartsOneDishAtTheFirstUpdateAndTheIngredientsAreUsedUp) {
  auto task = Task(Pizza());
  auto action = Start<BM_StartProductionAction>(record, *task, stoveUse);
  // Start only changes the animation. The stove hears nothing until the first update, which leaves
  // a gap in which the order or the stove may vanish; the failure test below uses that gap.
  EXPECT_EQ(action->State(), eProcessState::InProgress);
  EXPECT_THAT(shown, ElementsAre("ChangeState 0/9"));
  EXPECT_THAT(stove.journal, IsEmpty());
  action->Update(0.1f);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_THAT(stove.journal, ElementsAre("StartProduction pizza 7 1"));
  // The dough leaves the inventory together with the start of production.
  EXPECT_FALSE(user.HasInInventory(*dough, 1));
  EXPECT_TRUE(task->IsComplete());
  EXPECT_EQ(task->CompletedResult(), eResult::Successful);
}

TEST_F(StartProductionTest, NoStoveAnotherTaskOrAGoneOrderOrRecipeFails) {
  auto task = Task(Pizza());
  // Not a stove: fails at start.
  EXPECT_EQ(Start<BM_StartProductionAction>(record, *task, seat)->Result(), eResult::Failed);
  // The stove is right but the task is of another class, which also fails in Start.
  EXPECT_EQ(Start<BM_StartProductionAction>(record, dummy, stoveUse)->Result(), eResult::Failed);

  auto noRecipe = Task(nullptr);
  auto first = Start<BM_StartProductionAction>(record, *noRecipe, stoveUse);
  first->Update(0.1f);
  EXPECT_EQ(first->Result(), eResult::Failed);

  // Uses an order of its own, because the fixture's order is still needed by the third case.
  SimTest::TestOrder gone;
  BM_StartProductionTask forGone("StartProduction", nullptr, WeakOrder(&gone), WeakRecipe(Pizza()),
                                 {dough});
  auto second = Start<BM_StartProductionAction>(record, forGone, stoveUse);
  // Killed between Start and the first update: the action must look at the order again in Update
  // and cannot rely on what it saw at the start.
  gone.Kill();
  second->Update(0.1f);
  EXPECT_EQ(second->Result(), eResult::Failed);

  auto third = Start<BM_StartProductionAction>(record, *task, stoveUse);
  // Comes last since the fixture's only stove is lost with it. The action has to notice that the
  // object behind its interaction is gone.
  stove.Kill();
  third->Update(0.1f);
  EXPECT_EQ(third->Result(), eResult::Failed);
  // After five failed attempts nothing was produced, the task is still open and the dough is still
  // there, so no failure uses up ingredients.
  EXPECT_THAT(stove.journal, IsEmpty());
  EXPECT_FALSE(task->IsComplete());
  EXPECT_TRUE(user.HasInInventory(*dough, 1));
}

TEST_F(StartProductionTest, OnlyAStoveWithALiveRecipeIsAvailable) {
  // Both objects report themselves as available. The refusal at the table therefore comes from its
  // not being a stove.
  stove.availableForUse = true;
  table.availableForUse = true;
  BM_StartProductionTask atStove("StartProduction", &stove, WeakOrder(&order), WeakRecipe(Pizza()),
                                 {});
  BM_StartProductionTask atTable("StartProduction", &table, WeakOrder(&order), WeakRecipe(Pizza()),
                                 {});
  BM_StartProductionTask noRecipe("StartProduction", &stove, WeakOrder(&order), WeakRecipe(), {});
  EXPECT_TRUE(atStove.IsAvailable(user));
  EXPECT_FALSE(atTable.IsAvailable(user));
  EXPECT_FALSE(noRecipe.IsAvailable(user));
  // A single query reached the stove, though two tasks name it: the one without a recipe was
  // turned down before the stove was asked.
  EXPECT_THAT(stove.journal, ElementsAre("AvailableForUse StartProduction ''"));
}

// ---- level entrance ----

class LevelEntranceTest : public OrderActionsTest {
 protected:
  BM_LevelEntranceTask enter{"ComeInside", nullptr};
  // Left at its defaults the record means going out; the test for coming in switches ComeInside
  // on.
  sd::SD_LevelEntranceAction record;
};

TEST_F(LevelEntranceTest, GoingOutSucceedsAtOnceAndCompletesTheTask) {
  BM_LevelArea& area = rt.Scenes().ActiveScene().CreateObject("area").AddComponent<BM_LevelArea>();
  // The cast gives both list elements the same pointer type, without which the list's type could
  // not be deduced. Going out has to work with an area and without one.
  for (BM_LevelArea* where : {static_cast<BM_LevelArea*>(nullptr), &area}) {
    table.area = where;
    // Made anew in each round, because the action completes it.
    BM_LevelEntranceTask leave("GoOutside", nullptr);
    auto action = Start<BM_LevelEntranceAction>(record, leave, seat);
    EXPECT_EQ(action->Result(), eResult::Successful);
    EXPECT_TRUE(leave.IsComplete());
    // After going out the character is no longer held at the use point.
    EXPECT_FALSE(action->IsFixedOnUsePoint());
  }
}

TEST_F(LevelEntranceTest, ComingInIsRetriedEveryTwoSecondsUntilTheDurationEnds) {
  record.ComeInside = true;
  // Five seconds allow several attempts. The updates below add up to 1.5 + 1.0 + 4 x 1.0 = 6.5 s,
  // so the limit is surely passed.
  record.Duration = 5.0f;
  BM_LevelArea& area = rt.Scenes().ActiveScene().CreateObject("area").AddComponent<BM_LevelArea>();
  table.area = &area;  // a bare area admits nobody
  auto action = Start<BM_LevelEntranceAction>(record, enter, seat);
  // Right after the start the full pause of 2 s stands before the next attempt.
  EXPECT_FLOAT_EQ(action->TryUseEntranceCooldown(), 2.0f);
  action->Update(1.5f);
  EXPECT_FLOAT_EQ(action->TryUseEntranceCooldown(), 0.5f);
  action->Update(1.0f);  // tried again: back to 2 s
  // The pause had 0.5 s left and the update brought 1.0 s. The new pause starts at the full 2 s;
  // the 0.5 s too much is not taken off.
  EXPECT_FLOAT_EQ(action->TryUseEntranceCooldown(), 2.0f);
  EXPECT_EQ(action->State(), eProcessState::InProgress);
  for (int i = 0; i < 4; ++i)
    action->Update(1.0f);
  EXPECT_EQ(action->Result(), eResult::Failed);
  // Running out of time fails the action but does not complete the task.
  EXPECT_FALSE(enter.IsComplete());
}

TEST_F(LevelEntranceTest, AnotherTaskClassFailsAtStart) {
  EXPECT_EQ(Start<BM_LevelEntranceAction>(record, dummy, seat)->Result(), eResult::Failed);
}

// ---- eat order ----

class EatActionTest : public OrderActionsTest {
 protected:
  // Sets up two prop groups with one hidden member each and offers them through the seat. The
  // whole drink group is hidden as well, so its appearance later can only come from the action.
  EatActionTest() {
    Engine::Scene& scene = rt.Scenes().ActiveScene();
    food = &Group("Food", scene);
    pizza = &Member("ProdPizza", *food, scene);
    drink = &Group("Drink", scene);
    cola = &Member("ProdDrink", *drink, scene);
    drink->Hide();
    seat.availableProps.items.emplace_back(food);
    seat.availableProps.items.emplace_back(drink);
  }
  // The group is prepared while still empty; Member adds its props afterwards.
  BM_ObjectPropsGroup& Group(const std::string& typeId, Engine::Scene& scene) {
    auto& group = scene.CreateObject(typeId).AddComponent<BM_ObjectPropsGroup>();
    group.typeId = typeId;
    group.randomGroup = false;
    group.PrepareProps();
    return group;
  }
  // Hangs the prop below its group in the scene and also enters it in the group's list by hand. It
  // starts hidden, so nothing is on the table until a dish is served.
  BM_ObjectProps& Member(const std::string& typeId,
                         BM_ObjectPropsGroup& group,
                         Engine::Scene& scene) {
    Engine::SceneObject& node = scene.CreateObject(typeId);
    node.SetParent(&group.GetSceneObject(), false);
    auto& member = node.AddComponent<BM_ObjectProps>();
    member.typeId = typeId;
    member.PrepareProps();
    member.Hide();
    group.groups.items.emplace_back(&member);
    return member;
  }
  // waitUntilFinish decides whether a completed order ends the meal at once or the customer stays
  // until the deadline.
  std::unique_ptr<BM_EatOrderTask> Eat(bool waitUntilFinish) {
    return std::make_unique<BM_EatOrderTask>("EatOrder", nullptr, WeakOrder(&order),
                                             waitUntilFinish, true);
  }
  // Counts from the fixture's fixed starting time and not from the current clock, so At(0) returns
  // to the beginning.
  void At(int64_t seconds) { rt.Clock().SetUtcNowMs(ModelTest::kNowMs + seconds * 1000); }

  sd::SD_EatOrderAction record;
  BM_ObjectPropsGroup* food = nullptr;
  BM_ObjectProps* pizza = nullptr;
  BM_ObjectPropsGroup* drink = nullptr;
  BM_ObjectProps* cola = nullptr;
};

TEST_F(EatActionTest, TheCustomerSitsAndServedDishesShowOnTheTableWithTheirProgress) {
  auto eat = Eat(true);
  // Start draws the first cooldown, so the value has to be waiting by then.
  draws.PushFloat(12.0);
  auto action = Start<BM_EatOrderAction>(record, *eat, seat);
  EXPECT_THAT(shown, ElementsAre("ChangeState 1/0"));
  EXPECT_FLOAT_EQ(action->ChangeAnimSubStateCooldown(), 12.0f);
  EXPECT_EQ(food->CurrentActiveGroupId(), nullptr);

  // A dish served while sitting: glad, and a new cooldown.
  draws.PushFloat(20.0);
  // The portion's progress reaches the action directly: the glad animation is played and a new
  // cooldown drawn before any update runs. The prop on the table follows with the next update.
  order.portions[0]->AddProgress(1);
  EXPECT_THAT(shown, ElementsAre("ChangeState 1/0", "ForcePlayAnimation Sit_Glad 1/11"));
  EXPECT_FLOAT_EQ(action->ChangeAnimSubStateCooldown(), 20.0f);
  action->Update(0.5f);  // the food arrives now
  At(50);
  action->Update(0.5f);
  ASSERT_NE(food->CurrentActiveGroupId(), nullptr);
  EXPECT_EQ(*food->CurrentActiveGroupId(), "ProdPizza");
  // The food was put on the table at second 0 and the order is due at 100. Had the clock been
  // moved before the update that brings the food, the dish would have had a shorter span.
  EXPECT_FLOAT_EQ(pizza->Progress(), 0.5f);  // 50 s of the 100 the food has
  // TakePhoto and Talk are available from the beginning; Eat joined the list when the food came.
  EXPECT_THAT(action->SubStates(),
              ElementsAre(eAnimationSubStateType::TakePhoto, eAnimationSubStateType::Talk,
                          eAnimationSubStateType::Eat));
  EXPECT_FALSE(drink->IsShown());

  draws.PushFloat(10.0);
  // The second serving adds Drink behind the existing entries, so the positions of the earlier
  // substates stay as they were.
  order.portions[1]->AddProgress(1);
  action->Update(0.5f);
  EXPECT_TRUE(drink->IsShown());
  EXPECT_THAT(action->SubStates(),
              ElementsAre(eAnimationSubStateType::TakePhoto, eAnimationSubStateType::Talk,
                          eAnimationSubStateType::Eat, eAnimationSubStateType::Drink));
}

TEST_F(EatActionTest, WhenTheCooldownRunsOutASubStateIsDrawnFromTheList) {
  auto eat = Eat(true);
  draws.PushFloat(10.0);
  auto action = Start<BM_EatOrderAction>(record, *eat, seat);
  // One of the 10 seconds is left, so no new animation has been asked for.
  action->Update(9.0f);
  EXPECT_THAT(shown, ElementsAre("ChangeState 1/0"));
  draws.Push(1);  // Talk
  draws.PushFloat(15.0);
  // 10 - 9 - 1 = 0: the draw comes as soon as the cooldown reaches zero, not only once it falls
  // below.
  action->Update(1.0f);
  EXPECT_THAT(shown, ElementsAre("ChangeState 1/0", "ChangeSubState 1"));
  // With nothing served the list holds only TakePhoto and Talk, so the draw is made from 0 and 1.
  EXPECT_EQ(draws.LastMaxExclusive(), 2);
  EXPECT_FLOAT_EQ(action->ChangeAnimSubStateCooldown(), 15.0f);
}

TEST_F(EatActionTest, EatingEndsByTheOrdersEndAndPutsThePropsBack) {
  // Each row gives the state of the order, the second at which it is looked at and whether the
  // meal should then be over.
  struct Case {
    const char* label;
    bool waitUntilFinish;
    int64_t at;
    bool completed;
    bool kill;
    bool ends;
  };
  // Completion ends the meal only when the customer does not wait. A waiting customer stays at
  // second 10 of 100 and leaves at exactly 100, even with the order still open. A vanished order
  // ends the meal early, although the customer waits.
  const Case cases[] = {
      {"completed, not waiting", false, 10, true, false, true},
      {"open, not waiting", false, 10, false, false, false},
      {"completed, waiting for the deadline", true, 10, true, false, false},
      {"deadline come", true, 100, false, false, true},
      {"order gone", true, 10, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every row needs a fresh order, since one row kills its own.
    SimTest::TestOrder own;
    own.portions.push_back(std::make_unique<BM_OrderTask_Fake>("pizza", 1));
    own.DueIn(100);
    // Served before the customer sits down, so only the starting cooldown is drawn and one value
    // is enough.
    own.portions[0]->AddProgress(1);
    BM_EatOrderTask eat("EatOrder", nullptr, WeakOrder(&own), c.waitUntilFinish, true);
    draws.PushFloat(15.0);
    auto action = Start<BM_EatOrderAction>(record, eat, seat);
    action->Update(0.1f);
    // Makes sure the food is really on the table; otherwise the later check that it was taken away
    // would prove nothing.
    ASSERT_NE(food->CurrentActiveGroupId(), nullptr);
    own.completed.SetValue(c.completed);
    if (c.kill)
      own.Kill();
    At(c.at);
    action->Update(0.1f);
    EXPECT_EQ(action->State() == eProcessState::Completed, c.ends);
    EXPECT_EQ(eat.IsComplete(), c.ends);
    if (c.ends) {
      // Even a vanished order counts as a successful meal.
      EXPECT_EQ(action->Result(), eResult::Successful);
      EXPECT_EQ(food->CurrentActiveGroupId(), nullptr);
    } else {
      // A meal that is still going on is broken off, and that too must clear the table. It also
      // gives the next row an empty table to start with.
      action->Break();
      EXPECT_EQ(food->CurrentActiveGroupId(), nullptr);
    }
    // The deadline row moved the clock to second 100; the next row has to begin at the same time
    // as the others.
    At(0);
  }
}

TEST_F(EatActionTest, AnOrderCompletedBeforeTheCustomerSatEndsAtTheFirstUpdate) {
  // Set before Start. The action still sits the customer down and stays in progress, and only the
  // first update finds the meal over.
  order.completed.SetValue(true);
  auto eat = Eat(false);
  draws.PushFloat(10.0);
  auto action = Start<BM_EatOrderAction>(record, *eat, seat);
  EXPECT_EQ(action->State(), eProcessState::InProgress);
  // No portion is listened to: a late serving makes no glad face.
  order.portions[0]->AddProgress(1);
  action->Update(0.1f);
  EXPECT_EQ(action->Result(), eResult::Successful);
  EXPECT_TRUE(eat->IsComplete());
  // Sitting down is the only entry: the late serving caused no glad animation.
  EXPECT_THAT(shown, ElementsAre("ChangeState 1/0"));
}

TEST_F(EatActionTest, ASteadyEatingFrameAllocatesNothing) {
  auto eat = Eat(true);
  draws.PushFloat(20.0);
  auto action = Start<BM_EatOrderAction>(record, *eat, seat);
  // The second value is for the new cooldown that the serving draws.
  draws.PushFloat(20.0);
  order.portions[0]->AddProgress(1);  // the food; the drink is still to come
  // Runs outside the counted part, because putting the food on the table is a one-time step and
  // not part of a steady frame.
  action->Update(0.1f);
  // Counts from here on. The 60 updates last 6 s, well within the cooldown of 20 s, so no
  // animation change falls into the measured frames.
  CoreGameTest::ScopedAllocationCounter allocs;
  for (int i = 0; i < 60; ++i)
    action->Update(0.1f);
  EXPECT_EQ(allocs.Count(), 0u);
  EXPECT_EQ(action->State(), eProcessState::InProgress);
}

TEST_F(EatActionTest, AnotherTaskClassFailsAtStart) {
  auto action = Start<BM_EatOrderAction>(record, dummy, seat);
  EXPECT_EQ(action->Result(), eResult::Failed);
  // The task is checked before the customer is sat down, so a foreign task leaves the animation
  // untouched.
  EXPECT_THAT(shown, IsEmpty());
}

// ---- the factory ----

TEST_F(OrderActionsTest, TheFactoryMakesTheOrderActionsFromTheirRecords) {
  BM_InteractionActionsFactory factory;
  sd::SD_TakeOrderAction take;
  sd::SD_EatOrderAction eat;
  sd::SD_StartProductionAction start;
  sd::SD_LevelEntranceAction entrance;
  // The record's type selects the action class. A dummy task is enough because the actions are
  // only created, not started, and each lives just until its expression ends.
  EXPECT_NE(dynamic_cast<BM_TakeOrderAction*>(factory.CreateAction(take, dummy, seat, user).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<BM_EatOrderAction*>(factory.CreateAction(eat, dummy, seat, user).get()),
            nullptr);
  EXPECT_NE(
      dynamic_cast<BM_StartProductionAction*>(factory.CreateAction(start, dummy, seat, user).get()),
      nullptr);
  EXPECT_NE(dynamic_cast<BM_LevelEntranceAction*>(
                factory.CreateAction(entrance, dummy, seat, user).get()),
            nullptr);
  // A record type for which this factory has no action raises an exception; the caller gets no
  // null pointer to check for.
  sd::SD_RemoveProductAction remove;
  EXPECT_THROW(factory.CreateAction(remove, dummy, seat, user), CoreGame::Exception);
}

}  // namespace
