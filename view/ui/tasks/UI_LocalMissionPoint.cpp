/*
 * Keeps one point of the table in step with its entry through three groups of callbacks: the
 * widget's own, set once for the two time stamps; modelCallbacks, renewed at each mount; and one
 * storage per followed task. MountData subscribes to the entry, whose changes move the task
 * listeners, restart the countdowns and call UpdateView. UpdateView shows or hides the point, and
 * the show and hide hooks then handle the tilt, the waiting view and the attention animation.
 */
#include "view/ui/tasks/UI_LocalMissionPoint.h"

#include "pdata/tasks_progress.pb.h"

#include "core/text/CompositeFormatter.h"
#include "core/timing/TimeData.h"
#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "shell/localization/LocalizationManager.h"
#include "view/ui/framework/UiHelpers.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/VA_AnimManager.h"
#include "view/world/toolkit/VA_AnimStorage.h"

namespace CoreGame {

namespace {

using Entry = GameModels::Base::Tasks::BM_CombinedTaskGroupEntry;
using Kelvra::Game::LocalizationManager;

using UiHelpers::SetText;

// Counts down to `unixTime`, or stops for the none value.
void CountDownTo(TimeStamp& stamp, uint32_t unixTime) {
  if (unixTime == Entry::cNoTime) {
    stamp.Reset();
    return;
  }
  // The stamp takes milliseconds. The cast comes before the multiplication because 1700000000 *
  // 1000 = 1700000000000 does not fit in 32 bits and would wrap.
  stamp.UpdateData(TimeData::ServerUnixTimeNowMs(), static_cast<int64_t>(unixTime) * 1000);
}

}  // namespace

// Both stamps exist from construction on, since OnConstructed, the countdown callbacks and the
// reference accessors dereference them without a check.
UI_LocalMissionPoint::UI_LocalMissionPoint()
    : spawnNextCooldown(std::make_unique<TimeStamp>()),
      spawnedLifeTime(std::make_unique<TimeStamp>()) {}

UI_LocalMissionPoint::~UI_LocalMissionPoint() {
  MarkDestroyed();
}

void UI_LocalMissionPoint::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("minAngle", minAngle);
  visitor.Field("maxAngle", maxAngle);
  visitor.Field("pointBtn", pointBtn);
  visitor.Field("flyerBackground", flyerBackground);
  visitor.Field("stateIcon", stateIcon);
  visitor.Field("lifetimeLabel", lifetimeLabel);
  visitor.Field("numberLabel", numberLabel);
  visitor.Field("spawnNextView", spawnNextView);
  visitor.Field("spawnNextLabel", spawnNextLabel);
  visitor.Field("rewards", rewards);
  visitor.Field("pointTypeId", pointTypeId);
  visitor.Field("attentionAnimData", attentionAnimData);
}

void UI_LocalMissionPoint::OnConstructed() {
  UI_Widget::OnConstructed();
  // The stamp listeners go into the widget's own storage, not modelCallbacks, so a new mount
  // restarts the countdowns without losing them.
  spawnNextCooldown->TimeUpdatedEvent().AddListener(
      WeakCallbacks(),
      {this, [this](TimeStamp* stamp) {
         SetText(spawnNextLabel, CompositeFormatter::Format(
                                     LocalizationManager::GetText("new_order_in_time"),
                                     {LocalizationManager::GetTimeString(stamp->RemainingTime())}));
       }});
  spawnNextCooldown->TimeComeEvent().AddListener(
      WeakCallbacks(), {this, [this](TimeStamp*) { SetText(spawnNextLabel, ""); }});
  // The despawn countdown is only the tick here: UpdateLifeTimeState chooses the text from the
  // mission's state and may print the mission's own completion time instead of this stamp's.
  spawnedLifeTime->TimeUpdatedEvent().AddListener(
      WeakCallbacks(), {this, [this](TimeStamp*) { UpdateLifeTimeState(); }});
  spawnedLifeTime->TimeComeEvent().AddListener(
      WeakCallbacks(), {this, [this](TimeStamp*) { SetText(lifetimeLabel, ""); }});
}

// Can be called again for another entry: the old subscriptions are dropped first, so no callback
// of the former entry or its tasks reaches the point. The entry is kept as a plain pointer, not
// owned, and must outlive its use here.
void UI_LocalMissionPoint::MountData(Entry& value) {
  modelCallbacks.Clear();
  taskCallbacks.clear();
  deliveryStarted = false;
  model = &value;
  value.BestAvailableTask().ChangeEvent().AddListener(
      modelCallbacks,
      {this,
       [this](IEventedProperty<Entry, Entry::TaskPtr>* best) {
         Task* previous = best->PrevValue().get();
         // Only a mission replaced before completion is unfollowed here; one whose sub-tasks were
         // all completed was already dropped by OnAllSubTasksCompleted.
         if (previous != nullptr && !previous->IsCompletedNow()) {
           RemoveListnersForTask(previous);
           deliveryStarted = false;
         }
         Task* current = best->Value().get();
         if (current != nullptr && !current->IsCompletedNow())
           AddListnersForTask(current);
         UpdateView();
       }},
      false);
  // The mission already there is followed too: the change event above only
  // tells of the next one.
  if (Task* current = value.BestAvailableTask().Value().get();
      current != nullptr && !current->IsCompletedNow())
    AddListnersForTask(current);
  value.FirstTaskNearestSpawnTime().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](IEventedProperty<Entry, uint32_t>* time) {
                         CountDownTo(*spawnNextCooldown, time->Value());
                       }});
  value.BestTaskDespawnTime().ChangeEvent().AddListener(
      modelCallbacks, {this, [this](IEventedProperty<Entry, uint32_t>* time) {
                         CountDownTo(*spawnedLifeTime, time->Value());
                       }});
  UpdateView();
}

