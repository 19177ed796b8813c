#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Utils.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_OrderGoal.h"
#include "simulation/ai/tasks/BM_DummyTask.h"
#include "simulation/ai/tasks/BM_MoveToTask.h"
#include "simulation/level/BM_LevelArea.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/BM_Order_Fake.h"
#include "tests/core/support/SeamSlotChecks.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/simulation/support/AiFakes.h"
#include "tests/simulation/support/FakeCharacterView.h"
#include "tests/simulation/support/FakeLogicUtils.h"
#include "tests/simulation/support/LevelTasksFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using GameModels::Base::Level::AI::Tasks::BM_DummyTask;
using SimTest::FakeCharacterView;

class LevelManagerTest : public SimTest::LevelTasksFixture {
 protected:
  LevelManagerTest() {
    configs.AddToken("dough", config_game::TokenGroupID_Ingredient);
    configs.AddRecipe(2, "soup", {"dough"});  // nobody holds dough: not available
    StartLevel();
  }

  std::unique_ptr<FakeCharacterView> View(const std::string& uid) {
    auto view = std::make_unique<FakeCharacterView>(scene, uid);
    level->RegistryCharacter(*view);
    return view;
  }
  std::shared_ptr<BM_Goal> Goal(const std::string& label, int tasks = 1) {
    BM_Goal::Tasks list;
    for (int i = 0; i < tasks; ++i)
      list.push_back(std::make_unique<BM_DummyTask>("Default"));
    auto goal =
        std::make_shared<BM_Goal>(eSource::FreeWill, ePriority::Low, std::move(list), eRole::None);
    goal->SetDebugInfo(label);
    return goal;
  }
  BM_Order_Fake& FakeOrder(FakeCharacterView& view, bool isInfinity) {
    draws.Push(0);  // the pool's only task
    draws.Push(0);  // its only order type
    if (!isInfinity)
      draws.Push(65);
    return level->SetFakeOrderForCharacter(view, isInfinity);
  }
  // Visitor task `id` with a one-pizza order.
  void VisitorTask(uint32_t id, bool completed = false, const std::string& dish = "pizza") {
    pdata::TaskProgressEntry& task =
        ModelTest::AddTask(*doc.mutable_visitortasksprogress(), "Visitors", "Regular", id);
    task.set_iscompleted(completed);
    pdata::SubTaskProgressEntry* order = task.add_subtasks();
    order->set_tasktype(pdata::SubTaskTypeOrder);
    auto* portion = order->mutable_order()->add_ordertasks();
    portion->set_resulttokentypeid(dish);
    portion->set_requiredcount(1);
  }
  // Gives customer `uid` the task `id` as the mediator would.
  std::unique_ptr<FakeCharacterView> Visitor(const std::string& uid, uint32_t id) {
    auto view = View(uid);
    view->orderBubble = true;
    for (const auto& task :
         Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements())
      if (task->TaskInvId() == id)
        level->GiveRealTaskToCharacter(*view, task, false, std::nullopt);
    return view;
  }
};

TEST_F(LevelManagerTest, PoolGoalsGoToTheFirstCharacterThatAcceptsThem) {
  auto a = View("a");
  auto b = View("b");
  a->interaction.canAddGoal = false;
  b->interaction.canAddGoal = false;
  level->AddPoolGoal(Goal("serve"));
  level->UpdateGoals();
  level->UpdateGoals();  // nobody accepts: offered again
  EXPECT_EQ(level->Goals().size(), 1u);
  b->interaction.canAddGoal = true;
  level->UpdateGoals();
  EXPECT_EQ(a->interaction.journal,
            (std::vector<std::string>{"CanAddGoal serve", "CanAddGoal serve", "CanAddGoal serve"}));
  EXPECT_EQ(b->interaction.journal,
            (std::vector<std::string>{"CanAddGoal serve", "CanAddGoal serve", "CanAddGoal serve",
                                      "AddGoal serve"}));
  // Owned: it stays in the pool, offered to nobody, until it completes.
  level->UpdateGoals();
  EXPECT_EQ(b->interaction.journal.size(), 4u);
  EXPECT_EQ(level->Goals().size(), 1u);
  level->Goals()[0]->Complete(eResult::Successful);
  level->UpdateGoals();
  EXPECT_TRUE(level->Goals().empty());
}

