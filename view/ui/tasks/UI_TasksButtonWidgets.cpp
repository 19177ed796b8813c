/*
 * Fills the HUD's task buttons from two sources: the best daily task or the wait for the next one,
 * and the account's flow-level tasks. Mounting a model attaches list listeners and passes the
 * sub-tasks already present to Watch, which records them and ties their flags to UpdateView.
 * UpdateView works out badge, icon and tags from the two shared lists and the cooldown stamp, then
 * lets UpdateAttention decide on the glow. Releasing empties those lists and the sub-task
 * listeners without redrawing. Watch and Unwatch must be given the same callback storage for a
 * sub-task, or its listeners stay attached.
 */
#include "view/ui/tasks/UI_TasksButtonWidgets.h"

#include <algorithm>

#include "core/timing/TimeData.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/ui/shell/ICS_Manager.h"
#include "view/world/ui/IUI_Manager.h"
#include "view/world/visual/V_LogicUtils.h"

namespace CoreGame {

namespace {

using Kelvra::Game::LocalizationManager;
using Task = GameModels::Base::Tasks::BM_Task;

using UiHelpers::SetShown;
using UiHelpers::SetText;

// Open: neither the sub-task nor its task is completed.
bool IsOpen(const GameModels::BM_SubTask& subTask) {
  if (subTask.IsCompletedNow())
    return false;
  // A sub-task without a parent task counts as open, so only its own completed flag decides.
  const Task* task = subTask.ParentTask();
  return task == nullptr || !task->IsCompletedNow();
}

// The middle-left HUD group: the manager's frame, else the group this
// button stands in (a HUD loaded before the manager knows its widgets).
UI_BaseWidget* MiddleLeftHud(const UI_Behaviour& from) {
  // Falls through to the parent search both when there is no manager and when its frame is absent
  // or not a UI_BaseWidget. The result can still be null, which callers must handle.
  if (IUI_Manager* ui = IUI_Manager::Instance())
    if (auto* frame = dynamic_cast<UI_BaseWidget*>(ui->GetWidgetFrame(eWidgetType::HUD_MiddleLeft)))
      return frame;
  return from.GetSceneObject().GetComponentInParent<UI_ScreenWidget>(true);
}

}  // namespace

// ---------------------------------------------------------------------------
// UI_TasksButtonWidgetBase

UI_TasksButtonWidgetBase::~UI_TasksButtonWidgetBase() = default;

// Passes the base fields first, then each editor setting under a text name. The names are separate
// strings, so renaming a member does not rename the field the visitor sees.
void UI_TasksButtonWidgetBase::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("button", button);
  visitor.Field("icon", icon);
  visitor.Field("normalIconSprite", normalIconSprite);
  visitor.Field("cooldownIconSprite", cooldownIconSprite);
  visitor.Field("completedBadge", completedBadge);
  visitor.Field("completedCountText", completedCountText);
  visitor.Field("completedBadgeDescText", completedBadgeDescText);
  visitor.Field("newBadge", newBadge);
  visitor.Field("newCountText", newCountText);
  visitor.Field("newBadgeDescText", newBadgeDescText);
  visitor.Field("activeBadge", activeBadge);
  visitor.Field("activeCountText", activeCountText);
  visitor.Field("cooldownTimeView", cooldownTimeView);
  visitor.Field("cooldownTimeLabel", cooldownTimeLabel);
}

void UI_TasksButtonWidgetBase::Validate() {
  UI_Widget::Validate();
}

