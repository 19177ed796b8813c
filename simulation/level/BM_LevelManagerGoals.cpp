// The goal builders of the level manager.
#include <memory>
#include <string>
#include <string_view>

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_recipe_types.pb.h"

#include "core/Exceptions.h"
#include "core/timing/TimeStamp.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/subtasks/IBM_SubTask.h"
#include "model/tasks/BM_Task.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "simulation/ai/BM_DespawnGoal.h"
#include "simulation/ai/BM_OrderGoal.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/BM_TrackOrdersCountGoal.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_AskForOrderTask.h"
#include "simulation/ai/tasks/BM_ChangeAnimStateTask.h"
#include "simulation/ai/tasks/BM_CraftItemTask.h"
#include "simulation/ai/tasks/BM_DriveToTask.h"
#include "simulation/ai/tasks/BM_EatOrderTask.h"
#include "simulation/ai/tasks/BM_GiveItemTask.h"
#include "simulation/ai/tasks/BM_LevelEntranceTask.h"
#include "simulation/ai/tasks/BM_LookAtTask.h"
#include "simulation/ai/tasks/BM_MoveToTask.h"
#include "simulation/ai/tasks/BM_StartProductionTask.h"
#include "simulation/ai/tasks/BM_TakeItemTask.h"
#include "simulation/ai/tasks/BM_UnableCompleteRecipeTask.h"
#include "simulation/level/BM_LevelManager.h"

namespace Tasks = GameModels::Base::Level::AI::Tasks;

namespace {

// The label goes to SetDebugInfo and nowhere else, so two builders may share one without their
// goals being confused. G is the concrete goal class, and the returned pointer converts to
// std::shared_ptr<BM_Goal> where a builder hands it on.
template <class G, class... Args>
std::shared_ptr<G> Make(const char* label, Args&&... args) {
  auto goal = MakeGoal<G>(std::forward<Args>(args)...);
  goal->SetDebugInfo(label);
  return goal;
}

// Builds a one-step list by push_back because an initializer list copies its elements and a
// unique_ptr cannot be copied. It suits steps that are complete once constructed; a step that
// still needs SetPreferredMoveType is made by hand in the builders below.
template <class T, class... Args>
BM_Goal::Tasks One(Args&&... args) {
  BM_Goal::Tasks tasks;
  tasks.push_back(std::make_unique<T>(std::forward<Args>(args)...));
  return tasks;
}

// Takes the goal by value, so a caller that returns the goal passes a copy of its pointer and
// keeps sharing the very object the character received. A caller with no further use for it passes
// a temporary.
void Deliver(IBM_Character& character, std::shared_ptr<BM_Goal> goal, bool forced) {
  if (forced)
    character.ForceAddGoal(std::move(goal), true, true);
  else
    character.AddGoal(std::move(goal));
}

// IBM_Order is not itself the type a weak reference is built from here, so the order is cross-cast
// to its WeakReferenceable side. The cast gives null for an order class that does not derive from
// it, so a new order class must derive from both.
CoreGame::WeakRef<GameModels::IBM_Order> WeakOrder(GameModels::IBM_Order& order) {
  return CoreGame::WeakRef<GameModels::IBM_Order>(dynamic_cast<Engine::WeakReferenceable*>(&order));
}

using Items = std::vector<std::shared_ptr<const IBM_Item>>;

// The go-away steps' ids, made once: most are too long for a string's
// inline room.
const std::string kNoOverride;
const std::string kGoOutsideNoOrder("GoOutside_NoOrder");
const std::string kGoAwayNoOrder("GoAway_NoOrder");
const std::string kGoOutsideOrderNotCompleted("GoOutside_OrderNotCompleted");

// One "TakeProduct" step per ingredient of the recipe, each fetching an
// item made for the order; `items` gets the fetched items in order.
void FetchIngredients(const GameModels::BM_Recipe& recipe,
                      uint32_t orderInvId,
                      BM_Goal::Tasks& tasks,
                      Items& items) {
  // Each entry gives one step with a count of 1, so a recipe that lists the same ingredient twice
  // gets two steps and two separate items. The step and the list share one item object, which lets
  // the later production or craft step refer to exactly what was fetched.
  for (const std::string& ingredient : recipe.SortedIngridients()) {
    auto item = std::make_shared<BM_OrderedItem>(ingredient, orderInvId);
    items.push_back(item);
    tasks.push_back(std::make_unique<Tasks::BM_TakeItemTask>("TakeProduct", nullptr, item, 1u));
  }
}

enum class eProductKind { None, Food, Drink };

// The first product group of the dish's token decides.
eProductKind ProductKind(const client_view_data::ViewData_Token& token) {
  using Token = client_view_data::ViewData_Token;
  // Groups are read in their stored order and unknown ones are passed over. A token with an
  // unrelated group, then Prod_Drink, then Prod_Pizza is therefore a Drink: the first group skips,
  // the second returns, the third is never read.
  for (int raw : token.specificgroupstype()) {
    switch (static_cast<Token::eSpecificGroupType>(raw)) {
      case Token::Prod_Pizza:
      case Token::Prod_Snacks:
        return eProductKind::Food;
      case Token::Prod_Drink:
        return eProductKind::Drink;
      // This break leaves the switch and not the loop, so the search goes on with the next group.
      default:
        break;
    }
  }
  return eProductKind::None;
}

}  // namespace

