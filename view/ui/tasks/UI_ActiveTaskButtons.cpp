/*
 * Keeps the HUD's task buttons in step with live models: model events trigger a redraw that reads
 * the current state, and taps act on that same state. Models are held by weak reference and looked
 * up again when a redraw or tap needs them. Listeners tied to one task sit in a storage of their
 * own, which has to be cleared before the next task is bound. The container loads narrative
 * buttons asynchronously, mounts them and destroys them along with their tasks.
 */
#include "view/ui/tasks/UI_ActiveTaskButtons.h"

#include <algorithm>

#include "pdata/tasks_progress.pb.h"

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_TaskDetails.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/IRequest.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/resources/ResourceManager.h"
#include "simulation/level/BM_LevelManager.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/events/UI_EventDetailsScreen_Frame.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/tasks/UI_DailyChestTaskProcessScreen_Frame.h"
#include "view/ui/tasks/UI_NarrativeWaitTaskDetailsScreen_Frame.h"
#include "view/ui/widgets/HudModel.h"
#include "view/world/ui/IUI_Manager.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;
using Task = GameModels::Base::Tasks::BM_Task;

// The logger is looked up on the first call and kept for later ones.
ILog& ActiveTaskButtonsLog() {
  static const auto log = LogManager::GetLogger("UI_HudTaskButtons");
  return *log;
}

using UiHelpers::SetShown;

// Callers pass the result of Ref::Get() straight in, so an image that is not set is skipped here.
void SetCommonIcon(Engine::Image* image, const std::string& name) {
  if (image != nullptr)
    image->SetSpriteName(UI_CommonIconsStorage::GetSprite(name).Path());
}

using UiHelpers::ShowScreen;

// The task's first wait sub-task that is not optional.
GameModels::BM_SubTask_Wait* FirstWait(const Task& task) {
  return task.TryFindSubTask<GameModels::BM_SubTask_Wait>(false);
}

bool AllDone(Task& task) {
  return task.AllSubTasksCompleted().Value();
}

}  // namespace

// ---------------------------------------------------------------------------
// UI_ChestBtnWidget

UI_ChestBtnWidget::~UI_ChestBtnWidget() {
  MarkDestroyed();
}

void UI_ChestBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("completedBadge", completedBadge);
  visitor.Field("star", star);
  visitor.Field("progressView", progressView);
  visitor.Field("progressImage", progressImage);
  visitor.Field("animationController", animationController);
}

void UI_ChestBtnWidget::Validate() {
  UI_Widget::Validate();
}

void UI_ChestBtnWidget::PrepareWidget() {
  if (UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) { OnButtonClick(); }});
  // Hidden until UpdateView finds a task to show.
  ShowWidget(false);
}

void UI_ChestBtnWidget::MountModel(GameModels::BM_Root& model) {
  // The model is rebuilt whenever the group's accepted tasks change, so a
  // chest task that arrives later is shown.
  auto& group = model.Tasks().FindTasksGroup(cGroupId);
  // Both group listeners sit in ModelCallbacks() and not in modelCallbacks. UpdateModel clears
  // modelCallbacks on each run and would otherwise drop the very listeners that call it.
  group.ActiveTasks().AddedEvent().AddListener(
      ModelCallbacks(), {this, [this](const auto&) { UpdateModel(); }}, false);
  group.ActiveTasks().RemoveEvent().AddListener(
      ModelCallbacks(), {this, [this](const auto&) { UpdateModel(); }}, false);
  // Covers tasks that were accepted before the listeners were added.
  UpdateModel();
}

void UI_ChestBtnWidget::ClearBeforeDespawn() {
  ClearModel();
  UI_ModelWidget::ClearBeforeDespawn();
}

// Drops the task's listeners and references but touches no part of the view, so the look stays
// until UpdateView runs. ReleaseModel relies on this.
void UI_ChestBtnWidget::ClearModel() {
  modelCallbacks.Clear();
  taskModel = {};
  subTaskModel = {};
}

