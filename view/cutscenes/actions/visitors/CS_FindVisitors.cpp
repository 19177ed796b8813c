/*
 * These cutscene actions look for a visitor by its orders or its task, or wait for a character's
 * task to end. A finder's OnEnterImpl checks its settings where it has any to check, builds a
 * predicate and passes it to Search, which runs the level lookup, stores the result, sends the
 * event and finishes. CS_WhenCharacterOrder_Completed does not use Search: it listens to the
 * character's task property, so its event can follow long after the action itself has finished.
 */
#include "view/cutscenes/actions/visitors/CS_FindVisitors.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "model/state/BM_Recipe.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "view/world/environment/V_Character.h"

namespace CoreGame {

namespace {

// False also covers an order whose portions have no recipe, so such an order counts as a match for
// NotExist.
bool HasIngredient(const GameModels::BM_SubTask_Order& order, const std::string& ingredient) {
  for (size_t i = 0; i < order.OrderPortionsCount(); ++i) {
    const GameModels::IBM_OrderTask* portion = order.OrderPortionAt(i);
    const GameModels::BM_Recipe* recipe = portion != nullptr ? portion->RecipeModel() : nullptr;
    if (recipe == nullptr)
      continue;
    const auto& ingredients = recipe->SortedIngridients();
    if (std::find(ingredients.begin(), ingredients.end(), ingredient) != ingredients.end())
      return true;
  }
  return false;
}

// One difficult portion is enough: with three portions of which the last is difficult, the loop
// returns true on the third pass.
bool HasDifficult(const GameModels::BM_SubTask_Order& order) {
  for (size_t i = 0; i < order.OrderPortionsCount(); ++i) {
    const GameModels::IBM_OrderTask* portion = order.OrderPortionAt(i);
    const GameModels::BM_Recipe* recipe = portion != nullptr ? portion->RecipeModel() : nullptr;
    if (recipe != nullptr && recipe->IsDifficult())
      return true;
  }
  return false;
}

}  // namespace

void CS_FindVisitorsBase::DescribeResults(Engine::FieldVisitor& visitor, bool withArray) {
  visitor.Field("resultObject", resultObject);
  if (withArray)
    visitor.Field("resultObjects", resultObjects);
  visitor.Field("foundEvent", foundEvent);
  visitor.Field("notFoundEvent", notFoundEvent);
}

// Leaving both results unset passes, since an action may be used for its events alone.
std::optional<std::string> CS_FindVisitorsBase::ValidateResults() const {
  if (!resultObject.IsNone() && !resultObjects.IsNone())
    return std::string("Only one result type can by, not both.");
  return std::nullopt;
}

void CS_FindVisitorsBase::Search(const Match& match) {
  // Thrown before the lookup, so a refused search leaves the outputs as they were and sends no
  // event.
  if (resultObject.IsNone() && !resultObjects.IsNone())
    throw NotImplementedException("Array results of a visitor search are not supported.");
  IV_Character* found = BM_LevelManager::Instance().TryFindCharacterBy(
      [&match](IV_Character& character, BM_LevelManager::PlayerTask& task,
               const BM_LevelManager::OrdersList& orders) {
        return match(character, task, orders);
      });
  // The result is stored before the event goes out, so whoever reacts to the event reads this
  // search's visitor and not the one from an earlier run.
  resultObject.Set(found != nullptr ? &found->SceneNode() : nullptr);
  const std::string& event = found != nullptr ? foundEvent : notFoundEvent;
  if (!event.empty())
    SendEvent(event);
  // The state is tested again after SendEvent, so Finish is not called on an action that is no
  // longer entered or has already finished.
  if (IsEntered() && !IsFinished())
    Finish();
}

void CS_FindVisitors_ByIngredient::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("ingredientId", ingredientId);
  visitor.Field("logicOperationType", logicOperationType);
  DescribeResults(visitor, true);
}

std::optional<std::string> CS_FindVisitors_ByIngredient::Validate() const {
  if (IsNullOrNone(ingredientId))
    return std::string("'ingredientId' is null or empty.");
  return ValidateResults();
}