// Sets up everything that lasts across models: badge texts, tap, screen, HUD and input-limit
// listeners. It ends with a full view update, so the widget is in a defined state even with
// nothing watched, in which case it hides.
void UI_TasksButtonWidgetBase::PrepareWidget() {
  completedDesc = LocalizationManager::GetText(CompletedBadgeDescTextKey());
  newDesc = LocalizationManager::GetText(NewBadgeDescTextKey());
  ListenToScreens();
  if (UI_Button* b = button.Get())
    b->TapClickEvent().AddListener(WeakCallbacks(),
                                   {this, [this](IUI_TapHandler*) {
                                      // Tried again before the screen opens: if the controller
                                      // appeared only after preparation, this is the last chance
                                      // to be listening when the player leaves the screen this tap
                                      // opens.
                                      ListenToScreens();
                                      if (IUI_Manager* ui = IUI_Manager::Instance())
                                        ui->ShowScreen(OpenScreenType());
                                    }});
  ListenToHudFrame();
  attentionEnabled = true;
  // Without a cutscene manager attention stays enabled. With one, the current limit is read here
  // and the listener only follows later changes.
  if (ICS_Manager* cutscenes = ICS_Manager::Instance()) {
    attentionEnabled = !cutscenes->IsInputLimited_Ui().Value();
    cutscenes->IsInputLimited_Ui().InstantChangeEvent().AddListener(WeakCallbacks(),
                                                                    {this,
                                                                     [this](auto* limited) {
                                                                       attentionEnabled =
                                                                           !limited->Value();
                                                                       // The input limit affects the glow alone, so badges
                                                                       // and tags need no update.
                                                                       UpdateAttention();
                                                                     }},
                                                                    false);
  }
  UpdateView();
}

void UI_TasksButtonWidgetBase::ListenToScreens() {
  // The HUD may be prepared before the screens controller exists: the
  // listener is attached as soon as the current screen can be read.
  if (screensListened)
    return;
  IUI_Manager* ui = IUI_Manager::Instance();
  IUI_Manager::CurrentScreenProperty* current = ui != nullptr ? ui->CurrentScreen() : nullptr;
  if (current == nullptr)
    return;
  // Set only once a current screen was found, so earlier failed calls can be repeated, and later
  // calls from UpdateView or a tap do not attach a second listener.
  screensListened = true;
  current->ChangeEvent().AddListener(WeakCallbacks(),
                                     {this,
                                      [this](auto* screen) {
                                        // Leaving the list's screen marks all as seen.
                                        if (screen->PrevValue() == OpenScreenType()) {
                                          // Only the new ids go; activeSubTasks stays. With 3 new
                                          // sub-tasks, none of them ready and all open, the button
                                          // changes from the new badge to the in-progress badge
                                          // showing 3.
                                          newSubTasks.clear();
                                          UpdateView();
                                        }
                                      }},
                                     false);
}

void UI_TasksButtonWidgetBase::ListenToHudFrame() {
  UI_BaseWidget* hud = MiddleLeftHud(*this);
  if (hud == nullptr)
    return;
  // Attached to the frame found at preparation. UpdateAttention looks the frame up again at each
  // call instead of relying on this one.
  hud->IsActive().ChangeEvent().AddListener(WeakCallbacks(),
                                            {this, [this](auto*) { UpdateAttention(); }}, false);
}

// ClearModel is virtual, so a kind's own override runs here too, before the base class clears its
// part.
void UI_TasksButtonWidgetBase::ClearBeforeDespawn() {
  ClearModel();
  ClearGlow();
  UI_ModelWidget::ClearBeforeDespawn();
}

// Drops the watched data but does not touch the view; a caller that wants the change seen must
// call UpdateView. The stamp is disposed before it is freed, and its absence is what ends the
// cooldown state.
void UI_TasksButtonWidgetBase::ClearModel() {
  if (cooldownTimeStamp) {
    cooldownTimeStamp->Dispose();
    cooldownTimeStamp.reset();
  }
  activeSubTasks.clear();
  newSubTasks.clear();
}

// Counts from the models' present flags, so there is no counter to keep in step. With 5 watched
// sub-tasks, 1 completed, 2 open and ready, and 2 open but not ready, this gives 2 and
// ActiveTasksCount gives 2. References whose target is gone are skipped.
int32_t UI_TasksButtonWidgetBase::CompletedTasksCount() const {
  int32_t count = 0;
  for (const auto& held : activeSubTasks)
    if (const GameModels::BM_SubTask* s = held.Target())
      if (IsOpen(*s) && s->IsReadyForCompleteNow())
        ++count;
  return count;
}