// Rebuilds the binding from scratch. The group is looked up again through the base root because
// the listeners that call this pass no root along.
void UI_ChestBtnWidget::UpdateModel() {
  ClearModel();
  auto* group = GameModels::GameModelsRoot::BaseRoot().Tasks().TryFindTasksGroup(cGroupId);
  Task* task = nullptr;
  GameModels::BM_SubTask_HasResources* stars = nullptr;
  if (group != nullptr) {
    // The group also holds the daily task itself (no star count): the chest
    // is the first accepted task that counts stars.
    for (const auto& accepted : group->ActiveTasks().Elements()) {
      if (!accepted)
        continue;
      // stars is written on each pass but task only beside a non-null stars. With the accepted
      // tasks daily (no count) and chest (count), the first pass leaves both null and the second
      // sets both. If nothing matches, both end null, so testing task alone is enough below.
      stars = accepted->TryFindSubTask<GameModels::BM_SubTask_HasResources>(false);
      if (stars != nullptr) {
        task = accepted.get();
        break;
      }
    }
    // A group whose accepted tasks count no stars (yet: the chest task may
    // arrive after the daily task) shows no chest.
  }
  if (task != nullptr) {
    taskModel = WeakRef<Task>(task);
    subTaskModel = WeakRef<GameModels::BM_SubTask_HasResources>(stars);
    // These four listeners cover the task state that UpdateView reads: sub-tasks done, star
    // progress, task completed and completion time reached. A new condition in UpdateView needs a
    // listener here too, or the button goes stale.
    task->AllSubTasksCompleted().ChangeEvent().AddListener(
        modelCallbacks, {this, [this](auto*) { UpdateView(); }}, false);
    stars->ProgressValue().ChangeEvent().AddListener(
        modelCallbacks, {this, [this](auto*) { UpdateView(); }}, false);
    task->IsCompleted().ChangeEvent().AddListener(modelCallbacks,
                                                  {this, [this](auto*) { UpdateView(); }}, false);
    task->CompleteTime().TimeComeEvent().AddListener(modelCallbacks,
                                                     {this, [this](TimeStamp*) { UpdateView(); }});
  }
  // Runs without a task as well, since that is what hides the button.
  UpdateView();
}

// Works out the whole look from the current state and remembers nothing between calls, so any
// event may call it in any order.
void UI_ChestBtnWidget::UpdateView() {
  // Stopped on each pass, so the ready clip does not run on once the chest is hidden or no longer
  // ready. The all-done branch starts it again.
  if (Engine::Animation* animation = animationController.Get())
    animation->Stop();
  Task* task = TaskModel();
  GameModels::BM_SubTask_HasResources* stars = SubTaskModel();
  // The completion time hides the chest only when it is cocked, so a time that was never set does
  // not count as passed.
  if (task == nullptr || stars == nullptr || task->IsCompletedNow() ||
      (task->CompleteTime().IsCocked() && task->CompleteTime().IsTimeCome())) {
    ShowWidget(false);
    return;
  }
  ShowWidget(true);
  // Here the sub-tasks are done but the task itself is still open, because a completed task has
  // already returned above. This is the state in which a tap completes the task.
  if (AllDone(*task)) {
    SetShown(completedBadge.Get(), true);
    SetShown(star.Get(), false);
    // The progress view is not updated in this branch, so the image is filled directly.
    if (Engine::Image* image = progressImage.Get())
      image->SetFillAmount(1.0f);
    if (Engine::Animation* animation = animationController.Get())
      animation->Play(cReadyClip);
    return;
  }
  SetShown(completedBadge.Get(), false);
  SetShown(star.Get(), true);
  if (UI_ProgressView* view = progressView.Get())
    view->UpdateBar(stars->GetUiProgressPercent());
}