// Gives the customer a two-step goal straight away instead of putting it in the pool. The entrance
// step stands before the question for an order, and the steps keep that sequence in the list. The
// callback handed to the goal sends the customer away through CreateGoal_GoAway_NoOrder.
void BM_LevelManager::CreateGoal_ComeInsideAndMakeOrder(IBM_Character& customer) {
  BM_Goal::Tasks tasks;
  tasks.push_back(std::make_unique<Tasks::BM_LevelEntranceTask>("ComeInside", nullptr));
  tasks.push_back(std::make_unique<Tasks::BM_AskForOrderTask>("MakeOrder", nullptr));
  // The callback lives inside a goal that the customer holds, so it may be called after the
  // manager or the customer is gone. Weak references let it do nothing then; capturing this or the
  // reference would leave it with a dangling pointer.
  CoreGame::WeakRef<BM_LevelManager> self(this);
  CoreGame::WeakRef<IBM_Character> who(&customer);
  customer.AddGoal(Make<BM_TrackOrdersCountGoal>(
      "ComeInsideAndMakeOrder", eSource::FreeWill, ePriority::Low, std::move(tasks),
      [self, who] {
        if (self.IsAlive() && who.IsAlive())
          self.Target()->CreateGoal_GoAway_NoOrder(*who.Target());
      },
      eRole::None));
}

// For a customer that needs no entrance step: the goal holds the order question alone. Its debug
// label is the same as that of the two-step goal, so the label does not tell the two apart.
void BM_LevelManager::CreateGoal_AlreadyInsideAndMakeOrder(IBM_Character& customer) {
  CoreGame::WeakRef<BM_LevelManager> self(this);
  CoreGame::WeakRef<IBM_Character> who(&customer);
  customer.AddGoal(Make<BM_TrackOrdersCountGoal>(
      "ComeInsideAndMakeOrder", eSource::FreeWill, ePriority::Low,
      One<Tasks::BM_AskForOrderTask>("MakeOrder", nullptr),
      [self, who] {
        if (self.IsAlive() && who.IsAlive())
          self.Target()->CreateGoal_GoAway_NoOrder(*who.Target());
      },
      eRole::None));
}

// Has the same two steps and the same leaving callback as CreateGoal_ComeInsideAndMakeOrder, but
// goes in through ForceAddGoal. A change to the steps of one usually has to be made in the other
// as well.
void BM_LevelManager::CreateGoal_AlreadyInQueue(IBM_Character& customer) {
  BM_Goal::Tasks tasks;
  tasks.push_back(std::make_unique<Tasks::BM_LevelEntranceTask>("ComeInside", nullptr));
  tasks.push_back(std::make_unique<Tasks::BM_AskForOrderTask>("MakeOrder", nullptr));
  CoreGame::WeakRef<BM_LevelManager> self(this);
  CoreGame::WeakRef<IBM_Character> who(&customer);
  customer.ForceAddGoal(
      Make<BM_TrackOrdersCountGoal>(
          "ComeInsideAndMakeOrder", eSource::FreeWill, ePriority::Low, std::move(tasks),
          [self, who] {
            if (self.IsAlive() && who.IsAlive())
              self.Target()->CreateGoal_GoAway_NoOrder(*who.Target());
          },
          eRole::None),
      true, true);
}

