/*
 * Fills the table's points once at preparation and then keeps one state panel in step with the
 * current active task. When that task changes, the listeners move from the old mission to the new
 * one and UpdateView picks the state again. Changes of the mission's wait or order lead to the
 * same UpdateView, which works the state out afresh from the model, so no state is stored here.
 * The points follow their own entries and need nothing more from the screen after mounting.
 */
#include "view/ui/tasks/UI_LocalMissionsScreen.h"

#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_Wait.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"

namespace CoreGame {

namespace {

using TaskPtr = std::shared_ptr<GameModels::Base::Tasks::BM_Task>;

// Null both when no task is active and after the model root is destroyed, so UpdateView can run
// late and simply falls back to the default state.
GameModels::Base::Tasks::BM_Task* CurrentActiveTask() {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  return GameModels::GameModelsRoot::BaseRoot().Tasks().CurrentActiveTask().Value().get();
}

}  // namespace

void UI_LocalMissionsScreen::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget_Content::Describe(visitor);
  visitor.Field("DefaultTextColor", DefaultTextColor);
  visitor.Field("ActiveTextColor", ActiveTextColor);
  visitor.Field("missions", missions);
  visitor.Field("states", states);
}

void UI_LocalMissionsScreen::InitialPrepare() {
  UI_Widget_Content::InitialPrepare();
  GameModels::Base::Tasks::BM_Tasks& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
  GameModels::Base::Tasks::BM_CombinedTaskGroup& table = tasks.FindTasksGroup("Table");
  for (const auto& ref : missions.items) {
    UI_LocalMissionPoint* point = ref.Get();
    if (point == nullptr)
      continue;
    if (auto* entry = table.TryFindTasksEntry(point->PointTypeId())) {
      // The data is mounted before the widget is enabled, so the point already has its entry when
      // it starts to work.
      point->MountData(*entry);
      point->EnableWidget();
    } else {
      point->DisableWidget();
    }
  }
  tasks.CurrentActiveTask().ChangeEvent().AddListener(
      WeakCallbacks(),
      {this, [this](IEventedProperty<GameModels::Base::Tasks::BM_Tasks, TaskPtr>* current) {
         // Either side can be null: the first task has no predecessor, and a task may end without
         // a successor. UpdateView runs in both cases, so losing the active task also closes its
         // panel.
         if (current->PrevValue() != nullptr)
           RemoveMissionListners(current->PrevValue().get());
         if (current->Value() != nullptr)
           AddMissionListners(current->Value().get());
         UpdateView();
       }});
}

// Points without a mission are left out, so the result can be shorter than the list of points and
// its indexes do not match theirs.
std::vector<UI_LocalMissionsScreen::Task*> UI_LocalMissionsScreen::GetActivePointsTasks() const {
  std::vector<Task*> found;
  for (const auto& ref : missions.items) {
    if (UI_LocalMissionPoint* point = ref.Get())
      if (Task* mission = point->GetCurrentMission())
        found.push_back(mission);
  }
  return found;
}

void UI_LocalMissionsScreen::ShowAvailableMissions() {
  for (const auto& ref : missions.items) {
    UI_LocalMissionPoint* point = ref.Get();
    Task* mission = point != nullptr ? point->GetCurrentMission() : nullptr;
    // A mission can only come from an existing point, so this check also covers the point used
    // below. Accepted and completed missions draw no attention.
    if (mission != nullptr && !mission->IsAcceptedNow() && !mission->IsCompletedNow())
      point->PlayOneShotAttentionAnim();
  }
}

// Each call adds a further set of callbacks to the mission's storage, so RemoveMissionListners has
// to come between two calls for the same mission.
void UI_LocalMissionsScreen::AddMissionListners(Task* mission) {
  if (mission == nullptr)
    return;
  auto& storage = missionCallbacks[mission];
  if (storage == nullptr)
    storage = std::make_unique<WeakCallbacksStorage>();
  const auto update = [this]() { UpdateView(); };
  if (auto* wait = mission->TryFindSubTask<GameModels::BM_SubTask_Wait>(false)) {
    wait->IsStarted().ChangeEvent().AddListener(
        *storage,
        {this, [update](IEventedProperty<GameModels::BM_SubTask_Wait, bool>*) { update(); }});
    wait->IsCompleted().ChangeEvent().AddListener(
        *storage, {this, [update](GameModels::IBM_SubTask::FlagProperty*) { update(); }});
  }
  if (auto* order = mission->TryFindSubTask<GameModels::BM_SubTask_Order>(false))
    order->IsCompleted().ChangeEvent().AddListener(
        *storage, {this, [update](GameModels::IBM_SubTask::FlagProperty*) { update(); }});
}

void UI_LocalMissionsScreen::RemoveMissionListners(Task* mission) {
  // The storage is emptied but stays in the map, where AddMissionListners finds it if the mission
  // becomes active again.
  if (auto found = missionCallbacks.find(mission); found != missionCallbacks.end())
    found->second->Clear();
}

// The wait is asked before the order. With a started, open wait and an open order the result is
// Delivery; once the wait completes it becomes Order, and when the order completes too, Default.
void UI_LocalMissionsScreen::UpdateView() {
  Task* active = CurrentActiveTask();
  if (active != nullptr) {
    auto* wait = active->TryFindSubTask<GameModels::BM_SubTask_Wait>(false);
    if (wait != nullptr && !wait->IsCompletedNow() && wait->IsStartedNow()) {
      SetState(eTaskViewState::Delivery);
      return;
    }
    auto* order = active->TryFindSubTask<GameModels::BM_SubTask_Order>(false);
    if (order != nullptr && !order->IsCompletedNow()) {
      SetState(eTaskViewState::Order);
      return;
    }
  }
  SetState(eTaskViewState::Default);
}

// Every panel is visited, so the ones of other states are switched off in the same pass. A state
// that no panel reports, as Default may be, leaves them all disabled.
void UI_LocalMissionsScreen::SetState(eTaskViewState state) {
  for (const auto& ref : states.items) {
    if (UI_LocalMissionsScreenStateWidget* panel = ref.Get()) {
      if (panel->StateType() == state)
        panel->EnableWidget();
      else
        panel->DisableWidget();
    }
  }
}

}  // namespace CoreGame