// Picks the action with the same AllDone test that picks the look in UpdateView, so a chest shown
// as ready is the one that gets completed.
void UI_ChestBtnWidget::OnButtonClick() {
  Task* task = TaskModel();
  if (task == nullptr || task->IsCompletedNow())
    return;
  if (AllDone(*task))
    ShowLootBoxWindow();
  else
    ShowTaskProgressWindow();
}

void UI_ChestBtnWidget::ShowLootBoxWindow() {
  Task* task = TaskModel();
  if (task == nullptr)
    return;
  // No request means no listener and no screen: the tap has no effect.
  auto request = task->CompleteTask();
  if (request == nullptr)
    return;
  // The pending request comes back for a second tap: listen once.
  modelCallbacks.ClearListeners(request->CompleteEvent());
  request->CompleteEvent().AddListener(modelCallbacks, {this, [](Requests::IRequest& done) {
                                                          if (done.IsSuccess())
                                                            ShowScreen(eScreenType::LootBox);
                                                        }});
}

void UI_ChestBtnWidget::ShowTaskProgressWindow() {
  Task* task = TaskModel();
  GameModels::BM_SubTask_HasResources* stars = SubTaskModel();
  IUI_Manager* ui = IUI_Manager::Instance();
  if (task == nullptr || stars == nullptr || ui == nullptr)
    return;
  // Passed on as the base type, so that the mount template deduces BM_SubTask and not the derived
  // class.
  GameModels::BM_SubTask& subTask = *stars;
  ui->ShowScreenMounted<UI_DailyChestTaskProcessScreen_Frame>(eScreenType::DailyChestTaskProcess,
                                                              *task, subTask);
}

// ---------------------------------------------------------------------------
// UI_ActiveTaskBtnWidget

UI_ActiveTaskBtnWidget::~UI_ActiveTaskBtnWidget() {
  MarkDestroyed();
}

void UI_ActiveTaskBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("remaningTimeView", remaningTimeView);
  visitor.Field("remainingTimeLabel", remainingTimeLabel);
  visitor.Field("rewards", rewards);
  visitor.Field("infoElement", infoElement);
  visitor.Field("taskIcon", taskIcon);
  visitor.Field("taskButton", taskButton);
}

void UI_ActiveTaskBtnWidget::Validate() {
  UI_Widget::Validate();
}

void UI_ActiveTaskBtnWidget::PrepareWidget() {
  // Registered once, apart from the model's callbacks. OnTap looks the task up at tap time, so a
  // rebind needs no new wiring.
  if (UI_Button* b = taskButton.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnTap(); }});
  // A template loaded without a game shows no task.
  if (HudModel() == nullptr)
    Rebind(nullptr);
}

void UI_ActiveTaskBtnWidget::MountModel(GameModels::BM_Root& root) {
  // Nothing else here binds the first task, so the initial Rebind relies on InstantChangeEvent
  // reporting the current value to a new listener.
  root.Tasks().CurrentActiveTask().InstantChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto* current) { Rebind(current->Value().get()); }});
  // Cooking updates belong to the package object, so each package that arrives gets a listener of
  // its own. A null package is skipped.
  root.Inventory().TokenPackage().InstantChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto* package) {
                           if (package->Value())
                             package->Value()->CookingUpdated().AddListener(
                                 ModelCallbacks(), {this, [this] { UpdatePulse(); }});
                         }});
  UpdatePulse();
}

void UI_ActiveTaskBtnWidget::ReleaseModel() {
  // The look stays until the new model's task is bound; the rewards shown
  // let go of the old model's rewards.
  Clear();
  if (UI_RewardWidget* reward = rewards.Get())
    for (const auto& item : reward->rewardElements.items)
      if (UI_RewardElementWidget* element = item.Get())
        element->Clear();
}

