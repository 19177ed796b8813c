/*
 * Shows a task through its first sub-task and lets the player claim it once that sub-task is done.
 * Mounting either creates the claim button or waits for completion to do so; the button is loaded
 * from a template, and its tap sends the completion request. A successful answer plays the rewards
 * and removes the button. claimBtnObj and activeGlow are weak, so each use checks whether the
 * object still exists.
 */
#include "view/ui/tasks/UI_SingleSubTaskTask.h"

#include "client_view_data/view_data_ui_settings.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/tasks/BM_TaskDetails.h"
#include "requests/IRequest.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/shell/ICS_Manager.h"
#include "view/ui/tasks/UI_SubTaskButtonsFactory.h"
#include "view/world/visual/V_GlowEffect.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

UI_SingleSubTaskTask::~UI_SingleSubTaskTask() {
  MarkDestroyed();
}

V_GlowEffect* UI_SingleSubTaskTask::ActiveGlow() const {
  return activeGlow.Target();
}

void UI_SingleSubTaskTask::OnConstructed() {
  UI_SubTask::OnConstructed();
  taskCompletedView = FindPart(cTaskCompletedName, false);
}

void UI_SingleSubTaskTask::MountData(Task& task) {
  auto& subTasks = task.SubTasksToUpdate();
  // A task without a usable first sub-task is an error of the caller and throws, before anything
  // is mounted.
  if (subTasks.Count() == 0 || !subTasks.Elements().front())
    throw IndexOutOfRangeException("The task " + std::to_string(task.TaskInvId()) +
                                   " has no sub-task to mount.");
  MountModel(task, *subTasks.Elements().front());
}

void UI_SingleSubTaskTask::OnMountModel() {
  Task* task = TaskModel();
  GameModels::BM_SubTask* subTask = Model();
  if (task != nullptr && subTask != nullptr) {
    // A task that completes itself gets no button at all. For others there are two cases: sub-task
    // done but task open creates the button now, sub-task open creates it on completion.
    const bool autoComplete = task->DynamicData().istaskautocomplete();
    if (subTask->IsCompletedNow()) {
      if (!task->IsCompletedNow() && !autoComplete)
        CreateButton_Claim();
    } else if (!autoComplete) {
      subTask->IsCompleted().ChangeEvent().AddListener(WeakCallbacks(),
                                                       {this,
                                                        [this](auto* completed) {
                                                          if (completed->Value())
                                                            CreateButton_Claim();
                                                        }},
                                                       false);
    }
  }
  UpdateTaskCompletedView();
}

// Does nothing without a container, a mounted task and sub-task, or a template path. The button
// data is captured as a plain pointer, so it has to stay valid until the load calls back.
void UI_SingleSubTaskTask::CreateButton_Claim() {
  Engine::RectTransform* container = ClaimContainer();
  Task* task = TaskModel();
  GameModels::BM_SubTask* subTask = Model();
  if (container == nullptr || task == nullptr || subTask == nullptr)
    return;
  const client_view_data::ViewData_Button* view = task->TaskDetails().GetClaimButtonViewData();
  std::string path;
  if (!UI_SubTaskButtonsFactory::TemplatePath(view, *subTask, "ClaimButton", path))
    return;
  CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      path, WeakCallbacks(),
      {this,
       [this, view](Engine::SceneObject* loaded) {
         if (loaded == nullptr)
           return;
         claimBtnObj = WeakRef<Engine::SceneObject>(loaded);
         attentionEnabled = true;
         // While a cutscene limits input the button does not glow. The listener handles later
         // changes and the line after it takes the present value; without a cutscene manager the
         // glow stays enabled.
         if (ICS_Manager* cutscenes = ICS_Manager::Instance()) {
           cutscenes->IsInputLimited_Ui().InstantChangeEvent().AddListener(
               WeakCallbacks(), {this, [this](auto* limited) {
                                   attentionEnabled = !limited->Value();
                                   UpdateAttention();
                                 }});
           attentionEnabled = !cutscenes->IsInputLimited_Ui().Value();
         }
         UpdateAttention();
         if (UI_Button* button = loaded->GetComponentInChildren<UI_Button>(true)) {
           button->MountViewData(*view);
           button->TapClickEvent().AddListener(WeakCallbacks(),
                                               {this, [this](IUI_TapHandler*) { OnClickClaim(); }});
         }
       }},
      &container->GetSceneObject());
}