TEST_F(LevelManagerTest, AGoalThatTurnsInvalidFailsAndLeavesTheSameFrame) {
  auto goal = Goal("empty", 0);
  std::vector<eResult> results;
  CoreGame::WeakCallbacksStorage listener;
  goal->OnComplete().AddListener(listener, [&](eResult r) { results.push_back(r); });
  level->AddPoolGoal(goal);
  level->UpdateGoals();
  EXPECT_EQ(results, (std::vector{eResult::Failed}));
  EXPECT_TRUE(level->Goals().empty());
}

TEST_F(LevelManagerTest, FakeOrdersGetATakeOrderGoalAndFallDueTogether) {
  auto a = View("a");
  auto b = View("b");
  BM_Order_Fake& first = FakeOrder(*a, false);
  FakeOrder(*b, false);
  BM_Order_Fake& forever = FakeOrder(*b, true);
  EXPECT_EQ(a->journal, (std::vector<std::string>{"SetFakeOrder"}));
  ASSERT_EQ(level->Goals().size(), 3u);
  EXPECT_EQ(level->Goals()[0]->DebugInfo(), "TakeOrder");
  EXPECT_EQ(level->Goals()[0]->AvailableForRole(), eRole::Waiter);
  EXPECT_EQ(level->TryGetCharacterByOrder(first.GameCycleUniqueId()), a.get());
  EXPECT_EQ(level->TryGetCustomerByOrder(first.GameCycleUniqueId()), &a->interaction);
  EXPECT_EQ(level->TryFindFakeOrderByCharacter(*a), &first);

  EXPECT_TRUE(level->TrySatisfyOrder_Fake(first.GameCycleUniqueId(), "pizza", 1));
  EXPECT_TRUE(first.IsSatisfied());
  EXPECT_FALSE(level->TrySatisfyOrder_Fake(first.GameCycleUniqueId(), "pizza", 1));
  EXPECT_FALSE(level->TrySatisfyOrder_Fake(999999, "pizza", 1));

  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 65000);
  level->OrdersCompleteProcess();
  ASSERT_EQ(level->FakeOrders().size(), 1u);
  EXPECT_EQ(level->FakeOrders()[0].get(), &forever);
  // The order goals died with their orders; the one left finds no taker.
  a->interaction.canAddGoal = false;
  b->interaction.canAddGoal = false;
  level->UpdateGoals();
  EXPECT_EQ(level->Goals().size(), 1u);
}

// Decorative visitors come one after another, each with an endless fake
// order, and go; nobody takes their orders. What they leave behind can no
// longer act: their orders and the waiters' goals on them leave the lists,
// which hold only the visitor under way.
TEST_F(LevelManagerTest, TheEndlessOrdersOfVisitorsThatWentLeaveWithTheirGoals) {
  auto waiter = View("w");
  waiter->interaction.canAddGoal = false;
  for (int i = 0; i < 40; ++i) {
    auto visitor = View("v" + std::to_string(i));
    visitor->interaction.canAddGoal = false;
    BM_Order_Fake& order = FakeOrder(*visitor, true);
    for (int frame = 0; frame < 3; ++frame) {
      level->OrdersCompleteProcess();
      level->UpdateGoals();
    }
    ASSERT_EQ(level->FakeOrders().size(), 1u) << i;
    EXPECT_EQ(level->FakeOrders()[0].get(), &order) << "a visitor's order stays while it lives";
    ASSERT_EQ(level->Goals().size(), 1u) << i;
    EXPECT_EQ(level->TryFindFakeOrderByCharacter(*visitor), &order);
    level->UnregistryCharacter(*visitor);
    visitor.reset();
  }
  level->OrdersCompleteProcess();
  level->UpdateGoals();
  level->OrdersCompleteProcess();
  EXPECT_TRUE(level->Goals().empty());
  EXPECT_TRUE(level->FakeOrders().empty());
}