void CS_FindVisitors_ByIngredient::OnEnterImpl() {
  const auto type = logicOperationType.As<eLogicExisting>();
  // With other values refused here, a false `exist` below can stand for NotExist alone.
  if (type != eLogicExisting::Exist && type != eLogicExisting::NotExist)
    throw NotImplementedException("Not supported logic operation type.");
  const std::string ingredient = ingredientId.Get();
  const bool exist = type == eLogicExisting::Exist;
  // The predicate borrows the local `ingredient`, so it must not be kept beyond this call.
  Search(
      [&ingredient, exist](IV_Character&, GameModels::Base::Tasks::BM_Task&, const Orders& orders) {
        // The test is made per order, not per visitor: someone with one order that holds the
        // ingredient and one that doesn't matches both Exist and NotExist.
        for (const GameModels::BM_SubTask_Order* order : orders)
          if (order != nullptr && HasIngredient(*order, ingredient) == exist)
            return true;
        return false;
      });
}

void CS_FindVisitors_ByOrderType::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("orderType", orderType);
  DescribeResults(visitor, true);
}

void CS_FindVisitors_ByOrderType::OnEnterImpl() {
  if (orderType.As<eOrderSpecificType>() != eOrderSpecificType::Difficult)
    throw NotImplementedException("Not supported order type.");
  Search([](IV_Character&, GameModels::Base::Tasks::BM_Task&, const Orders& orders) {
    for (const GameModels::BM_SubTask_Order* order : orders)
      if (order != nullptr && HasDifficult(*order))
        return true;
    return false;
  });
}

void CS_FindVisitors_ByRecipe::Describe(Engine::FieldVisitor& visitor) {
  visitor.Field("recipeId", recipeId);
  DescribeResults(visitor, true);
}

std::optional<std::string> CS_FindVisitors_ByRecipe::Validate() const {
  if (IsNullOrNone(recipeId))
    return std::string("'recipeId' is null or empty.");
  return ValidateResults();
}

void CS_FindVisitors_ByRecipe::OnEnterImpl() {
  const std::string recipe = recipeId.Get();
  Search([&recipe](IV_Character&, GameModels::Base::Tasks::BM_Task&, const Orders& orders) {
    for (const GameModels::BM_SubTask_Order* order : orders)
      if (order != nullptr && order->TryFindActiveOrderTaskWithResult(recipe) != nullptr)
        return true;
    return false;
  });
}

void CS_FindVisitors_FirstAvailable::OnEnterImpl() {
  Search([](IV_Character&, GameModels::Base::Tasks::BM_Task& task, const Orders&) {
    // A task without a group entry, or an entry without a group, counts as available; the orders
    // play no part in this search.
    const GameModels::Base::Tasks::BM_TaskGroupEntry* entry = task.ParentGroupEntry();
    const GameModels::Base::Tasks::BM_TaskGroup* group =
        entry != nullptr ? entry->ParentTaskGroup() : nullptr;
    return group == nullptr || group->TaskGroupId() != "Courier";
  });
}

void CS_WhenCharacterOrder_Completed::OnEnterImpl() {
  // Drops the listener of an earlier entry, which would otherwise send the event a second time.
  WeakCallbacks().Clear();
  Engine::SceneObject* object = targetCharacter.Get();
  ErrorChecker().IsNotNull(object);
  V_Character* character = object->GetComponent<V_Character>();
  ErrorChecker().IsNotNull(character);
  if (character->CurrentTaskModel().Value() != nullptr) {
    character->CurrentTaskModel().ChangeEvent().AddListener(
        WeakCallbacks(), [this](IEventedProperty<V_Character, V_Character::PlayerTask*>* property) {
          // Going from one task to another and then to none does nothing at the first change and
          // sends the event at the second.
          if (property->Value() != nullptr)
            return;
          // Clearing makes the listener fire once. It comes before SendEvent so that a listener
          // added in response to the event is not removed with the old one.
          WeakCallbacks().Clear();
          if (!competedEvent.empty())
            SendEvent(competedEvent);
        });
  } else if (!competedEvent.empty()) {
    SendEvent(competedEvent);
  }
  if (IsEntered() && !IsFinished())
    Finish();
}

}  // namespace CoreGame