// Must run before another task is bound, or events of the former task would go on changing the
// icon and countdown of the new one. It leaves the view and the pulse as they are.
void UI_ActiveTaskBtnWidget::Clear() {
  bindingCallbacks.Clear();
  completeTimeCallbacks.Clear();
  model = {};
  subTaskWait = {};
}

// Binds the button to one task, or to none. The model reference is set right after Clear because
// UpdateRemainingTime, UpdatePulse and the started handler all read it through Model().
void UI_ActiveTaskBtnWidget::Rebind(Task* task) {
  Clear();
  model = WeakRef<Task>(task);
  if (task == nullptr) {
    SetCommonIcon(taskIcon.Get(), "activeTask_none");
    SetShown(remaningTimeView.Get(), false);
    if (UI_RewardWidget* reward = rewards.Get())
      reward->GetSceneObject().SetActive(false);
    UpdatePulse();
    return;
  }
  if (UI_RewardWidget* reward = rewards.Get()) {
    reward->MountModel(task->RewardList());
    reward->GetSceneObject().SetActive(true);
  }
  // Set before the listeners below, whose handlers may run during registration and replace it. A
  // task that is already done must end on the completed icon, not on this one.
  SetCommonIcon(taskIcon.Get(), "activeTask_default");
  // These ticks have a storage of their own so that the start of the wait can switch them off
  // without losing the bindingCallbacks listeners.
  task->CompleteTime().TimeUpdatedEvent().AddListener(
      completeTimeCallbacks, {this, [this](TimeStamp*) { UpdateRemainingTime(); }});
  task->AllSubTasksCompleted().InstantChangeEvent().AddListener(
      bindingCallbacks, {this, [this](auto* done) {
                           // Only the turn to done changes the look. A false value is ignored and
                           // does not bring back the rewards or the default icon.
                           if (!done->Value())
                             return;
                           SetCommonIcon(taskIcon.Get(), "activeTask_completed");
                           if (UI_RewardWidget* reward = rewards.Get())
                             reward->GetSceneObject().SetActive(false);
                           SetShown(remaningTimeView.Get(), false);
                         }});
  if (GameModels::BM_SubTask_Wait* wait = FirstWait(*task)) {
    subTaskWait = WeakRef<GameModels::BM_SubTask_Wait>(wait);
    // The raw wait pointer can be captured because the event that calls this handler belongs to
    // that same sub-task.
    wait->IsStarted().InstantChangeEvent().AddListener(
        bindingCallbacks, {this, [this, wait](auto* started) {
                             if (!started->Value())
                               return;
                             // From here the countdown follows the end of the wait, so the ticks
                             // of the task's own completion time are dropped before the wait's
                             // ticks are added.
                             completeTimeCallbacks.Clear();
                             wait->CompleteWaitTime().TimeUpdatedEvent().AddListener(
                                 bindingCallbacks,
                                 {this, [this](TimeStamp*) { UpdateRemainingTime(); }});
                             Task* bound = Model();
                             // A task whose sub-tasks are all done keeps its completed icon.
                             // Without this test a wait that reads as started would put the
                             // delivery icon over it.
                             if (bound != nullptr && !AllDone(*bound)) {
                               SetCommonIcon(taskIcon.Get(), "activeTask_delivery");
                               if (UI_RewardWidget* reward = rewards.Get())
                                 reward->GetSceneObject().SetActive(false);
                             }
                           }});
  }
  // Fills the label and sets its visibility for the new task without waiting for the next tick.
  UpdateRemainingTime();
  ShowWidget(true);
  UpdatePulse();
}

