#include "simulation/level/BM_CharatersEnergyOrdersMediator.h"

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

BM_CharatersEnergyOrdersMediator::BM_CharatersEnergyOrdersMediator() = default;
BM_CharatersEnergyOrdersMediator::~BM_CharatersEnergyOrdersMediator() = default;

void BM_CharatersEnergyOrdersMediator::Init() {
  auto& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
  idlersTasksEntry = &tasks.FindTasksEntry("Idlers", "Regular");
  visitorsTasksEntry = &tasks.FindTasksEntry("Visitors", "Regular");
  specialVisitorsTasksEntry = &tasks.FindTasksEntry("SpecialVisitors", "Regular");
  for (auto* entry :
       {idlersTasksEntry.Target(), visitorsTasksEntry.Target(), specialVisitorsTasksEntry.Target()})
    Watch(*entry);
}

void BM_CharatersEnergyOrdersMediator::Watch(BM_CombinedTaskGroupEntry& entry) {
  using Collection = BM_CombinedTaskGroupEntry::TasksList::Collection;
  entry.EntryTasks().AddedEvent().AddListener(weakCallbacks, [this](const Collection& added) {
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

void BM_CharatersEnergyOrdersMediator::Dispose() {
  weakCallbacks.Dispose();
}

BM_CharatersEnergyOrdersMediator::TaskGroupType BM_CharatersEnergyOrdersMediator::GetTaskGroupType(
    const std::string& taskGroupTypeId) {
  if (taskGroupTypeId == "Idlers")
    return TaskGroupType::Idlers;
  if (taskGroupTypeId == "Visitors")
    return TaskGroupType::Visitors;
  if (taskGroupTypeId == "SpecialVisitors")
    return TaskGroupType::Special;
  return TaskGroupType::Specific;
}

BM_CharatersEnergyOrdersMediator::TaskGroupType BM_CharatersEnergyOrdersMediator::GroupTypeOf(
    const TaskPtr& task) {
  auto* entry = task ? task->ParentGroupEntry() : nullptr;
  auto* group = entry ? entry->ParentTaskGroup() : nullptr;
  return group ? GetTaskGroupType(group->TaskGroupId()) : TaskGroupType::Specific;
}

std::string BM_CharatersEnergyOrdersMediator::NextKey() {
  return std::to_string(++externalEntriesIdCounter);
}

void BM_CharatersEnergyOrdersMediator::CreateCommonTaskEntry(
    TaskPtr task,
    int32_t priority,
    std::optional<std::string> entryUniqueId,
    AssignDelegate assignCallback) {
  TaskGroupType type = GroupTypeOf(task);
  tasksEntriesQueue.push_back(TaskEntry{type, std::move(task), priority, std::move(entryUniqueId),
                                        std::move(assignCallback)});
}

void BM_CharatersEnergyOrdersMediator::ClearCommonTaskEntry(const TaskPtr& task) {
  std::erase_if(tasksEntriesQueue, [&](const TaskEntry& e) { return e.Task == task; });
}

std::string BM_CharatersEnergyOrdersMediator::AddCharacterUniqueTask(
    const std::string& charInstanceId,
    TaskPtr task,
    AssignDelegate assignCallback) {
  std::string key = NextKey();
  uniqueCharactersEntriesQueue[charInstanceId].push_back(
      TaskEntry{TaskGroupType::Special, std::move(task), 0, key, std::move(assignCallback)});
  return key;
}

void BM_CharatersEnergyOrdersMediator::RemoveCharacterUniqueTask(
    const std::string& charInstanceId,
    const std::optional<std::string>& taskRegKey) {
  auto it = uniqueCharactersEntriesQueue.find(charInstanceId);
  if (it == uniqueCharactersEntriesQueue.end())
    return;
  if (!taskRegKey || taskRegKey->empty())
    it->second.clear();
  else
    std::erase_if(it->second, [&](const TaskEntry& e) { return e.EntryUniqueId == taskRegKey; });
  if (it->second.empty())
    uniqueCharactersEntriesQueue.erase(it);
}

std::string BM_CharatersEnergyOrdersMediator::AddExternalTask(TaskPtr task,
                                                              int32_t priority,
                                                              AssignDelegate assignCallback) {
  std::string key = NextKey();
  TaskGroupType type = GroupTypeOf(task);
  specificTasksEntriesQueue.push_back(
      TaskEntry{type, std::move(task), priority, key, std::move(assignCallback)});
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
  auto it = uniqueCharactersEntriesQueue.find(characterInstanceUid);
  if (it != uniqueCharactersEntriesQueue.end() && !it->second.empty()) {
    Popped popped = PopupTaskData(it->second, nullptr, false);
    if (it->second.empty())
      uniqueCharactersEntriesQueue.erase(it);
    return popped;
  }
  std::vector<TaskEntry>* queue = nullptr;
  if (!specificTasksEntriesQueue.empty())
    queue = &specificTasksEntriesQueue;
  else if (!tasksEntriesQueue.empty())
    queue = &tasksEntriesQueue;
  if (queue == nullptr)
    return std::nullopt;
  return PopupTaskData(*queue, &SortTaskEntries_Accepted, true);
}

BM_CharatersEnergyOrdersMediator::Popped BM_CharatersEnergyOrdersMediator::PopupTaskData(
    std::vector<TaskEntry>& entriesList,
    SortingMethod sortingMethod,
    bool updateAvailableCount) {
  if (sortingMethod != nullptr)
    std::stable_sort(entriesList.begin(), entriesList.end(),
                     [sortingMethod](const TaskEntry& a, const TaskEntry& b) {
                       return sortingMethod(a, b) < 0;
                     });
  TaskEntry taken = std::move(entriesList.front());
  entriesList.erase(entriesList.begin());
  if (updateAvailableCount && taken.Task) {
    const uint32_t id = taken.Task->GetGameCycleUniqueId();
    usedCommonTasks.push_back(id);
    taken.Task->DestroyEvent().AddListener(weakCallbacks, [this, id](CoreGame::UpdatableObject*) {
      auto at = std::find(usedCommonTasks.begin(), usedCommonTasks.end(), id);
      if (at != usedCommonTasks.end())
        usedCommonTasks.erase(at);
    });
    UpdateTaskEntriesCount();
  }
  return {std::move(taken.Task), std::move(taken.AssignCallback)};
}

namespace {

int Flag(bool value) {
  return value ? 1 : 0;
}

bool IsDone(const GameModels::Base::Tasks::BM_Task& task) {
  if (task.IsCompletedNow())
    return true;
  auto* order = task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
  return order != nullptr && order->IsCompletedNow();
}

}  // namespace

int BM_CharatersEnergyOrdersMediator::SortTaskEntries_Accepted(const TaskEntry& entry1,
                                                               const TaskEntry& entry2) {
  const bool accepted1 = entry1.Task && entry1.Task->IsAcceptedNow();
  const bool accepted2 = entry2.Task && entry2.Task->IsAcceptedNow();
  int result = 0;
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

void BM_CharatersEnergyOrdersMediator::UpdateTaskEntriesCount() {
  taskEntriesCount =
      static_cast<int32_t>(tasksEntriesQueue.size() + specificTasksEntriesQueue.size());
}

int32_t BM_CharatersEnergyOrdersMediator::AvailableToSpawn() const {
  const int32_t queued = std::min(taskEntriesCount, cMaxAvailableTasks);
  return std::max(0, queued + static_cast<int32_t>(usedCommonTasks.size()) - lockedForSpawnCount);
}