// Ends in one of two ways: with an order the customer gets an Eat goal plus listeners that later
// send it away, and without one it gets the go-away goal at once. A given externalOrder is used as
// it is, and the mediator is not asked for another.
void BM_LevelManager::CreateGoal_EatOrGoAway(IBM_Character& customer,
                                             GameModels::BM_SubTask_Order* externalOrder,
                                             bool isForced) {
  GameModels::BM_SubTask_Order* order = externalOrder;
  if (order == nullptr)
    order = dynamic_cast<GameModels::BM_SubTask_Order*>(SetOrderForCustomer(customer));
  // Null covers two cases: the mediator had nothing for the customer, or it gave an order that is
  // not a BM_SubTask_Order and the cast failed. Both leave as not completed.
  if (order == nullptr) {
    CreateGoal_GoAway_OrderTimeCome(customer, false);
    return;
  }
  CoreGame::WeakRef<GameModels::IBM_Order> weakOrder(order);
  Deliver(customer,
          Make<BM_OrderGoal>(
              "Eat", eSource::FreeWill, ePriority::Low, weakOrder,
              One<Tasks::BM_EatOrderTask>("EatOrder", nullptr, weakOrder, true, true), eRole::None),
          isForced);
  CoreGame::WeakRef<BM_LevelManager> self(this);
  CoreGame::WeakRef<IBM_Character> who(&customer);
  CoreGame::WeakRef<GameModels::BM_SubTask_Order> watched(order);
  // The outcome is read when an event fires, not now. If the deadline comes while the order is
  // alive and completed, true is passed on; if the order is unfinished or already destroyed, false
  // is passed and the exit step gets the GoOutside_OrderNotCompleted id. The liveness test must
  // come first, as Target is read right after it.
  auto leave = [self, who, watched] {
    if (self.IsAlive() && who.IsAlive())
      self.Target()->CreateGoal_GoAway_OrderTimeCome(
          *who.Target(), watched.IsAlive() && watched.Target()->IsCompletedNow());
  };
  // An order without a deadline has no CompleteTime, and then the destruction of its parent task
  // is the remaining trigger.
  if (CoreGame::TimeStamp* deadline = order->CompleteTime()) {
    auto listener = deadline->TimeComeEvent().AddListener(
        WeakCallbacks(), [leave](CoreGame::TimeStamp*) { leave(); });
    WatchOrderListener(*deadline, &customer, listener.CallbackRecord());
  }
  // The task can be destroyed before any deadline, and the customer must not stay waiting for an
  // order that no longer exists. The order may be gone too by then, which the watched reference in
  // the shared reaction allows for.
  if (auto* task = order->ParentTask()) {
    auto listener = task->DestroyEvent().AddListener(
        WeakCallbacks(), [leave](CoreGame::UpdatableObject*) { leave(); });
    WatchOrderListener(*task, &customer, listener.CallbackRecord());
  }
}

// Every order adds listeners to the manager's storage. One whose event's
// owner is gone is never called again, and one whose customer is gone does
// nothing any more: each new one ends those first, so the storage holds no
// more than the orders under way. Every reaction stays as it was.
void BM_LevelManager::WatchOrderListener(Engine::WeakReferenceable& source,
                                         IBM_Character* customer,
                                         std::shared_ptr<CoreGame::WeakCallbackAbstract> record) {
  CoreGame::WeakCallbacksStorage& storage = WeakCallbacks();
  // The sweep runs before the new listener is recorded, and also when the new record is null. Each
  // entry is tested once, and erase_if drops those for which the test returns true.
  std::erase_if(orderListeners, [&storage](const OrderListener& listener) {
    std::shared_ptr<CoreGame::WeakCallbackAbstract> held = listener.record.lock();
    // The list holds records weakly, so an empty lock means the record has already been freed
    // elsewhere. There is nothing left to remove from the storage, just the stale entry to drop.
    if (held == nullptr)
      return true;
    // An entry stays while its source lives and, if it serves a customer, that customer lives too.
    // With a live deadline and a despawned customer the test fails and the listener ends; with a
    // live source and no customer to serve it stays.
    if (listener.source.IsAlive() && (!listener.servesCustomer || listener.customer.IsAlive()))
      return false;
    // The local shared pointer keeps the record alive during the removal, even if the storage lets
    // go of the last other reference to it.
    storage.Remove(*held);
    return true;
  });
  if (record == nullptr)
    return;
  OrderListener& added = orderListeners.emplace_back();
  added.source = CoreGame::WeakRef<Engine::WeakReferenceable>(&source);
  // An empty customer reference looks the same as one whose customer has died. This flag tells
  // them apart; without it, a listener that serves no customer would be ended at the next sweep.
  added.servesCustomer = customer != nullptr;
  if (customer != nullptr)
    added.customer = CoreGame::WeakRef<IBM_Character>(customer);
  added.record = record;
}