void UI_SingleSubTaskTask::OnClickClaim() {
  Task* task = TaskModel();
  if (task == nullptr)
    return;
  // The task hands out the request and may give none, in which case nothing is awaited. Clearing
  // before subscribing keeps one listener, so two taps on a pending request still give one
  // response and one set of reward effects.
  auto request = task->CompleteTask();
  if (request == nullptr)
    return;
  // The pending request given again: its listener is already there.
  claimCallbacks.Clear();
  request->CompleteEvent().AddListener(
      claimCallbacks, {this, [this](Requests::IRequest& r) { OnCompleteTaskResponse(r); }});
}

void UI_SingleSubTaskTask::OnCompleteTaskResponse(Requests::IRequest& request) {
  if (request.IsSuccess()) {
    // The effects start from the button, so they are spawned before it is destroyed below. Task
    // and sub-task rewards are separate lists and each is skipped when empty.
    Engine::SceneObject* from = claimBtnObj.Target();
    if (Task* task = TaskModel(); task != nullptr && !task->RewardList().IsEmpty())
      SpawnRewardEffects(task->RewardList(), from);
    if (GameModels::BM_SubTask* subTask = Model();
        subTask != nullptr && !subTask->RewardList().IsEmpty())
      SpawnRewardEffects(subTask->RewardList(), from);
    if (UI_RewardWidget* widget = Rewards())
      widget->Clear();
    ClearAttention();
    if (Engine::SceneObject* button = claimBtnObj.Target())
      BaseUtils::Destroy(button);
    claimBtnObj = {};
  }
  // Runs on failure too. In that case the button and its glow are left in place, so the player can
  // tap again and send a new request.
  claimCallbacks.Clear();
  UpdateTaskCompletedView();
}

void UI_SingleSubTaskTask::UpdateTaskCompletedView() {
  Task* task = TaskModel();
  // No task counts as done, so an empty widget shows the completed view and hides the base
  // information.
  const bool done = task == nullptr || task->IsCompletedNow();
  if (Engine::SceneObject* view = TaskCompletedView())
    view->SetActive(done);
  if (Engine::SceneObject* info = BaseInfoView())
    info->SetActive(!done);
}

// The glow needs both the permission and a living button; if either is missing, any present glow
// is removed.
void UI_SingleSubTaskTask::UpdateAttention() {
  Engine::SceneObject* button = claimBtnObj.Target();
  if (attentionEnabled && button != nullptr) {
    activeGlow = WeakRef<V_GlowEffect>(&V_LogicUtils::AddGlowToObject(*button, 0.0f));
    return;
  }
  ClearAttention();
}

void UI_SingleSubTaskTask::ClearAttention() {
  if (V_GlowEffect* glow = activeGlow.Target())
    glow->Remove(true, 0.0f);
  activeGlow = {};
}

void UI_SingleSubTaskTask::Clear() {
  // The pending response is dropped first, so an answer for the old task cannot destroy the button
  // or play rewards after the widget is cleared or reused.
  claimCallbacks.Clear();
  UI_SubTask::Clear();
  // The glow is removed while its button still exists; the button is destroyed after it.
  ClearAttention();
  if (Engine::SceneObject* button = claimBtnObj.Target())
    BaseUtils::Destroy(button);
  claimBtnObj = {};
  UpdateTaskCompletedView();
}

}  // namespace CoreGame