// A waiter on its way to a visitor that goes: its goal fails by its own
// task's test as before, and only then does the order leave.
TEST_F(LevelManagerTest, AnEndlessOrderAWaiterHoldsStaysUntilTheWaitersGoalFails) {
  auto waiter = View("w");
  auto visitor = View("v");
  waiter->interaction.canAddGoal = true;
  visitor->interaction.canAddGoal = false;
  FakeOrder(*visitor, true);
  level->UpdateGoals();
  ASSERT_EQ(waiter->interaction.goals.size(), 1u);
  const std::shared_ptr<BM_Goal> taking = waiter->interaction.goals[0];
  level->UnregistryCharacter(*visitor);
  visitor.reset();
  level->OrdersCompleteProcess();
  level->UpdateGoals();
  EXPECT_EQ(level->FakeOrders().size(), 1u) << "the waiter's goal still holds it";
  EXPECT_EQ(level->Goals().size(), 1u);
  taking->Update();
  ASSERT_TRUE(taking->IsCompleted());
  EXPECT_EQ(taking->CompletedResult(), eResult::Failed);
  EXPECT_TRUE(taking->GoalTasks()[0]->IsComplete()) << "ended by its task, whose target went";
  level->UpdateGoals();
  level->OrdersCompleteProcess();
  EXPECT_TRUE(level->Goals().empty());
  EXPECT_TRUE(level->FakeOrders().empty());
}

// A pool goal on `order` that stays valid and can always be taken.
std::shared_ptr<BM_Goal> GoalOn(BM_Order_Fake& order) {
  BM_Goal::Tasks list;
  list.push_back(std::make_unique<BM_DummyTask>("Default"));
  auto goal = std::make_shared<BM_OrderGoal>(eSource::FreeWill, ePriority::Low,
                                             CoreGame::WeakRef<GameModels::IBM_Order>(&order),
                                             std::move(list), eRole::Waiter);
  goal->SetDebugInfo("held");
  return goal;
}

// An endless order whose visitor went stays exactly while a pool goal is on
// it, however its goals came, were taken and went.
TEST_F(LevelManagerTest, AnEndlessOrderOfAVisitorThatWentStaysWhileAPoolGoalIsOnIt) {
  struct Case {
    const char* name;
    int goals;         // pool goals on the order besides its take-order goal
    bool waiterTakes;  // a waiter takes them over (they stay in the pool)
    int goalsDone;     // of those, completed and gone
    bool stays;
  };
  const Case cases[] = {
      {"no goal of its own", 0, false, 0, false},
      {"a goal on it", 1, false, 0, true},
      {"a goal a waiter took over", 1, true, 0, true},
      {"its goal gone", 1, false, 1, false},
      {"its goal taken over, then gone", 1, true, 1, false},
      {"one of two goals gone", 2, false, 1, true},
      {"both goals gone", 2, true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto waiter = View("w");
    auto visitor = View("v");
    waiter->interaction.canAddGoal = c.waiterTakes;
    visitor->interaction.canAddGoal = false;
    BM_Order_Fake& order = FakeOrder(*visitor, true);
    ASSERT_EQ(level->Goals().size(), 1u);
    const std::shared_ptr<BM_Goal> takeOrder = level->Goals()[0];
    std::vector<std::shared_ptr<BM_Goal>> held;
    for (int i = 0; i < c.goals; ++i) {
      held.push_back(GoalOn(order));
      level->AddPoolGoal(held.back());
    }
    level->UpdateGoals();
    for (const auto& goal : held)
      EXPECT_EQ(goal->HasOwner(), c.waiterTakes);
    level->UnregistryCharacter(*visitor);
    visitor.reset();
    takeOrder->Complete(eResult::Failed);
    for (int i = 0; i < c.goalsDone; ++i)
      held[static_cast<std::size_t>(i)]->Complete(eResult::Successful);
    level->UpdateGoals();
    level->OrdersCompleteProcess();
    EXPECT_EQ(level->FakeOrders().size(), c.stays ? 1u : 0u);
    // What is left ends before the next case.
    for (const auto& goal : level->Goals())
      goal->Complete(eResult::Failed);
    level->UpdateGoals();
    level->OrdersCompleteProcess();
    ASSERT_TRUE(level->Goals().empty());
    ASSERT_TRUE(level->FakeOrders().empty());
    level->UnregistryCharacter(*waiter);
  }
}

// Goals on an order that fell due and went leave the pool later, while a
// newer order (perhaps where the old one lay) has goals of its own: those
// are the newer order's only holders.
TEST_F(LevelManagerTest, GoalsOnAGoneOrderLeavingThePoolLeaveANewerOrderHeldByItsOwn) {
  auto first = View("a");
  auto second = View("b");
  first->interaction.canAddGoal = false;
  second->interaction.canAddGoal = false;
  BM_Order_Fake& due = FakeOrder(*first, false);
  level->AddPoolGoal(GoalOn(due));
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 65000);
  level->OrdersCompleteProcess();
  ASSERT_TRUE(level->FakeOrders().empty());
  ASSERT_EQ(level->Goals().size(), 2u) << "the gone order's goals are still in the pool";

  BM_Order_Fake& endless = FakeOrder(*second, true);
  const std::shared_ptr<BM_Goal> takeOrder = level->Goals().back();
  const std::shared_ptr<BM_Goal> held = GoalOn(endless);
  level->AddPoolGoal(held);
  level->UpdateGoals();
  ASSERT_EQ(level->Goals().size(), 2u) << "the gone order's goals left";
  level->UnregistryCharacter(*second);
  second.reset();
  takeOrder->Complete(eResult::Failed);
  level->UpdateGoals();
  level->OrdersCompleteProcess();
  ASSERT_EQ(level->FakeOrders().size(), 1u) << "its own goal still holds it";
  EXPECT_EQ(level->FakeOrders()[0].get(), &endless);
  held->Complete(eResult::Successful);
  level->UpdateGoals();
  level->OrdersCompleteProcess();
  EXPECT_TRUE(level->FakeOrders().empty());
}