// The goal goes to the pool for a waiter, at Medium priority, above the Low of the cooking and
// serving goals. The customer is looked up now, from the order's id, and becomes the target of the
// step.
void BM_LevelManager::CreateGoal_UnavailableRecipe(
    GameModels::IBM_Order& order,
    CoreGame::WeakRef<GameModels::IBM_OrderTask> orderTask) {
  CoreGame::WeakRef<GameModels::IBM_Order> weakOrder(
      dynamic_cast<Engine::WeakReferenceable*>(&order));
  IBM_Character* customer = TryGetCustomerByOrder(order.OrderGameCycleUniqueId());
  JoinPool(Make<BM_OrderGoal>(
      "UnavailableRecipe", eSource::FreeWill, ePriority::Medium, weakOrder,
      One<Tasks::BM_UnableCompleteRecipeTask>("UnavailableRecipe", customer, std::move(orderTask)),
      eRole::Waiter));
}

// Builds a goal of one or two steps. A character inside an area first gets an exit step and then
// the walk; one already outside gets the walk alone. The destination is settled before any step is
// made, so an error leaves the character's goals untouched.
void BM_LevelManager::CreateGoal_GoAway(IBM_Character& character,
                                        eSource source,
                                        eMovementType preferredMoveType,
                                        std::optional<glm::vec3> overridedGoAwayPoint,
                                        const std::string& goOutsideOverrideTaskTypeId,
                                        const std::string& goAwayOverrideTaskTypeId) {
  glm::vec3 destination(0.0f);
  // A given point wins, and the scene's go-away points are then not looked at, so this path works
  // in a level that has none.
  if (overridedGoAwayPoint) {
    destination = *overridedGoAwayPoint;
  } else {
    if (goAwayPoints.items.empty())
      throw CoreGame::ArgumentException("The level has no go-away point.");
    // The draw is used as an index unchecked, so it must lie from 0 to Size() - 1: with three
    // points, 0, 1 or 2. The emptiness test above is needed because no valid index exists for an
    // empty list.
    const auto index = static_cast<std::size_t>(
        Engine::Random::Source().Range(0, static_cast<int32_t>(goAwayPoints.Size())));
    Engine::SceneObject* point = goAwayPoints[index];
    // The list can hold an entry whose scene object has been destroyed, so a valid index does not
    // yet mean a usable point.
    if (point == nullptr)
      throw CoreGame::NullReferenceException("The go-away point is gone.");
    destination = point->GetTransform().Position();
  }
  // The views point into the caller's strings or into literals and are used before this method
  // returns, so choosing an id copies no string here.
  const std::string_view goAwayId = goAwayOverrideTaskTypeId.empty()
                                        ? std::string_view("GoAway")
                                        : std::string_view(goAwayOverrideTaskTypeId);
  const std::string_view goOutsideId = goOutsideOverrideTaskTypeId.empty()
                                           ? std::string_view("GoOutside")
                                           : std::string_view(goOutsideOverrideTaskTypeId);
  BM_Goal::Tasks tasks;
  tasks.reserve(2);  // the way out of the area, then the walk
  // The area is read once, when the goal is built. The exit step is left out for a character
  // outside any area, and then goOutsideOverrideTaskTypeId has no effect.
  if (character.CurrentLevelArea() != nullptr) {
    auto exit = std::make_unique<Tasks::BM_LevelEntranceTask>(goOutsideId, nullptr);
    exit->SetPreferredMoveType(preferredMoveType);
    tasks.push_back(std::move(exit));
  }
  auto walk = std::make_unique<Tasks::BM_MoveToTask>(goAwayId, nullptr, destination);
  walk->SetPreferredMoveType(preferredMoveType);
  tasks.push_back(std::move(walk));
  character.AddGoal(
      Make<BM_DespawnGoal>("GoAway", source, ePriority::High, std::move(tasks), eRole::None));
}

