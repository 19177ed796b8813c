/*
 * Answers yes-or-no questions about the current order so that a cutscene can branch. Each query
 * takes its task from ActiveOrderTask, examines the task's sub-tasks and passes one boolean to
 * Answer, which sends the matching event and finishes. Nothing is cached: the task is looked up
 * again on each entry. Recipe questions share AnyPortion and differ only in the predicate they
 * give it.
 */
#include "view/cutscenes/actions/orders/CS_ActiveOrderQueries.h"

#include <algorithm>
#include <functional>

#include "core/Exceptions.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Recipe.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/IV_Character.h"
#include "view/cutscenes/actions/visitors/CS_FindVisitors.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/hud/IUI_OrderScreeen_Frame.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"

namespace CoreGame {

namespace {

using GameModels::Base::Tasks::BM_Task;

// Calls `visit` with each order portion's recipe until it answers true.
bool AnyPortion(BM_Task* task, const std::function<bool(const GameModels::BM_Recipe&)>& visit) {
  // Accepting null lets callers pass the result of ActiveOrderTask straight in; no order then
  // reads as "no".
  if (task == nullptr)
    return false;
  for (const auto& element : task->SubTasksProgress().Elements()) {
    auto* portion = dynamic_cast<GameModels::BM_SubTask_OrderPortion*>(element.get());
    // Sub-tasks of other kinds and portions without a recipe are passed over, so the predicate
    // receives a real recipe.
    const GameModels::BM_Recipe* recipe = portion != nullptr ? portion->RecipeModel() : nullptr;
    if (recipe != nullptr && visit(*recipe))
      return true;
  }
  return false;
}

// Counts portions whether or not they have a recipe, unlike AnyPortion, which skips those without
// one.
int PortionCount(BM_Task& task) {
  int count = 0;
  for (const auto& element : task.SubTasksProgress().Elements())
    if (dynamic_cast<GameModels::BM_SubTask_OrderPortion*>(element.get()) != nullptr)
      ++count;
  return count;
}

}  // namespace

BM_Task* CS_ActiveOrderQuery::ActiveOrderTask() {
  if (!UI_Manager::IsAlive())
    return nullptr;
  UI_Manager& ui = UI_Manager::Instance();
  UI_ScreensControllerBase* controller = ui.ScreensController();
  // Once the order frame is found its task is the answer, even if null. The hand is consulted when
  // another screen is current or the frame is of another type.
  if (controller != nullptr && controller->CurrentScreen() == eScreenType::OrderScreen)
    if (auto* frame =
            dynamic_cast<IUI_OrderScreeen_Frame*>(ui.GetScreenFrame(eScreenType::OrderScreen)))
      return frame->Task();
  if (auto* hand = dynamic_cast<UI_HandWidget*>(ui.GetWidgetFrame(eWidgetType::Hand)))
    return hand->CurrentTask();
  return nullptr;
}

void CS_ActiveOrderQuery::Answer(bool value) {
  const std::string& event = value ? trueEvent : falseEvent;
  if (!event.empty())
    SendEvent(event);
  // The event may already have moved the machine out of this state, so the action finishes only if
  // it is still entered and unfinished.
  if (IsEntered() && !IsFinished())
    Finish();
}

void CS_ActiveOrder_GetCharacter::OnEnterImpl() {
  IV_Character* found = nullptr;
  if (BM_Task* task = ActiveOrderTask(); task != nullptr && BM_LevelManager::IsAlive()) {
    BM_LevelManager& level = BM_LevelManager::Instance();
    for (const auto& subTask : task->SubTasksToUpdate().Elements()) {
      auto* order = dynamic_cast<GameModels::BM_SubTask_Order*>(subTask.get());
      if (order == nullptr)
        continue;
      // Characters are found through the order's unique id. An order nobody holds gives null and
      // the search goes on to the next one.
      found = level.TryGetCharacterByOrder(order->GetGameCycleUniqueId());
      if (found != nullptr)
        break;
    }
  }
  // Set before Answer, because the event can start a state that reads it. Null is written too,
  // which clears the character of an earlier run.
  resultCharacter.Set(found != nullptr ? &found->SceneNode() : nullptr);
  Answer(found != nullptr);
}

void CS_ActiveOrder_IsContainsIngredient::OnEnterImpl() {
  // Capturing the string by reference is sound because AnyPortion calls the predicate before this
  // method returns.
  const std::string& ingredient = ingredientId.Get();
  Answer(AnyPortion(ActiveOrderTask(), [&ingredient](const GameModels::BM_Recipe& recipe) {
    const auto& ingredients = recipe.SortedIngridients();
    return std::find(ingredients.begin(), ingredients.end(), ingredient) != ingredients.end();
  }));
}

void CS_ActiveOrder_IsContainsRecipe::OnEnterImpl() {
  const std::string& recipeIdValue = recipeId.Get();
  Answer(AnyPortion(ActiveOrderTask(), [&recipeIdValue](const GameModels::BM_Recipe& recipe) {
    const GameModels::BM_ValuableElement* result = recipe.ResultTokenModel();
    // Compares the id of what the recipe produces, not an id of the recipe itself. A recipe
    // without a result token does not match.
    return result != nullptr && result->ValuableTypeId() == recipeIdValue;
  }));
}

void CS_ActiveOrder_IsThisType::OnEnterImpl() {
  BM_Task* task = ActiveOrderTask();
  // Handled before the switch because PortionCount takes a reference and needs a real task.
  if (task == nullptr) {
    Answer(false);
    return;
  }
  switch (orderType.As<eOrderSpecificType>()) {
    case eOrderSpecificType::Difficult:
      Answer(AnyPortion(task, [](const GameModels::BM_Recipe& r) { return r.IsDifficult(); }));
      return;
    case eOrderSpecificType::NotAvailable:
      Answer(AnyPortion(task, [](const GameModels::BM_Recipe& r) { return !r.IsAvailable(); }));
      return;
    case eOrderSpecificType::MultiPortions:
      // Counts portions, not different recipes: two portions of one dish answer true, a single
      // portion answers false.
      Answer(PortionCount(*task) >= 2);
      return;
  }
  // Reached by a number outside the three cases; neither event is sent, so a new order type needs
  // its case above.
  throw NotImplementedException("Order type " + std::to_string(orderType.Get()) +
                                " is not supported.");
}

}  // namespace CoreGame