// The model's face of the level (its characters' tasks) and the AI's share
// one slot, the level manager's scene-singleton record.
class TasksOnlyLevel final : public GameModels::ILevelCharactersTasks {
 public:
  TaskList GetAllCharactersTasks() override { return {}; }
};

TEST_F(LevelManagerTest, SitsInTheSeamsSlotOnly) {
  GameModels::ILevelCharactersTasks* const modelFace = level;
  EXPECT_EQ(GameModels::ILevelCharactersTasks::Instance(), modelFace);
  {
    TasksOnlyLevel tasksOnly;
    GameModels::ILevelCharactersTasks::SetInstance(&tasksOnly);
    EXPECT_EQ(IBM_LevelManager::Instance(), nullptr) << "the model's face only is no level manager";
    EXPECT_FALSE(BM_LevelManager::IsAlive());
    GameModels::ILevelCharactersTasks::SetInstance(nullptr);
  }
  EXPECT_EQ(&BM_LevelManager::Instance(), level);
  CoreGameTest::ExpectSitsInTheSeamsSlotOnly<BM_LevelManager, IBM_LevelManager>(
      *level, [] { return std::make_unique<SimTest::FakeLevelManager>(); },
      [this] { rt.Scenes().DestroyImmediate(level->GetSceneObject()); });
  EXPECT_EQ(GameModels::ILevelCharactersTasks::Instance(), nullptr);
}

TEST_F(LevelManagerTest, ACustomerGetsTheMediatorsTaskAndItsOrder) {
  VisitorTask(5);
  ApplyAndFlush(doc);
  auto a = View("a");
  GameModels::IBM_Order* order = level->SetOrderForCustomer(a->interaction);
  ASSERT_NE(order, nullptr);
  EXPECT_TRUE(order->IsReal());
  EXPECT_EQ(a->journal, (std::vector<std::string>{"SetTask 5 hud"}));
  ASSERT_NE(level->TryFindRealTaskByCharacter("a"), nullptr);
  EXPECT_EQ(level->TryFindRealTaskByCharacter("a")->TaskInvId(), 5u);
  EXPECT_EQ(level->TryGetCharacterByOrder(order->OrderGameCycleUniqueId()), a.get());
  ASSERT_EQ(GameModels::ILevelCharactersTasks::Instance(), level);
  EXPECT_EQ(GameModels::ILevelCharactersTasks::Instance()->GetAllCharactersTasks().size(), 1u);
  // A real order first: the lookup by character reads only that entry.
  FakeOrder(*a, true);
  EXPECT_EQ(level->TryFindFakeOrderByCharacter(*a), nullptr);
  // Nothing left to give.
  auto b = View("b");
  EXPECT_EQ(level->SetOrderForCustomer(b->interaction), nullptr);
}

TEST_F(LevelManagerTest, AnUnregisteredCustomerIsALookupError) {
  SimTest::FakeCharacter stranger;
  stranger.uid = "c9";
  try {
    level->SetOrderForCustomer(stranger);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with c9 not found.");
  }
  auto a = View("a");
  EXPECT_THROW(level->RegistryCharacter(*a), CoreGame::DuplicateKeyException);
}