// Chooses between two clocks: a started wait takes precedence, otherwise the task's own completion
// time is shown. It can be called at any moment, since it reads everything afresh and returns when
// the task is gone.
void UI_ActiveTaskBtnWidget::UpdateRemainingTime() {
  Task* task = Model();
  if (task == nullptr)
    return;
  Engine::SceneObject* view = remaningTimeView.Get();
  GameModels::BM_SubTask_Wait* wait = subTaskWait.Target();
  if (wait != nullptr && wait->IsStartedNow()) {
    TimeStamp& end = wait->CompleteWaitTime();
    if (Engine::TextLabel* label = remainingTimeLabel.Get()) {
      LocalizationManager::FormatTimeString(remainingTimeText, end.RemainingTime());
      label->SetText(remainingTimeText);
    }
    // Needs both an open sub-task and an end that lies ahead. A wait that has run out hides the
    // countdown even while another sub-task is still open.
    SetShown(view, !AllDone(*task) && !end.IsTimeCome());
    return;
  }
  // A finish time of 0 is treated as no time limit, so the countdown is hidden and nothing is
  // formatted.
  if (task->DynamicData().finishtime() == 0) {
    SetShown(view, false);
    return;
  }
  TimeStamp& end = task->CompleteTime();
  if (Engine::TextLabel* label = remainingTimeLabel.Get()) {
    LocalizationManager::FormatTimeString(remainingTimeText, end.RemainingTime());
    label->SetText(remainingTimeText);
  }
  SetShown(view, !AllDone(*task) && !end.IsTimeCome());
}

void UI_ActiveTaskBtnWidget::UpdatePulse() {
  UI_InfoElement* info = infoElement.Get();
  if (info == nullptr)
    return;
  Task* task = Model();
  const bool cooked = task != nullptr && task->IsAnyPortionCooked();
  // Acts only on a change, so repeated cooking updates do not restart the animation. From false, a
  // first cooked dish shows and animates the element, a second one returns here, and serving the
  // last one stops and hides it. As pulsing starts false, a first call with nothing cooked leaves
  // the element untouched.
  if (cooked == pulsing)
    return;
  pulsing = cooked;
  if (cooked) {
    // The element is shown before its animation starts, and in the other branch the animation is
    // stopped before the element is hidden.
    info->Show(false);
    info->PlayAnimation("UpDownUI");
  } else {
    info->StopAnimation();
    info->Hide(false);
  }
}

void UI_ActiveTaskBtnWidget::OnTap() {
  Task* task = Model();
  if (task == nullptr) {
    ShowScreen(eScreenType::LocalMission);
    return;
  }
  GameModels::BM_InvCookingItem* cooked = task->TryFindAnyCookedItem();
  // With a task bound but no dish cooked, a tap does nothing. The mission screen is only for the
  // state without a task.
  if (cooked == nullptr)
    return;
  if (auto* package =
          GameModels::GameModelsRoot::BaseRoot().Inventory().TokenPackage().Value().get())
    package->CompleteCooking(*cooked);
}

// ---------------------------------------------------------------------------
// UI_ActiveNarrativeBtnWidget

UI_ActiveNarrativeBtnWidget::~UI_ActiveNarrativeBtnWidget() {
  MarkDestroyed();
}

void UI_ActiveNarrativeBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("remaningTimeView", remaningTimeView);
  visitor.Field("remainingTimeLabel", remainingTimeLabel);
  visitor.Field("taskIcon", taskIcon);
  visitor.Field("taskButton", taskButton);
  visitor.Field("completedBadge", completedBadge);
}

void UI_ActiveNarrativeBtnWidget::Validate() {
  UI_Widget::Validate();
}

void UI_ActiveNarrativeBtnWidget::InitialPrepare() {
  UI_Widget::InitialPrepare();
  // tapWired keeps a repeated preparation from adding a second listener, which would handle each
  // tap twice.
  if (UI_Button* b = taskButton.Get(); b != nullptr && !tapWired) {
    tapWired = true;
    b->TapClickEvent().AddListener(WeakCallbacks(), {this, [this](IUI_TapHandler*) { OnTap(); }});
  }
  // Hides the button only while nothing is mounted, so a task mounted before this call stays
  // visible.
  if (Model() == nullptr)
    ShowWidget(false);
}

