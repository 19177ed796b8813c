/*
 * Merges the tasks of several raw entries into one list and derives the shown values from that
 * list and from the tracked template caches. AddTrackingEntry subscribes to a raw entry's task
 * dictionary and cache; an event there edits entryTasks if needed and then runs UpdateData, which
 * computes the derived properties anew. The accepted tasks are kept apart, by a listener on each
 * task's accepted flag. The listeners on tasks and progress are registered through
 * WeakCallbacks(), by which RemoveTrackingEntry, ProcessRemovedTask and UpdateData clear them
 * again.
 */
#include "model/tasks/BM_CombinedTaskGroupEntry.h"

#include <algorithm>

#include "config_game/config_chest_types.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_task_system.pb.h"
#include "config_game/config_task_template_types.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/events_progress.pb.h"

#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_TasksProgress.h"
#include "model/tasks/BM_TasksTemplateCache.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels::Base::Tasks {

BM_CombinedTaskGroupEntry::BM_CombinedTaskGroupEntry(std::string entryId,
                                                     const config_game::TaskSystem_Entry& config,
                                                     BM_CombinedTaskGroup& parent)
    : taskGroupEntryId(std::move(entryId)), staticData(&config), parentTasksGroup(&parent) {
  entryTasks = std::make_unique<TasksList>(this, false);
  bestAvailableTask = std::make_unique<TaskProperty>(this);
  nextTaskNearestSpawnTime = std::make_unique<TimeProperty>(0u, this);
  firstTaskNearestSpawnTime = std::make_unique<TimeProperty>(0u, this);
  bestTaskDespawnTime = std::make_unique<TimeProperty>(0u, this);
  activeTasks = std::make_unique<TasksList>(this, false);
  // Stays false until Init subscribes to the required tokens.
  isActive =
      std::make_unique<CoreGame::EventedProperty<BM_CombinedTaskGroupEntry, bool>>(false, this);
  maxVisitorsQueueCount =
      std::make_unique<CoreGame::EventedProperty<BM_CombinedTaskGroupEntry, int32_t>>(0, this);
}

BM_CombinedTaskGroupEntry::~BM_CombinedTaskGroupEntry() {
  // The listeners capture `this`, so the token is ended here, while the members they touch still
  // exist.
  KillLifeToken();
}

void BM_CombinedTaskGroupEntry::Init() {
  GameModelsRoot::BmInventory().SimpleTokens().AddListener_AllAvailable(
      NamesOf(staticData->requiredsimpletokens()), WeakCallbacks(),
      CoreGame::Callback<bool>(this, [this](bool allSet) { isActive->SetValue(allSet); }), false);
}

void BM_CombinedTaskGroupEntry::AddTrackingEntry(BM_TaskGroupEntry& rawEntry) {
  BM_TasksProgress& progress = rawEntry.TasksProgress();
  // A plain pointer that UpdateData dereferences: the raw entry has to go through
  // RemoveTrackingEntry before its progress object dies.
  sourceTasksProgresses.push_back(&progress);
  using Pair = BM_TasksProgress::TasksDictionary::KeyValuePair;
  progress.Tasks().InstantAddedEvent().AddListener(WeakCallbacks(), [this](const Pair& pair) {
    ProcessAddedTask(pair.second);
    UpdateData();
  });
  progress.Tasks().InstantRemoveEvent().AddListener(
      WeakCallbacks(),
      [this](const Pair& pair) {
        ProcessRemovedTask(pair.second);
        UpdateData();
      },
      false);
  // A charge or a new template moves the predictions without touching the
  // tasks (a regeneration's first charge, a flow grade's other template).
  progress.TasksCacheValue().OnDataChanges().AddListener(
      WeakCallbacks(), CoreGame::Callback<>(this, [this] { UpdateData(); }), false);
  // Needed even when the raw entry holds no task, because its cache alone can change the spawn
  // times and the queue size.
  UpdateData();
}

void BM_CombinedTaskGroupEntry::RemoveTrackingEntry(BM_TaskGroupEntry& rawEntry) {
  BM_TasksProgress& progress = rawEntry.TasksProgress();
  // Dropped first, so that the closing UpdateData no longer reads this progress's cache.
  std::erase(sourceTasksProgresses, &progress);
  for (const auto& [id, task] : progress.Tasks().Elements())
    ProcessRemovedTask(task);
  WeakCallbacks().ClearListeners(progress.Tasks().InstantAddedEvent());
  WeakCallbacks().ClearListeners(progress.Tasks().InstantRemoveEvent());
  if (progress.TasksCache().Value() != nullptr)
    WeakCallbacks().ClearListeners(progress.TasksCacheValue().OnDataChanges());
  UpdateData();
}