TEST_F(LevelManagerTest, ACompletedTaskOutsideACutsceneIsRecordedButNotShown) {
  VisitorTask(5, true);
  ApplyAndFlush(doc);
  auto a = View("a");
  auto task = Root().Tasks().FindTasksEntry("Visitors", "Regular").EntryTasks().Elements().at(0);
  level->GiveRealTaskToCharacter(*a, task, false, std::nullopt);
  EXPECT_TRUE(a->journal.empty());
  EXPECT_EQ(level->TryFindRealTaskByCharacter("a"), task);
  level->GiveRealTaskToCharacter(*a, task, true, std::nullopt);
  EXPECT_EQ(a->journal, (std::vector<std::string>{"SetTask 5 hud"}));
}

TEST_F(LevelManagerTest, ADestroyedCharacterAnswersNoOrderLookup) {
  auto a = View("a");
  BM_Order_Fake& order = FakeOrder(*a, true);
  const uint32_t id = order.GameCycleUniqueId();
  a->Kill();
  EXPECT_EQ(level->TryGetCharacterByOrder(id), nullptr);
  // A new character stored for the id answers again.
  auto b = View("b");
  level->StoreCharacterByOrder(id, *b);
  EXPECT_EQ(level->TryGetCharacterByOrder(id), b.get());
}

// A pooled character is never destroyed: it goes back to its pool and comes
// back as another visitor. What it carried on its last visit answers for it
// no more, whichever kind of order came first then.
TEST_F(LevelManagerTest, APooledCharacterBackAsAnotherVisitorAnswersForItsNewOrderOnly) {
  VisitorTask(5);
  ApplyAndFlush(doc);
  auto pooled = View("a");
  for (const bool realFirst : {true, false}) {
    SCOPED_TRACE(realFirst ? "a real order first" : "an endless fake order first");
    const uint32_t oldId =
        realFirst ? level->SetOrderForCustomer(pooled->interaction)->OrderGameCycleUniqueId()
                  : FakeOrder(*pooled, true).GameCycleUniqueId();
    ASSERT_EQ(level->TryGetCharacterByOrder(oldId), pooled.get());
    level->UnregistryCharacter(*pooled);
    pooled->uid = pooled->interaction.uid = realFirst ? "b" : "c";
    level->RegistryCharacter(*pooled);
    EXPECT_EQ(level->TryGetCharacterByOrder(oldId), nullptr);
    BM_Order_Fake& now = FakeOrder(*pooled, false);
    EXPECT_EQ(level->TryFindFakeOrderByCharacter(*pooled), &now);
    EXPECT_EQ(level->TryGetCharacterByOrder(now.GameCycleUniqueId()), pooled.get());
    // An old endless order has nobody left to end it once its goals went.
    for (const auto& goal : level->Goals())
      goal->Complete(eResult::Failed);
    level->UpdateGoals();
    level->OrdersCompleteProcess();
    const auto& fakes = level->FakeOrders();
    EXPECT_TRUE(std::none_of(fakes.begin(), fakes.end(),
                             [&](const auto& o) { return o->GameCycleUniqueId() == oldId; }));
    EXPECT_TRUE(
        std::any_of(fakes.begin(), fakes.end(), [&](const auto& o) { return o.get() == &now; }));
  }
}

TEST_F(LevelManagerTest, TheFindersShowTheMatchingVisitorAndGlowItsBubble) {
  // Of several soup visitors none is available: the last in map order is
  // shown, the visitor and its shown bubble glowing for 2 s; a dish nobody
  // ordered shows nothing.
  VisitorTask(1, false, "soup");
  VisitorTask(2, false, "pizza");
  VisitorTask(4, false, "soup");
  ApplyAndFlush(doc);
  auto a = Visitor("a", 1);
  auto b = Visitor("b", 2);
  auto d = Visitor("d", 4);
  Engine::SceneObject& bubble = rt.Scenes().ActiveScene().CreateObject("d bubble");
  d->bubble = &bubble;
  SimTest::FakeLogicUtils glow;
  EXPECT_TRUE(level->TryFindAndShowVisitorWithOrderResultToken("soup"));
  EXPECT_EQ(glow.journal, (std::vector<std::string>{"AddGlowToObject d 2.000000",
                                                    "AddGlowToObject d bubble 2.000000"}));
  glow.journal.clear();
  EXPECT_TRUE(level->TryFindAndShowVisitorWithOrderResultToken("pizza"));
  EXPECT_EQ(glow.journal, (std::vector<std::string>{"AddGlowToObject b 2.000000"}));
  glow.journal.clear();
  EXPECT_FALSE(level->TryFindAndShowVisitorWithOrderResultToken("cake"));
  EXPECT_FALSE(level->TryFindAndShowVisitorWithTaskWithRewardToken("daily_chest_star"));
  EXPECT_TRUE(glow.journal.empty());
}