// The special id goes to the first step the character will have. Inside an area that is the exit,
// done at a run; outside there is no exit step, so the id is put on the walk and the move type
// stays unspecified.
void BM_LevelManager::CreateGoal_GoAway_NoOrder(IBM_Character& character) {
  if (character.CurrentLevelArea() != nullptr)
    CreateGoal_GoAway(character, eSource::FreeWill, eMovementType::Run, std::nullopt,
                      kGoOutsideNoOrder, kNoOverride);
  else
    CreateGoal_GoAway(character, eSource::FreeWill, eMovementType::NotSpecified, std::nullopt,
                      kNoOverride, kGoAwayNoOrder);
}

// The completed flag changes just the id of the exit step. For a character that is already
// outside, both values give the same goal, as no exit step is built.
void BM_LevelManager::CreateGoal_GoAway_OrderTimeCome(IBM_Character& character,
                                                      bool orderIsCompleted) {
  CreateGoal_GoAway(character, eSource::FreeWill, eMovementType::NotSpecified, std::nullopt,
                    orderIsCompleted ? kNoOverride : kGoOutsideOrderNotCompleted, kNoOverride);
}

// Differs from the Eat goal of CreateGoal_EatOrGoAway in that its source is Outside, the caller
// chooses the target and the use point, and no listener is added: nothing here sends the customer
// away afterwards. The returned goal is the one delivered, so the caller can follow it.
std::shared_ptr<BM_Goal> BM_LevelManager::CreateGoal_Eat(bool isForced,
                                                         IBM_Character& customer,
                                                         GameModels::IBM_Order& order,
                                                         IBM_InteractionObject* target,
                                                         std::optional<std::string> usePointName,
                                                         eMovementType preferredMoveType) {
  CoreGame::WeakRef<GameModels::IBM_Order> weakOrder(
      dynamic_cast<Engine::WeakReferenceable*>(&order));
  auto task = std::make_unique<Tasks::BM_EatOrderTask>("EatOrder", target, weakOrder, false, false,
                                                       std::move(usePointName));
  // The move type is set while the pointer still has its concrete type and before it is moved into
  // the list; after the move, task is null.
  task->SetPreferredMoveType(preferredMoveType);
  BM_Goal::Tasks tasks;
  tasks.push_back(std::move(task));
  auto goal = Make<BM_OrderGoal>("Eat", eSource::Outside, ePriority::Low, weakOrder,
                                 std::move(tasks), eRole::None);
  Deliver(customer, goal, isForced);
  return goal;
}

std::shared_ptr<BM_Goal> BM_LevelManager::CreateGoal_MoveTo(IBM_Character& customer,
                                                            const glm::vec3& moveToPosition,
                                                            bool isRun) {
  auto task = std::make_unique<Tasks::BM_MoveToTask>("MoveTo", nullptr, moveToPosition);
  // A false isRun asks for Walk explicitly and not for NotSpecified.
  task->SetPreferredMoveType(isRun ? eMovementType::Run : eMovementType::Walk);
  BM_Goal::Tasks tasks;
  tasks.push_back(std::move(task));
  auto goal =
      Make<BM_Goal>("MoveTo", eSource::Outside, ePriority::Medium, std::move(tasks), eRole::None);
  customer.AddGoal(goal);
  return goal;
}

std::shared_ptr<BM_Goal> BM_LevelManager::CreateGoal_DriveTo(IBM_Character& customer,
                                                             const glm::vec3& driveToPosition,
                                                             IBM_InteractionObject* target,
                                                             eMovementType preferredMoveType) {
  auto task = std::make_unique<Tasks::BM_DriveToTask>("DriveTo", target, driveToPosition);
  task->SetPreferredMoveType(preferredMoveType);
  BM_Goal::Tasks tasks;
  tasks.push_back(std::move(task));
  auto goal =
      Make<BM_Goal>("DriveTo", eSource::Outside, ePriority::Medium, std::move(tasks), eRole::None);
  customer.AddGoal(goal);
  return goal;
}

std::shared_ptr<BM_Goal> BM_LevelManager::CreateGoal_LookAt(IBM_Character& customer,
                                                            Engine::SceneObject* target) {
  auto goal = Make<BM_Goal>("LookAt", eSource::Outside, ePriority::Medium,
                            One<Tasks::BM_LookAtTask>("LookAt", nullptr, target), eRole::None);
  customer.AddGoal(goal);
  return goal;
}

