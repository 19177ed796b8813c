/*
 * Carries tasks from three watched groups into a derived mediator's queues and hands them out one
 * at a time. Init subscribes to the groups; each added or removed batch goes through
 * CreateCommonTaskEntry or ClearCommonTaskEntry, then refreshes the cached queue size.
 * Reservations made for one character sit in a separate map and leave through
 * TryPopupReservedTask. Both kinds of pop end in PopupTaskData, which can also record the task as
 * used, and AvailableToSpawn computes its answer from the cached size, the used records and the
 * locks.
 */
#include "simulation/level/BM_CharatersOrdersMediatorBase.h"

#include <algorithm>

#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"

using GameModels::Base::Tasks::BM_CombinedTaskGroupEntry;
using GameModels::Base::Tasks::BM_Task;

BM_CharatersOrdersMediatorBase::BM_CharatersOrdersMediatorBase() = default;
BM_CharatersOrdersMediatorBase::~BM_CharatersOrdersMediatorBase() = default;

void BM_CharatersOrdersMediatorBase::Init() {
  auto& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
  idlersTasksEntry = &tasks.FindTasksEntry("Idlers", "Regular");
  visitorsTasksEntry = &tasks.FindTasksEntry("Visitors", "Regular");
  specialVisitorsTasksEntry = &tasks.FindTasksEntry("SpecialVisitors", "Regular");
  for (auto* entry :
       {idlersTasksEntry.Target(), visitorsTasksEntry.Target(), specialVisitorsTasksEntry.Target()})
    Watch(*entry);
}

void BM_CharatersOrdersMediatorBase::Watch(BM_CombinedTaskGroupEntry& entry) {
  using Collection = BM_CombinedTaskGroupEntry::TasksList::Collection;
  entry.EntryTasks().AddedEvent().AddListener(weakCallbacks, [this](const Collection& added) {
    // Watched tasks get priority 0, no key and no callback, so they leave by task through the
    // removed event, not by key.
    for (const TaskPtr& task : added)
      CreateCommonTaskEntry(task, 0, std::nullopt, std::nullopt);
    UpdateTaskEntriesCount();
  });
  entry.EntryTasks().RemoveEvent().AddListener(weakCallbacks, [this](const Collection& removed) {
    for (const TaskPtr& task : removed)
      ClearCommonTaskEntry(task);
    UpdateTaskEntriesCount();
  });
}

// Ends the listeners only; queues, used records and locks stay until Reset.
void BM_CharatersOrdersMediatorBase::Dispose() {
  weakCallbacks.Dispose();
}

// The listeners go first, including those waiting for used tasks to be destroyed. The count is
// refreshed last because it is read from the queues that ClearQueues has just emptied.
void BM_CharatersOrdersMediatorBase::Reset() {
  weakCallbacks.Clear();
  idlersTasksEntry = nullptr;
  visitorsTasksEntry = nullptr;
  specialVisitorsTasksEntry = nullptr;
  ClearQueues();
  uniqueCharactersEntriesQueue.clear();
  usedCommonTasks.clear();
  lockedForSpawnCount = 0;
  UpdateTaskEntriesCount();
}

BM_CharatersOrdersMediatorBase::TaskGroupType BM_CharatersOrdersMediatorBase::GetTaskGroupType(
    const std::string& taskGroupTypeId) {
  if (taskGroupTypeId == "Idlers")
    return TaskGroupType::Idlers;
  if (taskGroupTypeId == "Visitors")
    return TaskGroupType::Visitors;
  if (taskGroupTypeId == "SpecialVisitors")
    return TaskGroupType::Special;
  // Any other id, the empty one included, falls here; the match is exact and case-sensitive.
  return TaskGroupType::Specific;
}

BM_CharatersOrdersMediatorBase::TaskGroupType BM_CharatersOrdersMediatorBase::GroupTypeOf(
    const TaskPtr& task) {
  auto* entry = task ? task->ParentGroupEntry() : nullptr;
  auto* group = entry ? entry->ParentTaskGroup() : nullptr;
  return group ? GetTaskGroupType(group->TaskGroupId()) : TaskGroupType::Specific;
}

bool BM_CharatersOrdersMediatorBase::IsDone(const BM_Task& task) {
  if (task.IsCompletedNow())
    return true;
  // A finished order is enough even while the task itself is still open; a task without an order
  // is judged by its own state alone.
  auto* order = task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
  return order != nullptr && order->IsCompletedNow();
}