TEST_F(LevelManagerTest, VisitorsAreFoundAvailableFirstElseTheLastMatching) {
  VisitorTask(1, false, "soup");
  VisitorTask(2, false, "soup");
  VisitorTask(3, false, "pizza");
  VisitorTask(4, false, "soup");
  ApplyAndFlush(doc);
  auto a = Visitor("a", 1);
  auto b = Visitor("b", 2);
  auto c = Visitor("c", 3);
  auto d = Visitor("d", 4);
  auto anyone = [](IV_Character&, BM_LevelManager::PlayerTask&,
                   const BM_LevelManager::OrdersList& orders) { return !orders.empty(); };
  EXPECT_EQ(level->TryFindCharacterBy(anyone), c.get());  // the one available
  auto notPizza = [](IV_Character& who, BM_LevelManager::PlayerTask&,
                     const BM_LevelManager::OrdersList&) { return who.InstanceUid() != "c"; };
  EXPECT_EQ(level->TryFindCharacterBy(notPizza), d.get());  // none available: the last
  d->orderBubble = false;  // no order bubble: not a visitor with active orders
  EXPECT_EQ(level->TryFindCharacterBy(notPizza), b.get());

  IV_Character* found = nullptr;
  BM_LevelManager::TaskPtr task;
  BM_LevelManager::OrdersList orders;
  EXPECT_TRUE(level->TryFindVisitorWithActiveOrders("a", found, task, orders));
  EXPECT_EQ(found, a.get());
  EXPECT_EQ(orders.size(), 1u);
  EXPECT_FALSE(level->TryFindVisitorWithActiveOrders("nobody", found, task, orders));
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(task, nullptr);
}

// The goal's tasks as "type id/move type".
std::vector<std::string> MoveSteps(const BM_Goal& goal) {
  std::vector<std::string> steps;
  for (const auto& task : goal.GoalTasks())
    steps.push_back(task->TypeId() + "/" + ToString(task->PreferredMoveType()));
  return steps;
}

// Tasks without a fixed target search the level's objects: outside tasks
// every object, the rest the outside ones; the best state wins, and the
// object used last is asked first.
TEST_F(LevelManagerTest, ATaskWithoutATargetFindsTheBestInteractionAmongTheObjects) {
  std::vector<std::string> journal;
  SimTest::FakeInteractionObject inside, door, bench;
  inside.instanceId = 1;
  door.instanceId = 2;
  bench.instanceId = 3;
  door.isOutside = bench.isOutside = true;
  SimTest::FakeInteraction insideUse(journal, "seat"), doorUse(journal, "door"),
      benchUse(journal, "bench");
  insideUse.state = {eInteractionState::AvailableForUse, 0.0f};
  doorUse.state = {eInteractionState::AvailableForWait, 0.5f};
  benchUse.state = {eInteractionState::AvailableForWait, 0.25f};
  inside.interaction = &insideUse;
  door.interaction = &doorUse;
  bench.interaction = &benchUse;
  for (SimTest::FakeInteractionObject* o : {&inside, &door, &bench})
    level->RegistryInteractionObject(*o);
  SimTest::FakeCharacter user;
  GameModels::Base::Level::AI::Tasks::BM_DummyTask task("Sit");

  struct Case {
    eSource source;
    IBM_InteractionObject* lastUsed;
    IBM_Interaction* expected;
  };
  const Case cases[] = {
      {eSource::FreeWill, nullptr, &benchUse},  // outside objects only: lower value wins
      {eSource::Outside, nullptr, &insideUse},  // every object: lower state type wins
      {eSource::Outside, &door, &doorUse},      // the object used last answers first
  };
  for (const Case& c : cases) {
    task.SetSource(c.source);
    user.lastUseTarget = c.lastUsed;
    inside.interaction = &insideUse;
    door.interaction = &doorUse;
    bench.interaction = &benchUse;
    EXPECT_EQ(level->TryFindBestInteraction(task, user, eInteractionSearchType::MoreAvailable),
              c.expected);
  }
  for (SimTest::FakeInteractionObject* o : {&inside, &door, &bench})
    level->UnregistryInteractionObject(*o);
}

