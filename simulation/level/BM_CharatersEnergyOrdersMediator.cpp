/*
 * Keeps two flat queues, one for common tasks and one for custom orders, and gives a character one
 * task per request. A reservation is tried first, then the custom orders, and the common queue
 * only when no custom order waits. The comparators return a negative number when entry1 goes
 * first, a positive one when entry2 does, and 0 for a tie.
 */
#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"

#include <algorithm>

#include "pdata/tasks_progress.pb.h"

#include "model/tasks/BM_Task.h"

BM_CharatersEnergyOrdersMediator::BM_CharatersEnergyOrdersMediator() = default;
BM_CharatersEnergyOrdersMediator::~BM_CharatersEnergyOrdersMediator() = default;

void BM_CharatersEnergyOrdersMediator::CreateCommonTaskEntry(
    TaskPtr task,
    int32_t priority,
    std::optional<std::string> entryUniqueId,
    AssignDelegate assignCallback) {
  // The type is read before the task pointer is moved into the entry.
  TaskGroupType type = GroupTypeOf(task);
  tasksEntriesQueue.push_back(TaskEntry{type, std::move(task), priority, std::move(entryUniqueId),
                                        std::move(assignCallback)});
}

void BM_CharatersEnergyOrdersMediator::ClearCommonTaskEntry(const TaskPtr& task) {
  std::erase_if(tasksEntriesQueue, [&](const TaskEntry& e) { return e.Task == task; });
}

std::string BM_CharatersEnergyOrdersMediator::AddExternalTask(TaskPtr task,
                                                              int32_t priority,
                                                              AssignDelegate assignCallback) {
  std::string key = NextKey();
  TaskGroupType type = GroupTypeOf(task);
  specificTasksEntriesQueue.push_back(
      TaskEntry{type, std::move(task), priority, key, std::move(assignCallback)});
  // The count is refreshed once the queue has changed; RemoveExternalTask keeps the same order.
  // The returned key is what that method needs to find the entry again.
  UpdateTaskEntriesCount();
  return key;
}

void BM_CharatersEnergyOrdersMediator::RemoveExternalTask(
    const std::optional<std::string>& entryUniqueId) {
  if (!entryUniqueId || entryUniqueId->empty())
    return;
  std::erase_if(specificTasksEntriesQueue,
                [&](const TaskEntry& e) { return e.EntryUniqueId == entryUniqueId; });
  UpdateTaskEntriesCount();
}

bool BM_CharatersEnergyOrdersMediator::HasCommonAnyTask() const {
  return !specificTasksEntriesQueue.empty() || !tasksEntriesQueue.empty();
}

std::optional<BM_CharatersEnergyOrdersMediator::Popped>
BM_CharatersEnergyOrdersMediator::TryPopupTaskForCharacter(
    const std::string& characterInstanceUid) {
  if (auto reserved = TryPopupReservedTask(characterInstanceUid))
    return reserved;
  std::vector<TaskEntry>* queue = nullptr;
  if (!specificTasksEntriesQueue.empty())
    queue = &specificTasksEntriesQueue;
  else if (!tasksEntriesQueue.empty())
    queue = &tasksEntriesQueue;
  if (queue == nullptr)
    return std::nullopt;
  return PopupTaskData(*queue, &SortTaskEntries_Accepted, true);
}

int BM_CharatersEnergyOrdersMediator::SortTaskEntries_Accepted(const TaskEntry& entry1,
                                                               const TaskEntry& entry2) {
  const bool accepted1 = entry1.Task && entry1.Task->IsAcceptedNow();
  const bool accepted2 = entry2.Task && entry2.Task->IsAcceptedNow();
  int result = 0;
  // Being done matters only when neither task is accepted. If just entry2 is accepted the result
  // is 1 - 0 = 1, so entry2 goes first; if both are, the tie passes to priority and start time.
  if (accepted1 || accepted2) {
    result = Flag(accepted2) - Flag(accepted1);
  } else {
    const bool done1 = entry1.Task && IsDone(*entry1.Task);
    const bool done2 = entry2.Task && IsDone(*entry2.Task);
    result = Flag(done2) - Flag(done1);
  }
  if (result == 0)
    result = SortTaskEntries_PriorityAndTime(entry1, entry2);
  return result;
}

// Priority 5 goes before 3, and at equal priority a start time of 100 goes before 200. An entry
// without a task counts as started at 0, which puts it ahead of later starts.
int BM_CharatersEnergyOrdersMediator::SortTaskEntries_PriorityAndTime(const TaskEntry& entry1,
                                                                      const TaskEntry& entry2) {
  if (entry1.Priority != entry2.Priority)
    return entry1.Priority > entry2.Priority ? -1 : 1;
  const uint32_t start1 = entry1.Task ? entry1.Task->DynamicData().starttime() : 0;
  const uint32_t start2 = entry2.Task ? entry2.Task->DynamicData().starttime() : 0;
  if (start1 != start2)
    return start1 < start2 ? -1 : 1;
  return 0;
}