int32_t UI_TasksButtonWidgetBase::ActiveTasksCount() const {
  int32_t count = 0;
  for (const auto& held : activeSubTasks)
    if (const GameModels::BM_SubTask* s = held.Target())
      if (IsOpen(*s) && !s->IsReadyForCompleteNow())
        ++count;
  return count;
}

// Ignores null and anything already watched, compared by object address. Callers rely on this when
// they both listen to a list and walk its elements, which can deliver the same sub-task twice.
void UI_TasksButtonWidgetBase::Watch(const SubTaskPtr& subTask, WeakCallbacksStorage& storage) {
  if (!subTask || std::any_of(activeSubTasks.begin(), activeSubTasks.end(),
                              [&](const WeakRef<GameModels::BM_SubTask>& held) {
                                return held.Target() == subTask.get();
                              }))
    return;  // a list's replay of what is already watched
  // Recorded before the listeners are attached, so a callback that runs during attaching already
  // finds the entry.
  activeSubTasks.emplace_back(subTask.get());
  newSubTasks.push_back(subTask->GetGameCycleUniqueId());
  // The callback keeps the id by value, so it needs no reference to the sub-task and does not
  // prolong its life.
  const uint32_t id = subTask->GetGameCycleUniqueId();
  subTask->IsReadyForComplete().ChangeEvent().AddListener(storage,
                                                          {this, [this](auto*) { UpdateView(); }});
  subTask->IsCompleted().ChangeEvent().AddListener(storage, {this, [this, id](auto* done) {
                                                               if (!done->Value())
                                                                 return;
                                                               // Does nothing if the id was already cleared as
                                                               // seen. The sub-task itself stays in activeSubTasks,
                                                               // where IsOpen keeps it out of both counts.
                                                               std::erase(newSubTasks, id);
                                                               UpdateView();
                                                             }});
}

// Undoes Watch, and also sweeps out references whose target is gone. It does not redraw, so the
// caller updates the view after its batch.
void UI_TasksButtonWidgetBase::Unwatch(const SubTaskPtr& subTask, WeakCallbacksStorage& storage) {
  if (!subTask)
    return;
  std::erase_if(activeSubTasks, [&](const WeakRef<GameModels::BM_SubTask>& held) {
    return held.Target() == nullptr || held.Target() == subTask.get();
  });
  std::erase(newSubTasks, subTask->GetGameCycleUniqueId());
  storage.ClearListeners(subTask->IsReadyForComplete().ChangeEvent());
  storage.ClearListeners(subTask->IsCompleted().ChangeEvent());
}

// The mere existence of cooldownTimeStamp puts UpdateView into its cooldown branch. UpdateModel
// runs ClearModel first, so the previous stamp has been disposed by the time this one replaces it.
// The view is not refreshed here; UpdateModel does that afterwards.
void UI_TasksButtonWidgetBase::StartCooldown(uint32_t wholeSeconds) {
  cooldownTimeStamp = std::make_unique<TimeStamp>();
  cooldownTimeStamp->UpdateData(TimeData::FromUnixTime(TimeData::ServerUnixTimeNow()),
                                wholeSeconds);
  // A tick rewrites only the label. The stamp is not removed when the time runs out; that happens
  // at the next ClearModel, for example when the group's best task changes.
  cooldownTimeStamp->TimeUpdatedEvent().AddListener(
      WeakCallbacks(), {this, [this](TimeStamp* stamp) {
                          if (stamp != nullptr)
                            UpdateCooldownTimeView(stamp->RemainingTime());
                        }});
}