std::shared_ptr<BM_Goal> BM_LevelManager::CreateGoal_ChangeAnimState(
    const std::string& taskTypeId,
    bool isForced,
    IBM_Character& customer,
    IBM_InteractionObject* target,
    std::optional<std::string> usePointName,
    eMovementType preferredMoveType) {
  auto task =
      std::make_unique<Tasks::BM_ChangeAnimStateTask>(taskTypeId, target, std::move(usePointName));
  task->SetPreferredMoveType(preferredMoveType);
  BM_Goal::Tasks tasks;
  tasks.push_back(std::move(task));
  // Uses MakeGoal directly because the label is a std::string and the Make helper takes a C
  // string. The task type id serves both as the step's id and as the debug label.
  auto goal = MakeGoal<BM_Goal>(eSource::Outside, ePriority::Medium, std::move(tasks), eRole::None);
  goal->SetDebugInfo(taskTypeId);
  Deliver(customer, goal, isForced);
  return goal;
}

std::shared_ptr<BM_Goal> BM_LevelManager::CreateGoal_ChangeAnimState(
    bool isForced,
    IBM_Character& customer,
    eAnimationStateType animStateType,
    IBM_InteractionObject* target,
    std::optional<std::string> usePointName,
    eMovementType preferredMoveType) {
  // Sit and Drive have ids of their own; every other state, whatever its value, falls back to
  // Stay. A new state that needs its own id must be added here.
  const char* name = animStateType == eAnimationStateType::Sit     ? "Sit"
                     : animStateType == eAnimationStateType::Drive ? "Drive"
                                                                   : "Stay";
  // The C string converts to std::string and picks the overload that takes a task type id. It
  // could also convert to bool, but the next argument, a bool, cannot bind to IBM_Character&, so
  // this overload does not call itself.
  return CreateGoal_ChangeAnimState(name, isForced, customer, target, std::move(usePointName),
                                    preferredMoveType);
}

void BM_LevelManager::CreateGoal_ServeProduct(IBM_InteractionObject& fromObj,
                                              GameModels::IBM_Order& order,
                                              std::shared_ptr<const IBM_Item> item,
                                              uint32_t count) {
  // The customer is fixed when the goal is made. If another character takes over the order later,
  // the hand-over step still has the first one as its target.
  IBM_Character* customer = TryGetCustomerByOrder(order.OrderGameCycleUniqueId());
  BM_Goal::Tasks tasks;
  // The item is copied into the first step and moved into the second, so the two lines cannot be
  // swapped: after the move the pointer is null. Both steps share one item and one count, so what
  // is taken is what is given.
  tasks.push_back(std::make_unique<Tasks::BM_TakeItemTask>("TakeProduct", &fromObj, item, count));
  tasks.push_back(
      std::make_unique<Tasks::BM_GiveItemTask>("GiveProduct", customer, std::move(item), count));
  JoinPool(Make<BM_OrderGoal>("ServeProduct", eSource::FreeWill, ePriority::Low, WeakOrder(order),
                              std::move(tasks), eRole::Waiter));
}

void BM_LevelManager::CreateGoal_MakeFood(GameModels::IBM_Order& order,
                                          GameModels::BM_Recipe& recipe) {
  BM_Goal::Tasks tasks;
  Items items;
  // Must run before the production step is built, since that step takes over the filled list. A
  // recipe with two ingredients gives three steps: two fetches, then StartProduction with both
  // items.
  FetchIngredients(recipe, order.OrderGameCycleUniqueId(), tasks, items);
  tasks.push_back(std::make_unique<Tasks::BM_StartProductionTask>(
      "StartProduction", nullptr, WeakOrder(order),
      CoreGame::WeakRef<GameModels::BM_Recipe>(&recipe), std::move(items)));
  JoinPool(Make<BM_OrderGoal>("MakeFood", eSource::FreeWill, ePriority::Low, WeakOrder(order),
                              std::move(tasks), eRole::Cook));
}