class GoalBuildersTest : public LevelManagerTest {
 protected:
  GoalBuildersTest() {
    for (float x : {1.0f, 2.0f}) {
      Engine::SceneObject& point = scene.CreateObject("away");
      point.GetTransform().SetPosition(glm::vec3(x, 0.0f, 0.0f));
      level->goAwayPoints.items.emplace_back(&point);
    }
    Engine::Random::SetSource(&pick);
    customer = View("a");
    customer->interaction.validFor = true;
  }
  ~GoalBuildersTest() override { Engine::Random::SetSource(nullptr); }
  BM_Goal& Last() { return *customer->interaction.goals.back(); }

  TestSupport::ScriptedRandom pick;
  std::unique_ptr<FakeCharacterView> customer;
};

TEST_F(GoalBuildersTest, LeavingWithoutAnOrderRunsOutThroughItsOwnExit) {
  pick.Push(1);
  level->CreateGoal_GoAway_NoOrder(customer->interaction);  // outside: no exit task
  EXPECT_EQ(Last().DebugInfo(), "GoAway");
  EXPECT_EQ(Last().Priority(), ePriority::High);
  EXPECT_EQ(MoveSteps(Last()), (std::vector<std::string>{"GoAway_NoOrder/NotSpecified"}));
  auto& walk =
      dynamic_cast<GameModels::Base::Level::AI::Tasks::BM_MoveToTask&>(*Last().GoalTasks()[0]);
  EXPECT_EQ(walk.Position, glm::vec3(2.0f, 0.0f, 0.0f));

  BM_LevelArea& area = scene.CreateObject("area").AddComponent<BM_LevelArea>();
  customer->interaction.area = &area;
  pick.Push(0);
  level->CreateGoal_GoAway_NoOrder(customer->interaction);
  EXPECT_EQ(MoveSteps(Last()), (std::vector<std::string>{"GoOutside_NoOrder/Run", "GoAway/Run"}));
}

TEST_F(GoalBuildersTest, LeavingWhenTheOrderTimeComesNamesTheExitByTheOrder) {
  BM_LevelArea& area = scene.CreateObject("area").AddComponent<BM_LevelArea>();
  customer->interaction.area = &area;
  pick.Push(0);
  level->CreateGoal_GoAway_OrderTimeCome(customer->interaction, true);
  EXPECT_EQ(MoveSteps(Last()),
            (std::vector<std::string>{"GoOutside/NotSpecified", "GoAway/NotSpecified"}));
  pick.Push(0);
  level->CreateGoal_GoAway_OrderTimeCome(customer->interaction, false);
  EXPECT_EQ(MoveSteps(Last()), (std::vector<std::string>{"GoOutside_OrderNotCompleted/NotSpecified",
                                                         "GoAway/NotSpecified"}));
  level->goAwayPoints.items.clear();
  EXPECT_ANY_THROW(level->CreateGoal_GoAway_OrderTimeCome(customer->interaction, false));
}

TEST_F(GoalBuildersTest, ScriptedGoalsAndTheirDelivery) {
  auto sit =
      level->CreateGoal_ChangeAnimState(true, customer->interaction, eAnimationStateType::Sit,
                                        nullptr, std::nullopt, eMovementType::Walk);
  EXPECT_EQ(sit->DebugInfo(), "Sit");
  EXPECT_EQ(MoveSteps(*sit), (std::vector<std::string>{"Sit/Walk"}));
  EXPECT_EQ(sit->Source(), eSource::Outside);
  EXPECT_EQ(customer->interaction.journal.back(), "ForceAddGoal Sit use warp");
  auto run = level->CreateGoal_MoveTo(customer->interaction, glm::vec3(1.0f), true);
  EXPECT_EQ(MoveSteps(*run), (std::vector<std::string>{"MoveTo/Run"}));
  EXPECT_EQ(customer->interaction.journal.back(), "AddGoal MoveTo");
  auto idle = level->CreateGoal_Default();
  EXPECT_EQ(idle->Priority(), ePriority::None);
  EXPECT_EQ(idle->ActiveTask()->InteractionSearchType(), eInteractionSearchType::Random);
  EXPECT_EQ(customer->interaction.goals.size(), 2u);  // the default goal was only returned
}

