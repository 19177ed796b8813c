/*
 * Each entry resolves its targets from shared managers (the HUD, the level manager, the model
 * root), stops with an error when one is missing, and then finishes at once or leaves a listener
 * behind. Listeners sit in the action's WeakCallbacks storage, so clearing that storage is how an
 * action stops listening. Mounting and unmounting go through the same two lookups, for the stage
 * task and for the active-task list. Group observation leads its group and entry variants into one
 * handler, which keeps what it last saw between reports.
 */
#include "view/cutscenes/actions/orders/CS_TaskActions.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/Exceptions.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_CombinedTaskGroups.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/IRequest.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/level/BM_LevelManager.h"
#include "simulation/level/BM_Order_Fake.h"
#include "simulation/motion/BM_AITypes.h"
#include "view/cutscenes/actions/CS_UiAccess.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/tasks/UI_OvenryMiddleLeftHud.h"
#include "view/world/environment/V_Character.h"

namespace CoreGame {

namespace {

using GameModels::Base::Tasks::BM_Task;

using CutsceneUi::Ui;

// A missing widget, a widget of another type and a HUD without a container all end in the same
// exception, so callers can use the reference without a check.
UI_ActiveTasksContainer& ActiveTasks() {
  auto* hud = dynamic_cast<Client::View::UI::Widgets::OvenryHUD::UI_OvenryMiddleLeftHud*>(
      Ui().GetScreenWidget(eWidgetType::HUD_MiddleLeft));
  UI_ActiveTasksContainer* container = hud != nullptr ? hud->ActiveTasksContainer() : nullptr;
  if (container == nullptr)
    throw NullReferenceException("The active-task list of " +
                                 ToString(eWidgetType::HUD_MiddleLeft));
  return *container;
}

BM_Task& StageTask(const CS_Action& action) {
  BM_Task* task = CS_Manager::Instance().GetStageTask(action.Owner());
  if (task == nullptr)
    throw NullReferenceException("The stage task (state '" + action.StateName() + "', action " +
                                 std::string(action.TypeName()) + ")");
  return *task;
}

}  // namespace

// ---- active-task list ----

void CS_MountTasks::OnEnterImpl() {
  // Both lookups come before anything is registered: a missing task or HUD throws with no listener
  // left and no button requested.
  BM_Task& task = StageTask(*this);
  UI_ActiveTasksContainer& container = ActiveTasks();
  // The listener also runs during registration with the current value, which is how an already
  // completed task sends its event. A change back to false sends nothing.
  task.IsCompleted().ChangeEvent().AddListener(
      WeakCallbacks(), [this](IEventedProperty<BM_Task, bool>* completed) {
        if (completed->Value() && !completeTaskEvent.empty())
          SendEvent(completeTaskEvent);
      });
  container.AddTask(
      task, taskOwner.Get(), iconName.Get(),
      UI_ActiveTasksContainer::LoadedCallback(
          WeakCallbacks(), [this](UI_ActiveNarrativeBtnWidget* button) {
            // A null button still overwrites the output, so no object of an earlier entry stays in
            // it, and the action finishes all the same.
            if (!IsNone(resultInteractionObject))
              resultInteractionObject.Set(button != nullptr ? &button->GetSceneObject() : nullptr);
            if (!IsFinished())
              Finish();
          }));
}

void CS_UnmountTasks::OnEnterImpl() {
  ActiveTasks().RemoveTask(StageTask(*this));
  Finish();
}

// ---- fake order ----

std::optional<std::string> CS_CharacterMountFakeOrder::Validate() const {
  // A variable is empty while the document loads: only a missing binding
  // is an authoring fault.
  if (characterObject.IsNone())
    return std::string("'characterObject' is null.");
  return std::nullopt;
}

void CS_CharacterMountFakeOrder::OnEnterImpl() {
  Engine::SceneObject* object = characterObject.Get();
  ErrorChecker().IsNotNull(object);
  V_Character* character = object->GetComponent<V_Character>();
  ErrorChecker().IsNotNull(character);
  IBM_Character* ai = character->CharacterInteraction();
  ErrorChecker().IsNotNull(ai);
  BM_LevelManager& level = BM_LevelManager::Instance();
  // The order has to exist first, because the goal below takes it by reference.
  BM_Order_Fake& order = level.SetFakeOrderForCharacter(*character, isInfinityDuration.Get());
  level.CreateGoal_Eat(true, *ai, order, nullptr, std::nullopt,
                       preferredMoveType.As<eMovementType>());
  Finish();
}

// ---- task group ----

std::optional<std::string> CS_TasksGroupObserve::Validate() const {
  if (IsNullOrNone(tasksGroupTypeId))
    return std::string("'tasksGroupTypeId' is null.");
  if (isSingleFire.IsNone())
    return std::string("'isSingleFire' is not specified.");
  return std::nullopt;
}

void CS_TasksGroupObserve::OnEnterImpl() {
  // Finishing does not drop the listener, so without this a second entry would report each change
  // twice. The reset flag also keeps an initial "no task" from being reported as a task that went
  // away.
  WeakCallbacks().Clear();
  wasAvailable = false;
  lastEntryId.clear();
  GameModels::Base::Tasks::BM_CombinedTaskGroup* group =
      GameModels::GameModelsRoot::BaseRoot().Tasks().TasksGroups().TryFind(tasksGroupTypeId.Get());
  ErrorChecker().IsNotNull(group);
  // The parameter is generic because the group and the entry may hand over properties of different
  // types; one body serves both.
  const auto report = [this](auto* best) { OnBestTask(best->Value().get()); };
  if (tasksEntryTypeId.Get().empty()) {
    group->BestAvailableTask().ChangeEvent().AddListener(WeakCallbacks(), report);
  } else {
    GameModels::Base::Tasks::BM_CombinedTaskGroupEntry* entry =
        group->TryFindTasksEntry(tasksEntryTypeId.Get());
    ErrorChecker().IsNotNull(entry);
    entry->BestAvailableTask().ChangeEvent().AddListener(WeakCallbacks(), report);
  }
  // The listener may already have sent an event during registration and moved the machine on,
  // hence the check before finishing.
  if (IsEntered() && !IsFinished())
    Finish();
}

bool CS_TasksGroupObserve::Send(const std::string& event) {
  if (event.empty())
    return false;
  SendEvent(event);
  return true;
}

// With all events set, the reports "task, none, none" give: available plus accepted or not
// accepted; then gone and missing; then missing alone, since wasAvailable was cleared by the
// second report.
void CS_TasksGroupObserve::OnBestTask(BM_Task* task) {
  bool sent = false;
  if (task != nullptr) {
    wasAvailable = true;
    GameModels::Base::Tasks::BM_TaskGroupEntry* entry = task->ParentGroupEntry();
    // Kept in a member because a later report of no task has nothing left to ask for the id. A
    // task without a parent entry gives an empty id.
    lastEntryId = entry != nullptr ? entry->TaskGroupEntryId() : std::string();
    if (!IsNone(resultAvailableTaskEntryTypeId))
      resultAvailableTaskEntryTypeId.Set(lastEntryId);
    sent = Send(onTaskAvailableEvent);
    // Send stands left of || on purpose: the other way round, an event already sent would
    // short-circuit the expression and this one would be skipped.
    if (task->IsAcceptedNow())
      sent = Send(onTaskAvailableAcceptedEvent) || sent;
    else
      sent = Send(onTaskAvailableNotAcceptedEvent) || sent;
  } else {
    if (wasAvailable) {
      if (!IsNone(resultAvailableTaskEntryTypeId))
        resultAvailableTaskEntryTypeId.Set(lastEntryId);
      sent = Send(onTaskGoneEvent);
    }
    sent = Send(onTaskMissingEvent) || sent;
    wasAvailable = false;
  }
  // It counts sent events, not reports: when the events for a report have no name, the observation
  // goes on.
  if (sent && isSingleFire.Get())
    WeakCallbacks().Clear();
}

// ---- hand ----

void CS_ClearHand::OnEnterImpl() {
  auto* hand = dynamic_cast<UI_HandWidget*>(Ui().GetScreenWidget(eWidgetType::Hand));
  if (hand == nullptr)
    throw NullReferenceException("The hand widget");
  const std::shared_ptr<Requests::IRequest> request = hand->Clear(true);
  if (request == nullptr || request->IsComplete()) {
    Finish();
    return;
  }
  if (!completeEvent.empty())
    Finish();
  request->CompleteEvent().AddListener(WeakCallbacks(), [this](Requests::IRequest&) {
    // Dropped before the event goes out, so nothing is left registered when that event moves the
    // machine on.
    WeakCallbacks().Clear();
    if (!completeEvent.empty())
      SendEvent(completeEvent);
    else if (!IsFinished())
      Finish();
  });
}

void CS_HasSimpleTokens::OnEnterImpl() {
  std::vector<std::string> names;
  // Elements that are not strings are skipped, so a list holding only such elements counts as
  // empty and passes without asking the inventory.
  if (const auto* values = simpleTokenList.Get())
    for (const auto& element : *values)
      if (const auto* text = std::get_if<std::string>(&element))
        names.push_back(*text);
  const bool all =
      names.empty() ||
      GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens().IsAllAvailable(names);
  if (!IsNone(resultCheck))
    resultCheck.Set(all);
  // Only the event of the side taken matters: with just positiveResultEvent set and a token
  // missing, nothing is sent and the action finishes.
  const std::string& event = all ? positiveResultEvent : negativeResultEvent;
  if (!event.empty())
    SendEvent(event);
  else
    Finish();
}

}  // namespace CoreGame