void UI_TasksButtonWidgetBase::UpdateCooldownTimeView(Duration remaining) {
  SetText(cooldownTimeLabel.Get(), LocalizationManager::GetSmile("wait_time", true) +
                                       LocalizationManager::GetTimeString(remaining));
}

// Chooses one state by precedence and sets all three badges in every visible branch, since any of
// them may be left over from before. Example: 3 new sub-tasks, one of them ready, show the
// completed badge with 1; once that one is completed its id is erased and the new badge shows 2.
void UI_TasksButtonWidgetBase::UpdateView() {
  ListenToScreens();
  // Shown first because an earlier update may have hidden the widget; only the last branch hides
  // it again.
  ShowWidget(true);
  if (cooldownTimeStamp) {
    SetShown(completedBadge.Get(), false);
    SetShown(newBadge.Get(), false);
    SetShown(activeBadge.Get(), false);
    if (Engine::SceneObject* view = cooldownTimeView.Get()) {
      view->SetActive(true);
      // Writes the label at once, so it does not show an old time until the first tick.
      UpdateCooldownTimeView(cooldownTimeStamp->RemainingTime());
    }
    shown = Shown::Cooldown;
    // An empty sprite name means no change, so the icon keeps whatever it shows.
    if (Engine::Image* image = icon.Get(); image != nullptr && !cooldownIconSprite.empty())
      image->SetSpriteName(cooldownIconSprite);
    SetTag("_Claim", false, claimTagOn);
    SetTag("_NewTasks", false, newTagOn);
    UpdateAttention();
    return;
  }
  SetShown(cooldownTimeView.Get(), false);
  if (Engine::Image* image = icon.Get(); image != nullptr && !normalIconSprite.empty())
    image->SetSpriteName(normalIconSprite);
  if (const int32_t ready = CompletedTasksCount(); ready > 0) {
    SetShown(completedBadge.Get(), true);
    SetShown(newBadge.Get(), false);
    SetShown(activeBadge.Get(), false);
    SetText(completedCountText.Get(), std::to_string(ready));
    // Must be compared before shown is overwritten below. The count is written at each update
    // because it can change while the badge stays the same.
    if (shown != Shown::Completed)
      SetText(completedBadgeDescText.Get(), completedDesc);
    shown = Shown::Completed;
    SetTag("_Claim", true, claimTagOn);
    SetTag("_NewTasks", false, newTagOn);
  } else if (HasNewTasks()) {
    SetShown(completedBadge.Get(), false);
    SetShown(newBadge.Get(), true);
    SetShown(activeBadge.Get(), false);
    SetText(newCountText.Get(), std::to_string(NewTasksCount()));
    if (shown != Shown::New)
      SetText(newBadgeDescText.Get(), newDesc);
    shown = Shown::New;
    SetTag("_Claim", false, claimTagOn);
    SetTag("_NewTasks", true, newTagOn);
  } else {
    if (const int32_t active = ActiveTasksCount(); active > 0) {
      SetShown(completedBadge.Get(), false);
      SetShown(newBadge.Get(), false);
      SetShown(activeBadge.Get(), true);
      SetText(activeCountText.Get(), std::to_string(active));
      shown = Shown::Active;
    } else {
      // The badges and shown keep their last values. That does no harm, because the next visible
      // state sets all three badges again and the description labels still hold their text.
      ShowWidget(false);
    }
    SetTag("_Claim", false, claimTagOn);
    SetTag("_NewTasks", false, newTagOn);
  }
  UpdateAttention();
}

// Registers or unregisters a tag only when its state changes; held is the caller's flag and is
// updated here. An empty BtnGameTag, as the daily button has, turns this off and leaves the flag
// false. For the flow-level button, "_Claim" gives "UI_HUD_FlowGrade_Btn_Claim".
void UI_TasksButtonWidgetBase::SetTag(std::string_view suffix, bool on, bool& held) {
  const std::string_view base = BtnGameTag();
  if (base.empty() || on == held)
    return;
  held = on;
  std::string tag(base);
  tag += suffix;
  if (on)
    RegisterDynamicGameTag({tag});
  else
    UnregisterDynamicGameTag({tag});
}

