#include "simulation/level/BM_CharatersOrdersMediator.h"

#include <algorithm>

#include "core/logging/LogManager.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_Tasks.h"

using GameModels::Base::Tasks::BM_CombinedTaskGroupEntry;
using GameModels::Base::Tasks::BM_Task;

BM_CharatersOrdersMediator::BM_CharatersOrdersMediator() = default;
BM_CharatersOrdersMediator::~BM_CharatersOrdersMediator() = default;

void BM_CharatersOrdersMediator::Init() {
  auto& tasks = GameModels::GameModelsRoot::BaseRoot().Tasks();
  idlersTasksEntry = &tasks.FindTasksEntry("Idlers", "Regular");
  visitorsTasksEntry = &tasks.FindTasksEntry("Visitors", "Regular");
  specialVisitorsTasksEntry = &tasks.FindTasksEntry("SpecialVisitors", "Regular");
  for (auto* entry :
       {idlersTasksEntry.Target(), visitorsTasksEntry.Target(), specialVisitorsTasksEntry.Target()})
    Watch(*entry);
}

void BM_CharatersOrdersMediator::Watch(BM_CombinedTaskGroupEntry& entry) {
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

void BM_CharatersOrdersMediator::Dispose() {
  weakCallbacks.Dispose();
}

BM_CharatersOrdersMediator::TaskGroupType BM_CharatersOrdersMediator::GetTaskGroupType(
    const std::string& taskGroupTypeId) {
  if (taskGroupTypeId == "Idlers")
    return TaskGroupType::Idlers;
  if (taskGroupTypeId == "Visitors")
    return TaskGroupType::Visitors;
  if (taskGroupTypeId == "SpecialVisitors")
    return TaskGroupType::Special;
  return TaskGroupType::Specific;
}

BM_CharatersOrdersMediator::TaskGroupType BM_CharatersOrdersMediator::GroupTypeOf(
    const TaskPtr& task) {
  auto* entry = task ? task->ParentGroupEntry() : nullptr;
  auto* group = entry ? entry->ParentTaskGroup() : nullptr;
  return group ? GetTaskGroupType(group->TaskGroupId()) : TaskGroupType::Specific;
}

std::string BM_CharatersOrdersMediator::NextKey() {
  return std::to_string(++externalEntriesIdCounter);
}

namespace {

// The first non-optional order of the task has a portion with progress.
bool HasServedPortion(const BM_Task& task) {
  auto* order = task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
  if (order == nullptr)
    return false;
  for (const auto& portion : order->OrderPortions().Elements())
    if (portion && portion->ProgressValueNow() != 0)
      return true;
  return false;
}

bool IsDone(const BM_Task& task) {
  if (task.IsCompletedNow())
    return true;
  auto* order = task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
  return order != nullptr && order->IsCompletedNow();
}

int Flag(bool value) {
  return value ? 1 : 0;
}

}  // namespace

bool BM_CharatersOrdersMediator::WasUsedBefore(const BM_Task& task) {
  return task.HasAnyCookingItem() || task.IsCompletedNow() || HasServedPortion(task);
}

void BM_CharatersOrdersMediator::CreateCommonTaskEntry(TaskPtr task,
                                                       int32_t priority,
                                                       std::optional<std::string> entryUniqueId,
                                                       AssignDelegate assignCallback) {
  const bool usedBefore = task && WasUsedBefore(*task);
  std::vector<TaskEntry>& list =
      usedBefore ? alreadyUsedBeforeEntriesQueue : taskEntriesQueue[GroupTypeOf(task)];
  list.push_back(
      TaskEntry{std::move(task), priority, std::move(entryUniqueId), std::move(assignCallback)});
}

void BM_CharatersOrdersMediator::ClearCommonTaskEntry(const TaskPtr& task) {
  const auto same = [&](const TaskEntry& e) { return e.Task == task; };
  std::erase_if(alreadyUsedBeforeEntriesQueue, same);
  const auto group = taskEntriesQueue.find(GroupTypeOf(task));
  if (group != taskEntriesQueue.end())
    std::erase_if(group->second, same);
}

std::string BM_CharatersOrdersMediator::AddCharacterUniqueTask(const std::string& charInstanceId,
                                                               TaskPtr task,
                                                               AssignDelegate assignCallback) {
  std::string key = NextKey();
  uniqueCharactersEntriesQueue[charInstanceId].push_back(
      TaskEntry{std::move(task), 0, key, std::move(assignCallback)});
  return key;
}

void BM_CharatersOrdersMediator::RemoveCharacterUniqueTask(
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

std::string BM_CharatersOrdersMediator::AddExternalTask(TaskPtr task,
                                                        int32_t priority,
                                                        AssignDelegate assignCallback) {
  std::string key = NextKey();
  CreateCommonTaskEntry(std::move(task), priority, key, std::move(assignCallback));
  UpdateTaskEntriesCount();
  return key;
}

void BM_CharatersOrdersMediator::RemoveExternalTask(
    const std::optional<std::string>& entryUniqueId) {
  if (!entryUniqueId || entryUniqueId->empty())
    return;
  const auto keyed = [&](const TaskEntry& e) { return e.EntryUniqueId == entryUniqueId; };
  std::erase_if(alreadyUsedBeforeEntriesQueue, keyed);
  for (auto& [type, list] : taskEntriesQueue)
    std::erase_if(list, keyed);
  UpdateTaskEntriesCount();
}

bool BM_CharatersOrdersMediator::HasCommonAnyTask() const {
  if (!alreadyUsedBeforeEntriesQueue.empty())
    return true;
  return std::any_of(taskEntriesQueue.begin(), taskEntriesQueue.end(),
                     [](const auto& group) { return !group.second.empty(); });
}

std::vector<BM_CharatersOrdersMediator::TaskEntry>* BM_CharatersOrdersMediator::NonEmptyGroup(
    TaskGroupType type) {
  const auto it = taskEntriesQueue.find(type);
  return it != taskEntriesQueue.end() && !it->second.empty() ? &it->second : nullptr;
}

std::optional<BM_CharatersOrdersMediator::Popped>
BM_CharatersOrdersMediator::TryPopupTaskForCharacter(const std::string& characterInstanceUid) {
  auto own = uniqueCharactersEntriesQueue.find(characterInstanceUid);
  if (own != uniqueCharactersEntriesQueue.end() && !own->second.empty()) {
    Popped popped = PopupTaskData(own->second, nullptr, false);
    if (own->second.empty())
      uniqueCharactersEntriesQueue.erase(own);
    return popped;
  }
  if (!alreadyUsedBeforeEntriesQueue.empty())
    return PopupTaskData(alreadyUsedBeforeEntriesQueue, &SortTaskEntries_UsedBefore, true);
  if (auto* specific = NonEmptyGroup(TaskGroupType::Specific))
    return PopupTaskData(*specific, &SortTaskEntries_PriorityAndTime, true);
  for (TaskGroupType type : priorityGroupTypes)
    if (auto* list = NonEmptyGroup(type))
      return PopupTaskData(*list, &SortTaskEntries_PriorityAndTime, true);
  const int32_t groups = static_cast<int32_t>(TaskGroupType::Count);
  int32_t current = static_cast<int32_t>(lastCommonGroup);
  for (int32_t tried = 0; tried < groups; ++tried) {
    current = (current + 1) % groups;
    const auto type = static_cast<TaskGroupType>(current);
    if (auto* list = NonEmptyGroup(type)) {
      lastCommonGroup = type;
      return PopupTaskData(*list, &SortTaskEntries_PriorityAndTime, true);
    }
  }
  return std::nullopt;
}

BM_CharatersOrdersMediator::Popped BM_CharatersOrdersMediator::PopupTaskData(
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
      const auto at = std::find(usedCommonTasks.begin(), usedCommonTasks.end(), id);
      if (at != usedCommonTasks.end())
        usedCommonTasks.erase(at);
    });
    UpdateTaskEntriesCount();
  }
  return {std::move(taken.Task), std::move(taken.AssignCallback)};
}