// Can be called again with another task: the old listeners and wait go first, and the badge and
// countdown are reset, so nothing of the former task remains. A null task hides the button.
void UI_ActiveNarrativeBtnWidget::MountModel(Task* task, const std::string& iconName) {
  bindingCallbacks.Clear();
  subTaskWait = {};
  model = WeakRef<Task>(task);
  if (task == nullptr) {
    SetShown(remaningTimeView.Get(), false);
    ShowWidget(false);
    return;
  }
  // An empty icon name selects the default narrative icon.
  SetCommonIcon(taskIcon.Get(), iconName.empty() ? std::string("narrativeTask_default") : iconName);
  SetShown(completedBadge.Get(), false);
  SetShown(remaningTimeView.Get(), false);
  task->AllSubTasksCompleted().ChangeEvent().AddListener(
      bindingCallbacks, {this, [this](auto* done) {
                           if (!done->Value())
                             return;
                           SetCommonIcon(taskIcon.Get(), "narrativeTask_completed");
                           SetShown(completedBadge.Get(), true);
                           SetShown(remaningTimeView.Get(), false);
                         }});
  if (GameModels::BM_SubTask_Wait* wait = FirstWait(*task)) {
    subTaskWait = WeakRef<GameModels::BM_SubTask_Wait>(wait);
    wait->IsStarted().ChangeEvent().AddListener(
        bindingCallbacks, {this, [this, wait](auto* started) {
                             if (started->Value())
                               wait->CompleteWaitTime().TimeUpdatedEvent().AddListener(
                                   bindingCallbacks,
                                   {this, [this](TimeStamp*) { UpdateWaitTime(); }});
                           }});
  }
  UpdateWaitTime();
  ShowWidget(true);
}

void UI_ActiveNarrativeBtnWidget::UpdateWaitTime() {
  Task* task = Model();
  GameModels::BM_SubTask_Wait* wait = subTaskWait.Target();
  // Leaves the view alone until the wait has started, relying on MountModel having hidden the
  // countdown.
  if (task == nullptr || wait == nullptr || !wait->IsStartedNow())
    return;
  TimeStamp& end = wait->CompleteWaitTime();
  if (Engine::TextLabel* label = remainingTimeLabel.Get()) {
    LocalizationManager::FormatTimeString_WithClock(waitTimeText, end.RemainingTime());
    label->SetText(waitTimeText);
  }
  SetShown(remaningTimeView.Get(), !AllDone(*task) && !end.IsTimeCome());
}

void UI_ActiveNarrativeBtnWidget::OnTap() {
  Task* task = Model();
  if (task == nullptr)
    return;
  GameModels::BM_SubTask_Wait* wait = subTaskWait.Target();
  if (wait != nullptr && wait->IsStartedNow()) {
    if (IUI_Manager* ui = IUI_Manager::Instance())
      ui->ShowScreenMounted<UI_NarrativeWaitTaskDetailsScreen_Frame>(
          eScreenType::NarrativeWaitTaskDetails, *task, *wait);
    return;
  }
  // UI_ActiveTasksContainer::OnLoaded sets this owner: the transform of the given owner object, or
  // the button's own when there is none.
  Engine::Transform* owner = task->TaskDetails().OwnerTransform();
  // A UI owner (the button itself, mounted without an owner) has nothing to
  // show in the world.
  if (owner == nullptr || dynamic_cast<Engine::RectTransform*>(owner) != nullptr)
    return;
  BM_LevelManager::ShowTarget(owner->GetSceneObject());
}

// ---------------------------------------------------------------------------
// UI_ActiveEventBtnWidget

UI_ActiveEventBtnWidget::~UI_ActiveEventBtnWidget() {
  MarkDestroyed();
}

void UI_ActiveEventBtnWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
}