void BM_LevelManager::CreateGoal_MakeDrink(GameModels::IBM_Order& order,
                                           GameModels::BM_Recipe& recipe) {
  const uint32_t orderInvId = order.OrderGameCycleUniqueId();
  BM_Goal::Tasks tasks;
  Items items;
  FetchIngredients(recipe, orderInvId, tasks, items);
  // One drink object is shared by the craft step and the hand-over step, which ties what is made
  // to what is given. It carries the order's id, like the fetched ingredients.
  auto drink = std::make_shared<BM_OrderedItem>(recipe.StaticData().resulttokentypeid(), "drink",
                                                orderInvId);
  tasks.push_back(
      std::make_unique<Tasks::BM_CraftItemTask>("CraftItem", nullptr, std::move(items), drink));
  // The drink is moved here, in its last use; the craft step above already holds its own
  // reference. Unlike food, the whole chain from fetching to hand-over is a single goal for a
  // waiter.
  tasks.push_back(std::make_unique<Tasks::BM_GiveItemTask>(
      "GiveProduct", TryGetCustomerByOrder(orderInvId), std::move(drink), 1u));
  JoinPool(Make<BM_OrderGoal>("MakeDrink", eSource::FreeWill, ePriority::Low, WeakOrder(order),
                              std::move(tasks), eRole::Waiter));
}

// Checks run from cheap to final: the portion must be a sub-task, its recipe available, and its
// token of a known kind. Each failed availability check adds one unavailable-recipe goal for the
// whole portion, however many dishes it has, and returns before any dish goal is added.
void BM_LevelManager::CreateGoal_MakeProduct(GameModels::IBM_Order& order,
                                             GameModels::IBM_OrderTask& orderTask) {
  auto* portion = dynamic_cast<GameModels::IBM_SubTask*>(&orderTask);
  if (portion == nullptr)
    throw CoreGame::InvalidCastException("The order portion is not a sub-task.");
  CoreGame::WeakRef<GameModels::IBM_OrderTask> weakPortion(
      dynamic_cast<Engine::WeakReferenceable*>(&orderTask));
  // Without a model root the recipe is null, which the availability test below treats like an
  // unknown dish. Past that test the recipe is known to be non-null, so the loop may dereference
  // it.
  GameModels::BM_Recipe* recipe =
      GameModels::GameModelsRoot::Instance() != nullptr
          ? GameModels::GameModelsRoot::BaseRoot().Productions().TryFindRecipeByResult(
                portion->EntryTypeId())
          : nullptr;
  if (!IsRecipeAvailable(recipe)) {
    CreateGoal_UnavailableRecipe(order, std::move(weakPortion));
    return;
  }
  const client_view_data::ViewData_Token& token =
      CoreGameImpl::ClientConfigsAccessor::Instance()->TokensData().Find(portion->EntryTypeId());
  const eProductKind kind = ProductKind(token);
  if (kind == eProductKind::None) {
    CreateGoal_UnavailableRecipe(order, std::move(weakPortion));
    return;
  }
  const uint32_t dishes = portion->ProgressMax().Value();
  // Each dish is a goal of its own, so different characters can work on one portion at the same
  // time. A portion of 3 pizzas adds three MakeFood goals; a portion of 0 adds none.
  for (uint32_t i = 0; i < dishes; ++i) {
    if (kind == eProductKind::Food)
      CreateGoal_MakeFood(order, *recipe);
    else
      CreateGoal_MakeDrink(order, *recipe);
  }
}

// Tied to no order, so it is a plain BM_Goal and the caller names the role that may take it. As in
// CreateGoal_ServeProduct, the item is copied for the pick-up and moved for the drop-off, in that
// order.
void BM_LevelManager::CreateGoal_DeliveryProduct(IBM_InteractionObject& fromObj,
                                                 IBM_InteractionObject& toObj,
                                                 std::shared_ptr<const IBM_Item> item,
                                                 uint32_t count,
                                                 eRole availableForRole) {
  BM_Goal::Tasks tasks;
  tasks.push_back(
      std::make_unique<Tasks::BM_TakeItemTask>("PickUpDelivery", &fromObj, item, count));
  tasks.push_back(
      std::make_unique<Tasks::BM_GiveItemTask>("DropOffDelivery", &toObj, std::move(item), count));
  JoinPool(Make<BM_Goal>("DeliveryProduct", eSource::FreeWill, ePriority::Medium, std::move(tasks),
                         availableForRole));
}

// Asks whether some production stores each ingredient, not how much of it is in stock. The first
// ingredient without one ends the search, and a recipe with no ingredients counts as available.
bool BM_LevelManager::IsRecipeAvailable(const GameModels::BM_Recipe* recipe) const {
  if (recipe == nullptr)
    return false;
  for (const std::string& ingredient : recipe->SortedIngridients())
    if (!HasProductionWithTokenTypeId(ingredient))
      return false;
  return true;
}
