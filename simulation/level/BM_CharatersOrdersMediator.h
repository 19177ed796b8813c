#pragma once
// BM_CharatersOrdersMediator: an orders mediator beside the energy one, with
// more queues. It queues the visitor tasks of the "Idlers", "Visitors" and
// "SpecialVisitors" entries ("Regular") for customers, and pops, in order:
//   1. the character's own reservations, first in first out;
//   2. tasks already being served (a dish in cooking, completed, or a
//      portion of the first order with progress), sorted by
//      SortTaskEntries_UsedBefore;
//   3. first-priority custom orders of other groups (the Specific list);
//   4. the groups of priorityGroupTypes (kept empty);
//   5. the three groups in turn, starting after the one used last
//      (Special, Visitors, Idlers, cyclic).
// Steps 3 to 5 sort by priority, then by the remaining time to the task's
// end (more first). Sorts are stable: entries that compare equal keep their
// queue order, so a run repeats. Every pop after step 1 counts the task as
// used until its model object is destroyed; spawn reservations and keys
// work as in the energy mediator (a key counter of this class, "1" first).
// Nothing in the level creates it. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakRef.h"
#include "simulation/level/ISpawnResourceController.h"

namespace GameModels::Base::Tasks {
class BM_Task;
class BM_CombinedTaskGroupEntry;
}  // namespace GameModels::Base::Tasks

class IV_Character;

class BM_CharatersOrdersMediator final : public ISpawnResourceController {
 public:
  enum class TaskGroupType : int32_t {
    Specific = -1,
    Special = 0,
    Visitors = 1,
    Idlers = 2,
    Count = 3
  };

  using TaskPtr = std::shared_ptr<GameModels::Base::Tasks::BM_Task>;
  using AssignDelegate = std::optional<CoreGame::WeakDelegate<IV_Character*>>;

  struct TaskEntry {
    TaskPtr Task;
    int32_t Priority = 0;
    std::optional<std::string> EntryUniqueId;
    AssignDelegate AssignCallback;
  };
  using Popped = std::pair<TaskPtr, AssignDelegate>;
  // Negative puts the first entry first.
  using SortingMethod = int (*)(const TaskEntry&, const TaskEntry&);

  static constexpr int32_t cMaxAvailableTasks = 7;

  BM_CharatersOrdersMediator();
  ~BM_CharatersOrdersMediator() override;
  BM_CharatersOrdersMediator(const BM_CharatersOrdersMediator&) = delete;
  BM_CharatersOrdersMediator& operator=(const BM_CharatersOrdersMediator&) = delete;

  void Init();
  void Dispose();

  std::string AddCharacterUniqueTask(const std::string& charInstanceId,
                                     TaskPtr task,
                                     AssignDelegate assignCallback);
  void RemoveCharacterUniqueTask(const std::string& charInstanceId,
                                 const std::optional<std::string>& taskRegKey);
  std::string AddExternalTask(TaskPtr task, int32_t priority, AssignDelegate assignCallback);
  void RemoveExternalTask(const std::optional<std::string>& entryUniqueId);
  bool HasCommonAnyTask() const;
  std::optional<Popped> TryPopupTaskForCharacter(const std::string& characterInstanceUid);

  // ---- ISpawnResourceController ----
  int32_t AvailableToSpawn() const override;
  void LockToSpawn(int32_t count) override { lockedForSpawnCount += count; }
  void SpentFromSpawned(int32_t count) override { lockedForSpawnCount -= count; }

  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }
  // One error-level line of queue, pool and spawn counts.
  void LogDebugInfo() const;
  std::string DebugInfo() const;

  static TaskGroupType GetTaskGroupType(const std::string& taskGroupTypeId);
  static int SortTaskEntries_UsedBefore(const TaskEntry& entry1, const TaskEntry& entry2);
  static int SortTaskEntries_PriorityAndTime(const TaskEntry& entry1, const TaskEntry& entry2);

  // For tests and diagnostics.
  const std::vector<TaskEntry>& UsedBeforeQueue() const { return alreadyUsedBeforeEntriesQueue; }
  // The list of a group; empty when none was made yet.
  const std::vector<TaskEntry>& GroupQueue(TaskGroupType type) const;
  TaskGroupType LastCommonGroup() const { return lastCommonGroup; }
  int32_t TaskEntriesCount() const { return taskEntriesCount; }
  const std::vector<uint32_t>& UsedCommonTasks() const { return usedCommonTasks; }
  bool HasCharacterQueue(const std::string& charInstanceId) const {
    return uniqueCharactersEntriesQueue.count(charInstanceId) != 0;
  }

 private:
  void CreateCommonTaskEntry(TaskPtr task,
                             int32_t priority,
                             std::optional<std::string> entryUniqueId,
                             AssignDelegate assignCallback);
  void ClearCommonTaskEntry(const TaskPtr& task);
  Popped PopupTaskData(std::vector<TaskEntry>& entriesList,
                       SortingMethod sortingMethod,
                       bool updateAvailableCount);
  void UpdateTaskEntriesCount();
  void Watch(GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& entry);
  std::vector<TaskEntry>* NonEmptyGroup(TaskGroupType type);
  static TaskGroupType GroupTypeOf(const TaskPtr& task);
  static bool WasUsedBefore(const GameModels::Base::Tasks::BM_Task& task);
  static std::string NextKey();

  CoreGame::WeakCallbacksStorage weakCallbacks;
  std::map<std::string, std::vector<TaskEntry>> uniqueCharactersEntriesQueue;
  static inline uint32_t externalEntriesIdCounter = 0;
  std::vector<TaskEntry> alreadyUsedBeforeEntriesQueue;
  std::map<TaskGroupType, std::vector<TaskEntry>> taskEntriesQueue;
  std::vector<TaskGroupType> priorityGroupTypes;
  TaskGroupType lastCommonGroup = TaskGroupType::Idlers;
  int32_t taskEntriesCount = 0;
  std::vector<uint32_t> usedCommonTasks;
  int32_t lockedForSpawnCount = 0;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> idlersTasksEntry;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> visitorsTasksEntry;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> specialVisitorsTasksEntry;
};