int BM_CharatersOrdersMediator::SortTaskEntries_UsedBefore(const TaskEntry& entry1,
                                                           const TaskEntry& entry2) {
  const bool cooking1 = entry1.Task && entry1.Task->HasAnyCookingItem();
  const bool cooking2 = entry2.Task && entry2.Task->HasAnyCookingItem();
  if (cooking1 || cooking2) {
    if (cooking1 != cooking2)
      return Flag(cooking2) - Flag(cooking1);
    return SortTaskEntries_PriorityAndTime(entry1, entry2);
  }
  const bool done1 = entry1.Task && IsDone(*entry1.Task);
  const bool done2 = entry2.Task && IsDone(*entry2.Task);
  if (done1 != done2)
    return Flag(done2) - Flag(done1);
  const bool served1 = entry1.Task && HasServedPortion(*entry1.Task);
  const bool served2 = entry2.Task && HasServedPortion(*entry2.Task);
  if (!served1 && !served2)
    return 0;
  if (served1 != served2)
    return Flag(served2) - Flag(served1);
  return SortTaskEntries_PriorityAndTime(entry1, entry2);
}

int BM_CharatersOrdersMediator::SortTaskEntries_PriorityAndTime(const TaskEntry& entry1,
                                                                const TaskEntry& entry2) {
  if (entry1.Priority != entry2.Priority)
    return entry1.Priority > entry2.Priority ? -1 : 1;
  const uint32_t left1 = entry1.Task ? entry1.Task->CompleteTime().RemainingTimeMilliseconds() : 0;
  const uint32_t left2 = entry2.Task ? entry2.Task->CompleteTime().RemainingTimeMilliseconds() : 0;
  if (left1 != left2)
    return left1 > left2 ? -1 : 1;
  return 0;
}