void UI_ActiveEventBtnWidget::PrepareWidget() {
  if (UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) {
                                      // Event and manager are looked up at tap time, so the
                                      // listener stays valid when the current event changes.
                                      GameModels::BM_Event* event = Model();
                                      IUI_Manager* ui = IUI_Manager::Instance();
                                      if (event != nullptr && ui != nullptr)
                                        ui->ShowScreenMounted<UI_EventDetailsScreen_Frame>(
                                            eScreenType::EventDetails, *event);
                                    }});
  // A template loaded without a game shows no event.
  if (HudModel() == nullptr)
    ShowWidget(false);
}

void UI_ActiveEventBtnWidget::MountModel(GameModels::BM_Root& root) {
  // Reference and visibility change together: a null current event clears the one and hides the
  // other.
  root.Events().CurrentActiveEvent().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto* current) {
                           model = WeakRef<GameModels::BM_Event>(current->Value().get());
                           ShowWidget(current->Value() != nullptr);
                         }});
}

// ---------------------------------------------------------------------------
// UI_ActiveTasksContainer

UI_ActiveTasksContainer::~UI_ActiveTasksContainer() {
  KillLifeToken();
}

// Leaves out buttons that are already destroyed, so the result can be shorter than the stored
// list. The pointers are plain ones and do not keep a button alive.
std::vector<UI_ActiveNarrativeBtnWidget*> UI_ActiveTasksContainer::DynamicTasks() const {
  std::vector<UI_ActiveNarrativeBtnWidget*> out;
  for (const auto& held : dynamicTasks)
    if (UI_ActiveNarrativeBtnWidget* button = held.Target())
      out.push_back(button);
  return out;
}

// Ends in one of three ways: the task already has a button, its button is loading, or a new load
// starts. Only the last uses ownerObj and iconName; in the other two the values of the first call
// stand.
void UI_ActiveTasksContainer::AddTask(Task& task,
                                      Engine::SceneObject* ownerObj,
                                      const std::string& iconName,
                                      std::optional<LoadedCallback> widgetLoadedCallback) {
  for (const auto& held : dynamicTasks)
    if (UI_ActiveNarrativeBtnWidget* button = held.Target(); button && button->Model() == &task) {
      // The button exists, so the callback runs before AddTask returns. Callers must be ready for
      // both an immediate and a later call.
      if (widgetLoadedCallback)
        widgetLoadedCallback->TryInvoke(button);
      return;
    }
  // A second call while the button loads joins that load.
  for (PendingLoad& load : pending)
    if (load.task.Target() == &task) {
      if (widgetLoadedCallback)
        load.callbacks.push_back(*widgetLoadedCallback);
      return;
    }
  // The entry is complete before Load is called, because OnLoaded looks it up and may remove it.
  // The load reference must not be used after that call.
  PendingLoad& load = pending.emplace_back();
  load.task = WeakRef<Task>(&task);
  load.owner = WeakRef<Engine::SceneObject>(ownerObj);
  load.hasOwner = ownerObj != nullptr;
  load.iconName = iconName;
  if (widgetLoadedCallback)
    load.callbacks.push_back(*widgetLoadedCallback);
  // The handler captures a weak reference, so a task destroyed during the load reaches OnLoaded as
  // null.
  WeakRef<Task> held(&task);
  CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      cButtonTemplate, WeakCallbacks(),
      {this, [this, held](Engine::SceneObject* loaded) { OnLoaded(loaded, held.Target()); }},
      &GetSceneObject());
}

