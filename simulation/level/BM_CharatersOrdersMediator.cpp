/*
 * Sorts waiting tasks into one queue for those already begun and one list per group type, then
 * picks a task for a character in fixed stages. The stages are reservation, tasks used before, the
 * Specific group, the priority groups, and last a rotation over the group types. Custom orders are
 * stored by the same method as common tasks, so one that was already begun joins the used-before
 * queue. The comparators return a negative number when entry1 goes first.
 */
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

using GameModels::Base::Tasks::BM_CombinedTaskGroupEntry;
using GameModels::Base::Tasks::BM_Task;

BM_CharatersOrdersMediator::BM_CharatersOrdersMediator() = default;
BM_CharatersOrdersMediator::~BM_CharatersOrdersMediator() = default;

namespace {

// The first non-optional order of the task has a portion with progress.
bool HasServedPortion(const BM_Task& task) {
  auto* order = task.TryFindSubTask<GameModels::BM_SubTask_Order>(false);
  if (order == nullptr)
    return false;
  // Empty portion slots are skipped, and one portion with non-zero progress is enough.
  for (const auto& portion : order->OrderPortions().Elements())
    if (portion && portion->ProgressValueNow() != 0)
      return true;
  return false;
}

}  // namespace

// Any one sign is enough: an item being cooked, a completed task or a portion already served. The
// answer decides the queue only at the moment the task is added.
bool BM_CharatersOrdersMediator::WasUsedBefore(const BM_Task& task) {
  return task.HasAnyCookingItem() || task.IsCompletedNow() || HasServedPortion(task);
}

void BM_CharatersOrdersMediator::CreateCommonTaskEntry(TaskPtr task,
                                                       int32_t priority,
                                                       std::optional<std::string> entryUniqueId,
                                                       AssignDelegate assignCallback) {
  // Both values are read before the task is moved into the entry. A missing task counts as not
  // used before.
  const bool usedBefore = task && WasUsedBefore(*task);
  const TaskGroupType type = GroupTypeOf(task);
  // Indexing the map creates the list for a type seen for the first time; for a used task that
  // branch is not evaluated, so no empty list is made.
  std::vector<TaskEntry>& list =
      usedBefore ? alreadyUsedBeforeEntriesQueue : taskEntriesQueue[type];
  list.push_back(TaskEntry{type, std::move(task), priority, std::move(entryUniqueId),
                           std::move(assignCallback)});
}

// Both places are searched because the task may have progressed since it was queued, so
// WasUsedBefore could now give another answer than it did then. Using find avoids creating a list
// for an absent type.
void BM_CharatersOrdersMediator::ClearCommonTaskEntry(const TaskPtr& task) {
  const auto same = [&](const TaskEntry& e) { return e.Task == task; };
  std::erase_if(alreadyUsedBeforeEntriesQueue, same);
  const auto group = taskEntriesQueue.find(GroupTypeOf(task));
  if (group != taskEntriesQueue.end())
    std::erase_if(group->second, same);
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
  // This check protects the entries queued without a key: two empty optionals compare equal, so an
  // absent id would otherwise match and erase all of them.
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
  // Lists stay in the map after their last entry is gone, so each list is checked rather than the
  // map itself.
  return std::any_of(taskEntriesQueue.begin(), taskEntriesQueue.end(),
                     [](const auto& group) { return !group.second.empty(); });
}

// An absent list and an empty one both give null, so a caller that gets a pointer can pop from it
// at once.
std::vector<BM_CharatersOrdersMediator::TaskEntry>* BM_CharatersOrdersMediator::NonEmptyGroup(
    TaskGroupType type) {
  const auto it = taskEntriesQueue.find(type);
  return it != taskEntriesQueue.end() && !it->second.empty() ? &it->second : nullptr;
}