void BM_CharatersOrdersMediator::UpdateTaskEntriesCount() {
  size_t count = alreadyUsedBeforeEntriesQueue.size();
  for (const auto& [type, list] : taskEntriesQueue)
    count += list.size();
  taskEntriesCount = static_cast<int32_t>(count);
}

int32_t BM_CharatersOrdersMediator::AvailableToSpawn() const {
  const int32_t queued = std::min(taskEntriesCount, cMaxAvailableTasks);
  return std::max(0, queued + static_cast<int32_t>(usedCommonTasks.size()) - lockedForSpawnCount);
}

const std::vector<BM_CharatersOrdersMediator::TaskEntry>& BM_CharatersOrdersMediator::GroupQueue(
    TaskGroupType type) const {
  static const std::vector<TaskEntry> none;
  const auto it = taskEntriesQueue.find(type);
  return it == taskEntriesQueue.end() ? none : it->second;
}

std::string BM_CharatersOrdersMediator::DebugInfo() const {
  const auto queued = [this](TaskGroupType type) {
    return std::to_string(GroupQueue(type).size());
  };
  const auto pool = [](const CoreGame::WeakRef<BM_CombinedTaskGroupEntry>& entry) {
    BM_CombinedTaskGroupEntry* target = entry.Target();
    return std::to_string(target != nullptr ? target->EntryTasks().Count() : 0);
  };
  int64_t maxTasks = taskEntriesCount;
  if (auto* root = GameModels::GameModelsRoot::Instance(); root != nullptr) {
    if (const auto& environments = GameModels::GameModelsRoot::BaseRoot().Environments().Value())
      maxTasks = std::min<int64_t>(taskEntriesCount, environments->MaxSeatPlacesCount().Value());
  }
  return "*IN QUEUE: Idlers: " + queued(TaskGroupType::Idlers) +
         "  Visitors: " + queued(TaskGroupType::Visitors) +
         "  Special: " + queued(TaskGroupType::Special) +
         "  Specific: " + queued(TaskGroupType::Specific) +
         " *      #POOL: Idlers: " + pool(idlersTasksEntry) +
         "  Visitors: " + pool(visitorsTasksEntry) +
         "  Special: " + pool(specialVisitorsTasksEntry) +
         " #      A: " + std::to_string(AvailableToSpawn()) +
         " L: " + std::to_string(lockedForSpawnCount) +
         " U: " + std::to_string(usedCommonTasks.size()) + " MT: " + std::to_string(maxTasks);
}

void BM_CharatersOrdersMediator::LogDebugInfo() const {
  static const auto log = CoreGame::LogManager::GetLogger("BM_CharatersOrdersMediator");
  log->Error(DebugInfo());
}