// Null before the first mount and while the entry has no available task. The pointer is borrowed
// from the entry, so it should not be kept across a change of the best task.
UI_LocalMissionPoint::Task* UI_LocalMissionPoint::GetCurrentMission() const {
  return model != nullptr ? model->BestAvailableTask().Value().get() : nullptr;
}

// Without a mission the point is hidden and the reward widget keeps its last content. Otherwise
// the reward is mounted before showing, so the point does not appear with the previous mission's
// reward.
void UI_LocalMissionPoint::UpdateView() {
  Task* mission = GetCurrentMission();
  if (mission == nullptr) {
    ShowWidget(false);
    return;
  }
  if (UI_RewardWidget* reward = rewards.Get())
    reward->MountModel(mission->RewardList());
  ShowWidget(true);
}

void UI_LocalMissionPoint::AddListnersForTask(Task* task) {
  if (task == nullptr)
    return;
  // A task that returns finds its emptied storage again: after A, B, A the second A reuses the
  // first one's. Clearing it before adding keeps each callback from running twice.
  auto& storage = taskCallbacks[task];
  if (storage == nullptr)
    storage = std::make_unique<WeakCallbacksStorage>();
  else
    storage->Clear();
  task->AllSubTasksCompleted().ChangeEvent().AddListener(
      *storage,
      {this, [this](IEventedProperty<Task, bool>* prop) { OnAllSubTasksCompleted(prop); }});
  if (auto* wait = task->TryFindSubTask<GameModels::BM_SubTask_Wait>(false))
    wait->IsStarted().ChangeEvent().AddListener(
        *storage, {this, [this](IEventedProperty<GameModels::BM_SubTask_Wait, bool>* started) {
                     // Only the flag changes here; the label follows at the next tick of the
                     // despawn countdown, through UpdateLifeTimeState.
                     deliveryStarted = started->Value();
                   }});
}

void UI_LocalMissionPoint::RemoveListnersForTask(Task* task) {
  if (task == nullptr)
    return;
  // The storage may be running the callback that asked: it is emptied now
  // and dropped with the point or at the next mount.
  if (auto found = taskCallbacks.find(task); found != taskCallbacks.end())
    found->second->Clear();
}

void UI_LocalMissionPoint::OnAllSubTasksCompleted(IEventedProperty<Task, bool>* prop) {
  if (prop->Value())
    RemoveListnersForTask(prop->ParentObj());
}

void UI_LocalMissionPoint::UpdateLifeTimeState() {
  Task* mission = GetCurrentMission();
  if (mission == nullptr)
    return;
  Engine::Image* icon = stateIcon.Get();
  // Completion is tested first because deliveryStarted can still be true at that point: finishing
  // the sub-tasks removes the listeners but does not reset the flag.
  if (mission->AllSubTasksCompleted().Value()) {
    SetText(lifetimeLabel, LocalizationManager::GetText("c_missions_completed_label"));
    if (icon != nullptr)
      icon->GetSceneObject().SetActive(true);
    return;
  }
  if (icon != nullptr)
    icon->GetSceneObject().SetActive(false);
  // A started delivery wins over the time left, and a finish time of 0 counts as no time limit,
  // which leaves the label empty.
  if (deliveryStarted)
    SetText(lifetimeLabel, LocalizationManager::GetText("c_missions_delivery_label"));
  else if (mission->DynamicData().finishtime() != 0)
    SetText(lifetimeLabel,
            LocalizationManager::GetTimeString(mission->CompleteTime().RemainingTime()));
  else
    SetText(lifetimeLabel, "");
}

void UI_LocalMissionPoint::RandomizeView() {
  const float angle = Engine::Random::RangeInclusive(minAngle, maxAngle);
  // The angle replaces the old rotation instead of adding to it, so tilts do not build up: 5
  // degrees followed by -3 gives -3, not 2.
  GetSceneObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void UI_LocalMissionPoint::OnStartShowing(bool isInstant) {
  UI_Widget::OnStartShowing(isInstant);
  RandomizeView();
  if (Engine::SceneObject* waiting = spawnNextView.Get())
    waiting->SetActive(false);
}

void UI_LocalMissionPoint::OnStartHiding(bool isInstant) {
  UI_Widget::OnStartHiding(isInstant);
  // The waiting view takes the place of the hidden point, but only once an entry is mounted; a
  // point that never had one has no next mission to wait for.
  if (Engine::SceneObject* waiting = spawnNextView.Get(); waiting != nullptr && model != nullptr)
    waiting->SetActive(true);
  RemoveAttentionAnim();
}

void UI_LocalMissionPoint::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  RemoveAttentionAnim();
}

void UI_LocalMissionPoint::PlayOneShotAttentionAnim() {
  // The running animation is removed first, since attentionAnim holds one handle and overwriting
  // it would lose the means to stop the earlier one.
  RemoveAttentionAnim();
  if (attentionAnimData.empty())
    return;
  // An asset that does not load leaves attentionAnim empty, which RemoveAttentionAnim accepts.
  if (std::shared_ptr<VA_AnimData> data = VA_AnimStorage::LoadAnimData(attentionAnimData))
    attentionAnim = VA_AnimManager::PlayAnim(GetSceneObject(), *data, true);
}

void UI_LocalMissionPoint::ClearAttentionData() {
  RemoveAttentionAnim();
}

// Resetting the handle makes a repeated call do nothing, so hiding, despawning and replaying can
// each call this without knowing whether an animation runs.
void UI_LocalMissionPoint::RemoveAttentionAnim() {
  if (attentionAnim) {
    attentionAnim->Remove(false);
    attentionAnim.reset();
  }
}

}  // namespace CoreGame