// Decides afresh from three conditions, so any listener may call it in any order. A missing HUD
// frame counts as inactive. Sub-tasks merely in progress never cause a glow, nor does a cooldown.
void UI_TasksButtonWidgetBase::UpdateAttention() {
  UI_BaseWidget* hud = MiddleLeftHud(*this);
  const bool hudActive = hud != nullptr && hud->IsActive().Value();
  const bool offers = cooldownTimeStamp == nullptr && (HasCompletedTasks() || HasNewTasks());
  if (hudActive && attentionEnabled && offers) {
    activeGlow = WeakRef<V_GlowEffect>(&V_LogicUtils::AddGlowToObject(GetSceneObject(), 0.0f));
    return;
  }
  ClearGlow();
}

// The effect is held weakly and may be gone already, hence the check. The reference is reset at
// once, so IsGlowing is false from here on and a second call finds nothing to remove.
void UI_TasksButtonWidgetBase::ClearGlow() {
  if (V_GlowEffect* glow = activeGlow.Target())
    glow->Remove(true, 0.0f);
  activeGlow = {};
}

bool UI_TasksButtonWidgetBase::IsGlowing() const {
  return activeGlow.Target() != nullptr;
}

// ---------------------------------------------------------------------------
// UI_DailyQuestBtnWidget

UI_DailyQuestBtnWidget::~UI_DailyQuestBtnWidget() {
  // Called in this destructor's body because the class's own members, such as modelCallbacks,
  // still exist here; by the time the base destructor runs they are destroyed.
  MarkDestroyed();
}

void UI_DailyQuestBtnWidget::MountModel(GameModels::BM_Root& model) {
  auto& group = model.Tasks().FindTasksGroup(cGroupId);
  taskGroupModel = WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroup>(&group);
  // This listener belongs in ModelCallbacks(), not modelCallbacks: UpdateModel clears
  // modelCallbacks each time, which would remove the very listener that calls it after the first
  // run.
  group.BestAvailableTask().ChangeEvent().AddListener(
      ModelCallbacks(), {this, [this](auto*) { UpdateModel(); }}, false);
  UpdateModel();
}

// Dropping the group reference makes a late UpdateModel stop right after clearing, until the next
// mount.
void UI_DailyQuestBtnWidget::ReleaseModel() {
  ClearModel();
  taskGroupModel = {};
}

void UI_DailyQuestBtnWidget::ClearModel() {
  UI_TasksButtonWidgetBase::ClearModel();
  modelCallbacks.Clear();
}

// Rebuilds everything from the group instead of applying differences. As ClearModel empties the
// new ids and Watch adds them again, each sub-task of the best task counts as new after every run.
void UI_DailyQuestBtnWidget::UpdateModel() {
  ClearModel();
  GameModels::Base::Tasks::BM_CombinedTaskGroup* group = taskGroupModel.Target();
  if (group == nullptr)
    return;
  const std::shared_ptr<Task> best = group->BestAvailableTask().Value();
  if (best) {
    // IsOpen also looks at the parent task, so completing the task changes the counts even when no
    // sub-task flag changes.
    best->IsCompleted().ChangeEvent().AddListener(modelCallbacks,
                                                  {this, [this](auto*) { UpdateView(); }}, false);
    best->SubTasksToUpdate().AddedEvent().AddListener(
        modelCallbacks, {this, [this](const std::vector<SubTaskPtr>& added) {
                           for (const SubTaskPtr& subTask : added)
                             Watch(subTask, modelCallbacks);
                           UpdateView();
                         }});
    best->SubTasksToUpdate().RemoveEvent().AddListener(
        modelCallbacks,
        {this,
         [this](const std::vector<SubTaskPtr>& removed) {
           for (const SubTaskPtr& subTask : removed)
             Unwatch(subTask, modelCallbacks);
           UpdateView();
         }},
        false);
    // The sub-tasks already there that the list has not announced yet.
    for (const SubTaskPtr& subTask : best->SubTasksToUpdate().Elements())
      Watch(subTask, modelCallbacks);
  } else if (group->GroupEntries().Count() != 0) {
    // Only the first entry sets the countdown. A null entry gives zero time left, and then no
    // countdown starts.
    const auto& entry = group->GroupEntries().Elements().front();
    const Duration left =
        entry ? TimeStamp::GetRemainingTime(entry->NextTaskNearestSpawnTime().Value())
              : Duration(0);
    // Fractions of a second are cut off, so less than one second left gives 0 and starts no
    // countdown. The test for a positive value also keeps a past spawn time from wrapping to a
    // huge number in the unsigned cast.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
    // A spawn time of 0 is treated as none set. Without a countdown both lists are empty, so the
    // update below hides the widget.
    if (entry && entry->NextTaskNearestSpawnTime().Value() != 0 && seconds > 0)
      StartCooldown(static_cast<uint32_t>(seconds));
  }
  UpdateView();
}

