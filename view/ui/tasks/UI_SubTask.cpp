/*
 * Fills a sub-task's card from its models and keeps it current through change events. MountModel
 * stores weak references to both models, paints the parts, then subscribes to the sub-task's
 * progress, ready and completed values. Buttons are built into two containers, and their tap
 * handlers look the model up again at the moment of the tap. Claim and force-complete taps both
 * send a request and hand it to ListenToClaim, which leads to SpawnRewardEffects when the request
 * completes. MountModel does not clear an earlier mount itself, so Clear has to come before the
 * card is mounted again.
 */
#include "view/ui/tasks/UI_SubTask.h"

#include <vector>

#include "client_view_data/view_data_ui_settings.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "core/components/BaseUtils.h"
#include "core/text/CompositeFormatter.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/tasks/BM_TaskDetails.h"
#include "requests/IRequest.h"
#include "rules/HandlersUtils.h"
#include "shell/resources/ResourceManager.h"
#include "view/ui/controls/UI_Button.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/controls/UI_ProgressBarWidget.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/framework/UiLobbyHelpers.h"
#include "view/ui/tasks/UI_SubTaskButtonsFactory.h"
#include "view/world/services/IAppState_Lobby.h"
#include "view/world/services/IV_RewardListEffects.h"
#include "view/world/toolkit/V_EntityComponentAccessor.h"