void BM_CombinedTaskGroupEntry::ProcessAddedTask(const TaskPtr& task) {
  entryTasks->Add(task);
  BM_Task* raw = task.get();
  // The listener captures the raw pointer because a shared one, stored in the task's own event,
  // would keep the task alive through itself.
  task->IsAccepted().ChangeEvent().AddListener(
      WeakCallbacks(), [this, raw](CoreGame::IEventedProperty<BM_Task, bool>* accepted) {
        // The task that owns the flag, shared from the entry's list.
        const auto& tasks = entryTasks->Elements();
        auto it = std::find_if(tasks.begin(), tasks.end(),
                               [raw](const TaskPtr& held) { return held.get() == raw; });
        // The task has already left the entry; a late report must not put it back among the active
        // ones.
        if (it == tasks.end())
          return;
        if (accepted->Value()) {
          const auto& active = activeTasks->Elements();
          // The flag may be reported true while the task is already listed; it must not appear
          // twice.
          if (std::find(active.begin(), active.end(), *it) == active.end())
            activeTasks->Add(*it);
        } else {
          activeTasks->Remove(*it);
        }
      });
}

// Callers run UpdateData afterwards: until then the removed task may still be held as the best
// one.
void BM_CombinedTaskGroupEntry::ProcessRemovedTask(const TaskPtr& task) {
  entryTasks->Remove(task);
  activeTasks->Remove(task);
  WeakCallbacks().ClearListeners(task->IsAccepted().ChangeEvent());
}

// Computes from the lists instead of patching old values, so it may run after any event and any
// number of times. The first uncompleted task in list order wins: with A completed and B and C
// open, the best is B.
void BM_CombinedTaskGroupEntry::UpdateData() {
  TaskPtr best;
  for (const auto& task : entryTasks->Elements()) {
    if (!task->IsCompletedNow()) {
      best = task;
      break;
    }
  }
  bestAvailableTask->SetValue(best);
  // The completion listener follows the best task: it is taken off the previous one and put on the
  // new one, so a task that is no longer best does not trigger a recompute by completing.
  if (bestAvailableTask->IsChanged()) {
    if (const TaskPtr& previous = bestAvailableTask->PrevValue())
      WeakCallbacks().ClearListeners(previous->IsCompleted().ChangeEvent());
    if (best) {
      // Once per best task, however often the entry recomputes before a flush.
      WeakCallbacks().ClearListeners(best->IsCompleted().ChangeEvent());
      best->IsCompleted().ChangeEvent().AddListener(
          WeakCallbacks(),
          [this](CoreGame::IEventedProperty<BM_Task, bool>* completed) {
            // The loop above now skips this task, and the next open one takes its place.
            if (completed->Value())
              UpdateData();
          },
          false);
    }
  }

  // The largest single queue, not the sum: valid caches with a visitor queue and a maxcount of 3
  // and 5 give 5. It stays 0 when no valid template has a queue.
  uint32_t maxQueue = 0;
  for (BM_TasksProgress* progress : sourceTasksProgresses) {
    const BM_TasksTemplateCache& cache = progress->TasksCacheValue();
    if (cache.IsValidCache() && cache.StaticData()->has_visitorqueue())
      maxQueue = std::max(maxQueue, cache.StaticData()->maxcount());
  }
  maxVisitorsQueueCount->SetValue(static_cast<int32_t>(maxQueue));
  // cNoTime is the largest uint32_t, so no task, or a task without a finish time, compares later
  // than any real time.
  bestTaskDespawnTime->SetValue(best && best->IsHaveDuration() ? best->DynamicData().finishtime()
                                                               : cNoTime);
  // Set before the first-task time, which reads it back. That one is given only while the list is
  // empty; even a completed task still in it yields cNoTime.
  nextTaskNearestSpawnTime->SetValue(GetNearestSpawnTime());
  firstTaskNearestSpawnTime->SetValue(entryTasks->Count() == 0 ? nextTaskNearestSpawnTime->Value()
                                                               : cNoTime);
}

// Chooses the valid cache with the smallest LastChargeTime; on a tie the one tracked first wins,
// so 500, 300, 300 gives the second. Null when no cache is valid. The cache still belongs to its
// progress object.
BM_TasksTemplateCache* BM_CombinedTaskGroupEntry::GetNearestSpawnTemplate() const {
  BM_TasksTemplateCache* nearest = nullptr;
  for (BM_TasksProgress* progress : sourceTasksProgresses) {
    BM_TasksTemplateCache& cache = progress->TasksCacheValue();
    if (!cache.IsValidCache())
      continue;
    if (nearest == nullptr || cache.LastChargeTime() < nearest->LastChargeTime())
      nearest = &cache;
  }
  return nearest;
}

// Asks only the template chosen above; returns 0 when no tracked cache is valid.
uint32_t BM_CombinedTaskGroupEntry::GetNearestSpawnTime() const {
  const BM_TasksTemplateCache* nearest = GetNearestSpawnTemplate();
  return nearest != nullptr ? nearest->GetNearestSpawnTime() : 0;
}

}  // namespace GameModels::Base::Tasks