std::string BM_CharatersOrdersMediatorBase::AddCharacterUniqueTask(
    const std::string& charInstanceId,
    TaskPtr task,
    AssignDelegate assignCallback) {
  std::string key = NextKey();
  // Group and priority are fillers here: reservations pop without a sorting method, so neither
  // value is read.
  uniqueCharactersEntriesQueue[charInstanceId].push_back(
      TaskEntry{TaskGroupType::Special, std::move(task), 0, key, std::move(assignCallback)});
  return key;
}

void BM_CharatersOrdersMediatorBase::RemoveCharacterUniqueTask(
    const std::string& charInstanceId,
    const std::optional<std::string>& taskRegKey) {
  auto it = uniqueCharactersEntriesQueue.find(charInstanceId);
  if (it == uniqueCharactersEntriesQueue.end())
    return;
  if (!taskRegKey || taskRegKey->empty())
    it->second.clear();
  else
    std::erase_if(it->second, [&](const TaskEntry& e) { return e.EntryUniqueId == taskRegKey; });
  // An emptied queue leaves the map, so HasCharacterQueue answers true only while something is
  // reserved.
  if (it->second.empty())
    uniqueCharactersEntriesQueue.erase(it);
}

std::optional<BM_CharatersOrdersMediatorBase::Popped>
BM_CharatersOrdersMediatorBase::TryPopupReservedTask(const std::string& characterInstanceUid) {
  auto own = uniqueCharactersEntriesQueue.find(characterInstanceUid);
  if (own == uniqueCharactersEntriesQueue.end() || own->second.empty())
    return std::nullopt;
  Popped popped = PopupTaskData(own->second, nullptr, false);
  if (own->second.empty())
    uniqueCharactersEntriesQueue.erase(own);
  return popped;
}

// The list must not be empty, since its front is taken unchecked; TryPopupReservedTask tests this
// before calling.
BM_CharatersOrdersMediatorBase::Popped BM_CharatersOrdersMediatorBase::PopupTaskData(
    std::vector<TaskEntry>& entriesList,
    SortingMethod sortingMethod,
    bool updateAvailableCount) {
  if (sortingMethod != nullptr) {
    // A stable insertion sort: the order std::stable_sort gives, without its
    // scratch buffer (the list is a handful of entries).
    const auto before = [sortingMethod](const TaskEntry& a, const TaskEntry& b) {
      return sortingMethod(a, b) < 0;
    };
    // Entries before it are already sorted; upper_bound finds the slot after any equal ones and
    // rotate moves the entry there. With sort values 1, 3, 1 (lower first) the last 1 lands
    // between the others, behind its equal.
    for (auto it = entriesList.begin(); it != entriesList.end(); ++it)
      std::rotate(std::upper_bound(entriesList.begin(), it, *it, before), it, std::next(it));
  }
  TaskEntry taken = std::move(entriesList.front());
  entriesList.erase(entriesList.begin());
  if (updateAvailableCount && taken.Task) {
    // The listener captures the id, not the shared pointer, which would make the task hold itself
    // alive.
    const uint32_t id = taken.Task->GetGameCycleUniqueId();
    // One-shot: the task is gone, so its record would stay in the storage
    // for good.
    taken.Task->DestroyEvent().AddOnceListener(
        weakCallbacks, [this, id](CoreGame::UpdatableObject*) {
          // Erases one record per listener, so a task popped twice has two records and loses both
          // on destruction.
          const auto at = std::find(usedCommonTasks.begin(), usedCommonTasks.end(), id);
          if (at != usedCommonTasks.end())
            usedCommonTasks.erase(at);
        });
    usedCommonTasks.push_back(id);
    UpdateTaskEntriesCount();
  }
  return {std::move(taken.Task), std::move(taken.AssignCallback)};
}

// The cap applies to queued tasks only. Queued 9, used 2, locked 3 gives 7 + 2 - 3 = 6; queued 1,
// used 0, locked 4 gives -3, answered as 0.
int32_t BM_CharatersOrdersMediatorBase::AvailableToSpawn() const {
  const int32_t queued = std::min(taskEntriesCount, cMaxAvailableTasks);
  return std::max(0, queued + static_cast<int32_t>(usedCommonTasks.size()) - lockedForSpawnCount);
}