namespace CoreGame {

namespace {

using UiHelpers::SetShown;

// Passes null through, so the result of an optional FindPart can be handed over directly. A null
// result therefore means either that the part is absent or that it lacks the component.
template <class T>
T* ComponentOf(Engine::SceneObject* object) {
  return object != nullptr ? object->GetComponent<T>() : nullptr;
}

using UiHelpers::IsTester;

void DestroyChildren(Engine::RectTransform* container) {
  if (container == nullptr)
    return;
  Engine::SceneObject& parent = container->GetSceneObject();
  // The pointers are copied before anything is destroyed, so the loop does not depend on whether
  // Destroy detaches a child at once. Walking by index could skip siblings: with A, B, C,
  // detaching A moves B to index 0 while the loop goes on to index 1.
  std::vector<Engine::SceneObject*> children;
  children.reserve(parent.ChildCount());
  for (size_t i = 0; i < parent.ChildCount(); ++i)
    children.push_back(&parent.Child(i));
  for (Engine::SceneObject* child : children)
    BaseUtils::Destroy(child);
}

}  // namespace

UI_SubTask::~UI_SubTask() {
  MarkDestroyed();
}

// An object without an accessor is treated like one whose accessor lacks the name: null for an
// optional part, an exception carrying the name for a required one.
Engine::SceneObject* UI_SubTask::FindPart(const char* name, bool required) const {
  const auto* accessor = GetSceneObject().GetComponent<V_EntityComponentAccessor>();
  Engine::SceneObject* found = accessor != nullptr ? accessor->TryFindEntity(name) : nullptr;
  if (found == nullptr && required)
    throw NotImplementedException(
        CompositeFormatter::Format("Not found game object with name '{0}'.", {name}));
  return found;
}

void UI_SubTask::OnConstructed() {
  UI_Behaviour::OnConstructed();
  // These two lookups come first and throw when the part is absent, so the optional parts below
  // are not resolved on a card that lacks either view.
  progressView = FindPart(cProgressViewName, true);
  completeView = FindPart(cCompleteViewName, true);
  // From here on a missing part just leaves its reference null, so the mounting and update steps
  // test the label, icon, bar and container accessors before using them.
  description = ComponentOf<Engine::TextLabel>(FindPart(cDescriptionName, false));
  icon = ComponentOf<Engine::Image>(FindPart(cIconName, false));
  progressBar = ComponentOf<UI_ProgressBarWidget>(FindPart(cProgressBarName, false));
  progressLabel = ComponentOf<Engine::TextLabel>(FindPart(cProgressLabelName, false));
  Engine::SceneObject* actions = FindPart(cActionsContainerName, false);
  actionsContainer = actions != nullptr ? actions->GetRectTransform() : nullptr;
  Engine::SceneObject* claim = FindPart(cClaimContainerName, false);
  claimContainer = claim != nullptr ? claim->GetRectTransform() : nullptr;
  rewards = ComponentOf<UI_RewardWidget>(FindPart(cRewardsName, false));
  baseInfoView = FindPart(cBaseInfoName, false);
  subTaskCompletedView = FindPart(cSubTaskCompletedName, false);
  forceCompleteButton = ComponentOf<UI_Button>(FindPart(cForceCompleteButtonName, false));
}

void UI_SubTask::Validate() {
  UI_Behaviour::Validate();
  (void)GetSceneObject().GetComponent<V_EntityComponentAccessor>();
}

void UI_SubTask::InitialPrepare() {
  UI_Behaviour::InitialPrepare();
  UI_Button* force = ForceCompleteButton();
  if (force == nullptr)
    throw NullReferenceException(CompositeFormatter::Format(
        "Not found game object with name '{0}'.", {cForceCompleteButtonName}));
  // For anyone but a tester the method returns before subscribing, so the disabled button has no
  // tap listener either.
  if (!IsTester()) {
    force->DisableWidget();
    return;
  }
  force->EnableWidget();
  force->TapClickEvent().AddListener(
      WeakCallbacks(), {this, [this](IUI_TapHandler*) {
                          // The model is read at tap time because this listener is added at
                          // preparation, not per mount; it acts on whichever sub-task is mounted
                          // then, and does nothing when there is none.
                          GameModels::BM_SubTask* subTask = Model();
                          if (subTask == nullptr)
                            return;
                          auto request = subTask->CompleteSubTask(0, true);
                          // The request has already been sent at this point. An empty reward list
                          // only means there is nothing to fly, so its completion is not listened
                          // to.
                          if (!subTask->RewardList().IsEmpty())
                            ListenToClaim(request, forceCompleteButton.Get()
                                                       ? &forceCompleteButton->GetSceneObject()
                                                       : nullptr);
                        }});
}

void UI_SubTask::ClearBeforeDespawn() {
  UI_Behaviour::ClearBeforeDespawn();
  // Clear is virtual, so a derived card's own cleanup runs on despawn as well.
  Clear();
}

void UI_SubTask::SetViews(bool complete) {
  SetShown(CompleteView(), complete);
  SetShown(ProgressView(), !complete);
}

// The weak references are set first because UpdateProgress, UpdateCompletedView and
// CreateButton_Claim read the models through them, not through the parameters.
void UI_SubTask::MountModel(Task& task, GameModels::BM_SubTask& subTask) {
  taskModel = WeakRef<Task>(&task);
  model = WeakRef<GameModels::BM_SubTask>(&subTask);
  // A sub-task without a description writes an empty text, which replaces the one left by the
  // previous mount.
  if (Engine::TextLabel* label = Description())
    label->SetText(subTask.GetUiDescription().value_or(""));
  if (Engine::Image* image = Icon())
    if (std::optional<std::string> name = subTask.GetUiSmallIconName(); name && !name->empty())
      image->SetSpriteName(UI_CommonIconsStorage::GetSprite(*name).Path());
  if (UI_RewardWidget* widget = Rewards())
    widget->MountModel(subTask.RewardList());
  subTask.ProgressValue().ChangeEvent().AddListener(WeakCallbacks(),
                                                    {this, [this](auto*) { UpdateProgress(); }});
  UpdateProgress();
  SetViews(subTask.IsCompletedNow());
  // A sub-task that is already completed when mounted gets no buttons and no ready or completed
  // listener; only the progress subscription above stays.
  if (!subTask.IsCompletedNow()) {
    if (Engine::RectTransform* actions = ActionsContainer())
      UI_SubTaskButtonsFactory::CreateSubTaskButtons(WeakCallbacks(), task, subTask, *actions);
    // An auto-complete sub-task gets no ready listener, so it gets no claim button here, and its
    // complete view appears through the completed listener below.
    if (!subTask.IsAutoComplete())
      subTask.IsReadyForComplete().ChangeEvent().AddListener(WeakCallbacks(),
                                                             {this, [this](auto* ready) {
                                                                SetViews(ready->Value());
                                                                // CreateButton_Claim is not virtual, so this builds
                                                                // the sub-task's own button even on
                                                                // UI_SingleSubTaskTask, which declares a method of
                                                                // the same name.
                                                                if (ready->Value())
                                                                  CreateButton_Claim();
                                                              }});
    subTask.IsCompleted().ChangeEvent().AddListener(WeakCallbacks(),
                                                    {this,
                                                     [this](auto* completed) {
                                                       if (!completed->Value())
                                                         return;
                                                       SetViews(true);
                                                       UpdateProgress();
                                                       // The tapped claim button is among the children
                                                       // destroyed here, so code that runs after a
                                                       // completion cannot count on it still existing.
                                                       ClearAllButtons();
                                                       UpdateCompletedView();
                                                     }},
                                                    false);
  }
  UpdateCompletedView();
  // The hook runs last, so a derived card finds the views, subscriptions and completed state
  // already in place.
  OnMountModel();
}

void UI_SubTask::UpdateProgress() {
  GameModels::BM_SubTask* subTask = Model();
  if (subTask == nullptr)
    return;
  if (Engine::TextLabel* label = ProgressLabel())
    label->SetText(subTask->GetUiProgress());
  if (UI_ProgressBarWidget* bar = ProgressBar())
    bar->SetValue(subTask->GetUiProgressPercent(), true);
}

// A missing model counts as done: the completed view is shown and the base info hidden, just as
// for a completed sub-task.
void UI_SubTask::UpdateCompletedView() {
  GameModels::BM_SubTask* subTask = Model();
  const bool done = subTask == nullptr || subTask->IsCompletedNow();
  SetShown(SubTaskCompletedView(), done);
  SetShown(BaseInfoView(), !done);
}

void UI_SubTask::CreateButton_Claim() {
  Engine::RectTransform* container = ClaimContainer();
  Task* task = TaskModel();
  if (container == nullptr || task == nullptr)
    return;
  // Emptying the container first keeps a single claim button when ready turns true more than once
  // during a mount.
  ClearClaimButtonsContainer();
  const client_view_data::ViewData_Button* view = task->TaskDetails().GetClaimButtonViewData();
  GameModels::BM_SubTask* subTask = Model();
  if (subTask == nullptr)
    return;
  std::string path;
  // TemplatePath throws for null view data, so the load callback can dereference view without a
  // test of its own. When it returns false the card simply stays without a claim button.
  if (!UI_SubTaskButtonsFactory::TemplatePath(view, *subTask, "ClaimButton", path))
    return;
  CoreGameImpl::ResourceManager::Instance().LoadSync<Engine::SceneObject>(
      path, WeakCallbacks(),
      {this,
       [this, view](Engine::SceneObject* loaded) {
         UI_Button* button =
             loaded != nullptr ? loaded->GetComponentInChildren<UI_Button>(true) : nullptr;
         if (button == nullptr)
           return;
         button->MountViewData(*view);
         button->RegisterDynamicGameTag({cClaimGameTag});
         WeakRef<UI_Button> held(button);
         button->TapClickEvent().AddListener(
             WeakCallbacks(), {this, [this, held](IUI_TapHandler*) {
                                 GameModels::BM_SubTask* claimed = Model();
                                 if (claimed == nullptr)
                                   return;
                                 // The false here is the one difference from the request of the
                                 // force-complete button, which passes true.
                                 auto request = claimed->CompleteSubTask(0, false);
                                 if (claimed->RewardList().IsEmpty())
                                   return;
                                 UI_Button* b = held.Target();
                                 ListenToClaim(request,
                                               b != nullptr ? &b->GetSceneObject() : nullptr);
                               }});
       }},
      &container->GetSceneObject());
}

void UI_SubTask::ListenToClaim(const std::shared_ptr<Requests::IRequest>& request,
                               Engine::SceneObject* from) {
  // The weak pointer does not keep a finished request alive. Once expired it locks to null, which
  // cannot equal the non-null request, so a new request gets through. Two taps that both receive
  // pending request R add one listener: the second finds R already stored.
  if (request == nullptr || listenedClaim.lock() == request)
    return;
  listenedClaim = request;
  // Held weakly because the button can be destroyed between the tap and the completion; a null
  // target then makes SpawnRewardEffects choose another origin.
  WeakRef<Engine::SceneObject> origin(from);
  request->CompleteEvent().AddListener(
      WeakCallbacks(), {this, [this, origin](Requests::IRequest&) {
                          // Forgotten before the effects spawn, so a later claim is compared with
                          // nothing stale. If the model is gone by now, no effects are spawned.
                          listenedClaim.reset();
                          if (GameModels::BM_SubTask* subTask = Model())
                            SpawnRewardEffects(subTask->RewardList(), origin.Target());
                        }});
}

void UI_SubTask::SpawnRewardEffects(const GameModels::BM_RewardList& rewardList,
                                    Engine::SceneObject* from) {
  IV_RewardListEffects* effects = IV_RewardListEffects::Current();
  if (effects == nullptr)
    return;
  Engine::SceneObject* origin = from;
  if (origin == nullptr && Rewards() != nullptr)
    origin = &Rewards()->GetSceneObject();
  if (origin == nullptr)
    origin = &GetSceneObject();
  // Just the origin's position is handed over, not the object itself.
  effects->SpawnRewardListVisualEffects(rewardList, origin->GetTransform().Position());
}

void UI_SubTask::Clear() {
  // Subscriptions end first, so model changes and pending button loads cannot reach a card whose
  // models and buttons are being dropped.
  WeakCallbacks().Clear();
  // The completion listener went with the callbacks above. Were the request still remembered, a
  // tap after a new mount that got the same pending request would be taken as already listened to,
  // and its effects would not spawn.
  listenedClaim.reset();
  taskModel = {};
  model = {};
  ClearAllButtons();
}

void UI_SubTask::ClearActionButtonsContainer() {
  DestroyChildren(ActionsContainer());
}

void UI_SubTask::ClearClaimButtonsContainer() {
  DestroyChildren(ClaimContainer());
}

void UI_SubTask::ClearAllButtons() {
  ClearActionButtonsContainer();
  ClearClaimButtonsContainer();
}

}  // namespace CoreGame
