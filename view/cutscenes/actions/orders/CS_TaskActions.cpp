#include "view/cutscenes/actions/orders/CS_TaskActions.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/Exceptions.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_Task.h"
#include "requests/IRequest.h"
#include "view/cutscenes/runtime/CS_Manager.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/tasks/UI_OvenryMiddleLeftHud.h"

namespace CoreGame {

namespace {

using GameModels::Base::Tasks::BM_Task;

UI_Manager& Ui() {
  if (!UI_Manager::IsAlive())
    throw NullReferenceException("UI_Manager");
  return UI_Manager::Instance();
}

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
  BM_Task& task = StageTask(*this);
  UI_ActiveTasksContainer& container = ActiveTasks();
  task.IsCompleted().ChangeEvent().AddListener(
      WeakCallbacks(), [this](IEventedProperty<BM_Task, bool>* completed) {
        if (completed->Value() && !completeTaskEvent.empty())
          SendEvent(completeTaskEvent);
      });
  container.AddTask(
      task, taskOwner.Get(), iconName.Get(),
      UI_ActiveTasksContainer::LoadedCallback(
          WeakCallbacks(), [this](UI_ActiveNarrativeBtnWidget* button) {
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
    WeakCallbacks().Clear();
    if (!completeEvent.empty())
      SendEvent(completeEvent);
    else if (!IsFinished())
      Finish();
  });
}

void CS_HasSimpleTokens::OnEnterImpl() {
  std::vector<std::string> names;
  if (const auto* values = simpleTokenList.Get())
    for (const auto& element : *values)
      if (const auto* text = std::get_if<std::string>(&element))
        names.push_back(*text);
  const bool all =
      names.empty() ||
      GameModels::GameModelsRoot::BaseRoot().Inventory().SimpleTokens().IsAllAvailable(names);
  if (!IsNone(resultCheck))
    resultCheck.Set(all);
  const std::string& event = all ? positiveResultEvent : negativeResultEvent;
  if (!event.empty())
    SendEvent(event);
  else
    Finish();
}

}  // namespace CoreGame