TEST_F(GoalBuildersTest, ACustomerWithNoOrderToAskForGoesAway) {
  level->CreateGoal_ComeInsideAndMakeOrder(customer->interaction);
  BM_Goal& order = Last();
  EXPECT_EQ(MoveSteps(order),
            (std::vector<std::string>{"ComeInside/NotSpecified", "MakeOrder/NotSpecified"}));
  pick.Push(0);
  order.Update();  // the mediator has nothing: the goal fails and its callback sends it off
  EXPECT_EQ(order.CompletedResult(), eResult::Failed);
  EXPECT_EQ(Last().DebugInfo(), "GoAway");
  EXPECT_EQ(MoveSteps(Last()), (std::vector<std::string>{"GoAway_NoOrder/NotSpecified"}));
}

TEST_F(GoalBuildersTest, EatingEndsWithLeavingWhenTheOrderTimeComes) {
  pick.Push(0);
  level->CreateGoal_EatOrGoAway(customer->interaction, nullptr, false);  // no task to give
  EXPECT_EQ(MoveSteps(Last()), (std::vector<std::string>{"GoAway/NotSpecified"}));

  VisitorTask(5);
  doc.mutable_visitortasksprogress()
      ->mutable_groupsdata(0)
      ->mutable_groupentries(0)
      ->mutable_tasksprogress()
      ->mutable_runningtasks(0)
      ->set_finishtime(ModelTest::kNow + 30);
  ApplyAndFlush(doc);
  level->CreateGoal_EatOrGoAway(customer->interaction, nullptr, false);
  EXPECT_EQ(Last().DebugInfo(), "Eat");
  EXPECT_EQ(MoveSteps(Last()), (std::vector<std::string>{"EatOrder/NotSpecified"}));
  const std::size_t before = customer->interaction.goals.size();
  pick.Push(0);
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 31000);
  rt.Frame();
  ASSERT_EQ(customer->interaction.goals.size(), before + 1);
  EXPECT_EQ(MoveSteps(Last()), (std::vector<std::string>{"GoAway/NotSpecified"}));
}

// Each order a customer eats from adds listeners to the manager's storage
// (its time, its task's end, the task's accomplishment). Those of customers
// and tasks that went are ended at the next order: however many come, the
// storage holds only what the orders under way need.
TEST_F(GoalBuildersTest, AnOrdersListenersEndWithItsCustomerAndItsTask) {
  auto running = [this] {
    return doc.mutable_visitortasksprogress()
        ->mutable_groupsdata(0)
        ->mutable_groupentries(0)
        ->mutable_tasksprogress()
        ->mutable_runningtasks();
  };
  const std::size_t idle = level->OwnListenerCount();
  std::vector<std::size_t> added;
  for (uint32_t id = 10; id < 40; ++id) {
    VisitorTask(id);
    ApplyAndFlush(doc);
    auto visitor = View("v" + std::to_string(id));
    level->CreateGoal_EatOrGoAway(visitor->interaction, nullptr, false);
    ASSERT_EQ(visitor->interaction.goals.back()->DebugInfo(), "Eat") << id;
    added.push_back(level->OwnListenerCount() - idle);
    // Served: the task is accomplished, the customer goes, the task leaves
    // the model.
    running()->Mutable(0)->set_iscompleted(true);
    ApplyAndFlush(doc);
    visitor.reset();
    running()->Clear();
    ApplyAndFlush(doc);
  }
  // The order under way: its time, its task's end, its accomplishment.
  EXPECT_EQ(added, std::vector<std::size_t>(30, 3u));
}

}  // namespace

namespace {

// The level may drop a due fake order before the order's countdown ticked in
// that frame; its listeners still hear the time come, once.
TEST_F(LevelManagerTest, ADroppedDueFakeOrderStillTellsItsListenersOnce) {
  auto a = View("a");
  BM_Order_Fake& order = FakeOrder(*a, false);
  int come = 0;
  CoreGame::WeakCallbacksStorage listener;
  order.CompleteTime().TimeComeEvent().AddListener(listener,
                                                   [&come](CoreGame::TimeStamp*) { ++come; });
  rt.Clock().SetUtcNowMs(ModelTest::kNowMs + 65000);
  level->OrdersCompleteProcess();
  EXPECT_TRUE(level->FakeOrders().empty());
  EXPECT_EQ(come, 1);
  rt.Frame(2);
  EXPECT_EQ(come, 1);
}

}  // namespace