// ---------------------------------------------------------------------------
// UI_FlowGradeTasksBtnWidget

UI_FlowGradeTasksBtnWidget::~UI_FlowGradeTasksBtnWidget() {
  MarkDestroyed();
}

// The list listeners go to ModelCallbacks(), while those of the single sub-tasks go to
// tasksCallbacks, which ReleaseModel clears. The direct call at the end may repeat announced
// tasks; Watch filters them out.
void UI_FlowGradeTasksBtnWidget::MountModel(GameModels::BM_Root& model) {
  GameModels::BM_Account& account = model.Account();
  account.FlowLevelTasks().AddedEvent().AddListener(
      ModelCallbacks(), {this, [this](const std::vector<TaskPtr>& added) { OnTasksAdded(added); }});
  account.FlowLevelTasks().RemoveEvent().AddListener(
      ModelCallbacks(),
      {this, [this](const std::vector<TaskPtr>& removed) { OnTasksRemoved(removed); }}, false);
  // The tasks the list holds but has not announced yet.
  OnTasksAdded(account.FlowLevelTasks().Elements());
}

void UI_FlowGradeTasksBtnWidget::ReleaseModel() {
  ClearModel();
  tasksCallbacks.Clear();
}

namespace {

// The sub-tasks a flow-level task shows as progress (no empty ones); an
// order's portions are not sub-tasks of their own and are not watched.
template <class F>
void ForEachShownSubTask(
    const std::vector<std::shared_ptr<GameModels::Base::Tasks::BM_Task>>& tasks,
    F&& each) {
  // Null tasks are skipped, and the cast yields null for progress entries of another class, so
  // only real BM_SubTask objects reach the callback.
  for (const auto& task : tasks)
    if (task)
      for (const auto& shown : task->SubTasksProgress().Elements())
        if (auto subTask = std::dynamic_pointer_cast<GameModels::BM_SubTask>(shown))
          each(subTask);
}

}  // namespace

// The view is updated once after the whole batch, even if it was empty, so the first mount also
// settles whether the widget shows.
void UI_FlowGradeTasksBtnWidget::OnTasksAdded(const std::vector<TaskPtr>& tasks) {
  ForEachShownSubTask(tasks, [this](const SubTaskPtr& subTask) { Watch(subTask, tasksCallbacks); });
  UpdateView();
}

// Walks the removed tasks with the same filter as OnTasksAdded, so both select sub-tasks by one
// rule.
void UI_FlowGradeTasksBtnWidget::OnTasksRemoved(const std::vector<TaskPtr>& tasks) {
  ForEachShownSubTask(tasks,
                      [this](const SubTaskPtr& subTask) { Unwatch(subTask, tasksCallbacks); });
  UpdateView();
}

}  // namespace CoreGame