std::optional<BM_CharatersOrdersMediator::Popped>
BM_CharatersOrdersMediator::TryPopupTaskForCharacter(const std::string& characterInstanceUid) {
  if (auto reserved = TryPopupReservedTask(characterInstanceUid))
    return reserved;
  if (!alreadyUsedBeforeEntriesQueue.empty())
    return PopupTaskData(alreadyUsedBeforeEntriesQueue, &SortTaskEntries_UsedBefore, true);
  if (auto* specific = NonEmptyGroup(TaskGroupType::Specific))
    return PopupTaskData(*specific, &SortTaskEntries_PriorityAndTime, true);
  for (TaskGroupType type : priorityGroupTypes)
    if (auto* list = NonEmptyGroup(type))
      return PopupTaskData(*list, &SortTaskEntries_PriorityAndTime, true);
  const int32_t groups = static_cast<int32_t>(TaskGroupType::Count);
  int32_t current = static_cast<int32_t>(lastCommonGroup);
  // The search starts after the group served last, so one full group cannot hold back the others.
  // With four groups and the last one at 1, the order is 2, 3, 0, 1; the last group is tried again
  // at the end, in case it alone has tasks. The earlier stages return before this point and so do
  // not move the turn.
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

// Cooking decides first, then done, then served. With entry1 done and entry2 cooking, the result
// is 1 - 0 = 1 and entry2 goes first. Two entries that are both cooking, or equally done and both
// served, are ordered by priority and time.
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
  // Without a served portion on either side the entries tie, and priority and time are not
  // consulted.
  if (!served1 && !served2)
    return 0;
  if (served1 != served2)
    return Flag(served2) - Flag(served1);
  return SortTaskEntries_PriorityAndTime(entry1, entry2);
}

// At equal priority the task with more time left goes first: 5000 ms before 2000 ms. An entry
// without a task counts as 0 ms and so falls behind those with time remaining.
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

size_t BM_CharatersOrdersMediator::QueuedCount() const {
  size_t count = alreadyUsedBeforeEntriesQueue.size();
  for (const auto& [type, list] : taskEntriesQueue)
    count += list.size();
  return count;
}

const std::vector<BM_CharatersOrdersMediator::TaskEntry>& BM_CharatersOrdersMediator::GroupQueue(
    TaskGroupType type) const {
  // The method returns a reference, so an absent group needs an empty list that outlives the call;
  // the map cannot be indexed here because that could insert into it.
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
    // An entry whose target is gone is shown as 0.
    return std::to_string(target != nullptr ? target->EntryTasks().Count() : 0);
  };
  // MT is the smaller of the task entries and the seat places: 12 entries and 8 seats give 8. It
  // stays at the entry count when there is no models root or no environments, and the root is
  // checked before BaseRoot is used.
  int64_t maxTasks = TaskEntriesCount();
  if (auto* root = GameModels::GameModelsRoot::Instance(); root != nullptr) {
    if (const auto& environments = GameModels::GameModelsRoot::BaseRoot().Environments().Value())
      maxTasks = std::min<int64_t>(TaskEntriesCount(), environments->MaxSeatPlacesCount().Value());
  }
  return "*IN QUEUE: Idlers: " + queued(TaskGroupType::Idlers) +
         "  Visitors: " + queued(TaskGroupType::Visitors) +
         "  Special: " + queued(TaskGroupType::Special) +
         "  Specific: " + queued(TaskGroupType::Specific) +
         " *      #POOL: Idlers: " + pool(idlersTasksEntry) +
         "  Visitors: " + pool(visitorsTasksEntry) +
         "  Special: " + pool(specialVisitorsTasksEntry) +
         " #      A: " + std::to_string(AvailableToSpawn()) +
         " L: " + std::to_string(LockedForSpawnCount()) +
         " U: " + std::to_string(UsedCommonTasks().size()) + " MT: " + std::to_string(maxTasks);
}

void BM_CharatersOrdersMediator::LogDebugInfo() const {
  // The logger is fetched on the first call and kept. The queue summary is written at error level
  // although it reports state, not a failure.
  static const auto log = CoreGame::LogManager::GetLogger("BM_CharatersOrdersMediator");
  log->Error(DebugInfo());
}