void UI_ActiveTasksContainer::OnLoaded(Engine::SceneObject* loaded, Task* task) {
  auto it = std::find_if(pending.begin(), pending.end(),
                         [&](const PendingLoad& load) { return load.task.Target() == task; });
  // A null task could match an entry whose own task is gone, so it is tested separately. The
  // second test covers a load that ends after ClearBeforeDespawn has emptied the list.
  if (task == nullptr || it == pending.end()) {
    // The task went while its button loaded.
    std::erase_if(pending, [](const PendingLoad& load) { return load.task.Target() == nullptr; });
    if (loaded != nullptr)
      BaseUtils::Destroy(loaded);
    return;
  }
  // Taken out of the list before the callbacks run, since a callback may call AddTask and change
  // pending. By then the task is in dynamicTasks, so such a call finds the finished button.
  PendingLoad load = std::move(*it);
  pending.erase(it);
  UI_ActiveNarrativeBtnWidget* button =
      loaded != nullptr ? loaded->GetComponent<UI_ActiveNarrativeBtnWidget>() : nullptr;
  // The entry is already gone from pending, so a later AddTask for this task starts a new load.
  // The waiting callbacks are not invoked.
  if (button == nullptr) {
    ActiveTaskButtonsLog().Error(CompositeFormatter::Format(
        "The narrative task button template '{0}' brought no UI_ActiveNarrativeBtnWidget.",
        {std::string(cButtonTemplate)}));
    if (loaded != nullptr)
      BaseUtils::Destroy(loaded);
    return;
  }
  Engine::SceneObject* ownerObj = load.owner.Target();
  // An owner that went during the load is handled like one that was never given: the button's own
  // transform stands in.
  Engine::Transform& owner =
      load.hasOwner && ownerObj != nullptr ? ownerObj->GetTransform() : loaded->GetTransform();
  button->MountModel(task, load.iconName);
  task->TaskDetails().SetOwnerInfo(&owner, {});
  dynamicTasks.emplace_back(button);
  task->DestroyEvent().AddListener(
      WeakCallbacks(), {this, [this](UpdatableObject* gone) { RemoveGoneTasks(gone); }}, false);
  for (const LoadedCallback& callback : load.callbacks)
    callback.TryInvoke(button);
}

void UI_ActiveTasksContainer::RemoveTask(Task& task) {
  for (auto it = dynamicTasks.begin(); it != dynamicTasks.end(); ++it) {
    UI_ActiveNarrativeBtnWidget* button = it->Target();
    if (button == nullptr || button->Model() != &task)
      continue;
    // The object is fetched before the erase, which invalidates the iterator. Returning straight
    // away is enough because AddTask keeps one button per task.
    Engine::SceneObject& object = button->GetSceneObject();
    dynamicTasks.erase(it);
    BaseUtils::Destroy(&object);
    return;
  }
}

// Drops the button of the given task and also sweeps out entries whose button or task no longer
// exists. With buttons for tasks A and B and one dead entry, a call for A leaves only B.
void UI_ActiveTasksContainer::RemoveGoneTasks(const UpdatableObject* gone) {
  // A disposed task is still there; one in destruction already reads as
  // gone through its weak references.
  for (auto it = dynamicTasks.begin(); it != dynamicTasks.end();) {
    UI_ActiveNarrativeBtnWidget* button = it->Target();
    const Task* model = button != nullptr ? button->Model() : nullptr;
    // Both sides are compared as base class addresses. gone is never dereferenced, as it may
    // already be in destruction.
    if (model != nullptr && static_cast<const UpdatableObject*>(model) != gone) {
      ++it;
      continue;
    }
    // erase returns the following entry, which is why the loop header has no increment.
    it = dynamicTasks.erase(it);
    if (button != nullptr)
      BaseUtils::Destroy(&button->GetSceneObject());
  }
}

// Destroys the buttons while the list still names them, then empties both lists before the base
// class cleans up. A load that still finishes finds no entry in OnLoaded, which destroys the
// loaded object.
void UI_ActiveTasksContainer::ClearBeforeDespawn() {
  for (const auto& held : dynamicTasks)
    if (UI_ActiveNarrativeBtnWidget* button = held.Target())
      BaseUtils::Destroy(&button->GetSceneObject());
  dynamicTasks.clear();
  pending.clear();
  GameBehaviour::ClearBeforeDespawn();
}

}  // namespace CoreGame
