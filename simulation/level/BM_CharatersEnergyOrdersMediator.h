#pragma once
// BM_CharatersEnergyOrdersMediator: queues the visitor tasks of the
// "Idlers", "Visitors" and "SpecialVisitors" entries ("Regular") for the
// restaurant's customers, with first-priority custom orders ahead of them
// and per-character reservations ahead of everything.
//
// - Init subscribes to the three entries' batched added and removed events
//   (the added event replays what the entries already announced).
// - A pop from the common or the specific queue sorts it first (accepted,
//   then done, then priority, then start time). The sort is stable, so
//   entries that compare equal keep their queue order and a run repeats.
// - A popped common or specific task counts as used until its model object
//   is destroyed; AvailableToSpawn = max(0, min(queued, 7) + used - locked).
// - Registration keys come from one class-wide counter ("1" first), never
//   reset, so keys never repeat in a run.
// Main thread only.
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

class BM_CharatersEnergyOrdersMediator final : public ISpawnResourceController {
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
    TaskGroupType GroupType = TaskGroupType::Specific;
    TaskPtr Task;
    int32_t Priority = 0;
    std::optional<std::string> EntryUniqueId;
    AssignDelegate AssignCallback;
  };
  using Popped = std::pair<TaskPtr, AssignDelegate>;
  // Negative puts the first entry first.
  using SortingMethod = int (*)(const TaskEntry&, const TaskEntry&);

  static constexpr int32_t cMaxAvailableTasks = 7;

  BM_CharatersEnergyOrdersMediator();
  ~BM_CharatersEnergyOrdersMediator() override;
  BM_CharatersEnergyOrdersMediator(const BM_CharatersEnergyOrdersMediator&) = delete;
  BM_CharatersEnergyOrdersMediator& operator=(const BM_CharatersEnergyOrdersMediator&) = delete;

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

  static TaskGroupType GetTaskGroupType(const std::string& taskGroupTypeId);
  static int SortTaskEntries_Accepted(const TaskEntry& entry1, const TaskEntry& entry2);
  static int SortTaskEntries_PriorityAndTime(const TaskEntry& entry1, const TaskEntry& entry2);

  // For tests and diagnostics.
  const std::vector<TaskEntry>& CommonQueue() const { return tasksEntriesQueue; }
  const std::vector<TaskEntry>& SpecificQueue() const { return specificTasksEntriesQueue; }
  bool HasCharacterQueue(const std::string& charInstanceId) const {
    return uniqueCharactersEntriesQueue.count(charInstanceId) != 0;
  }
  int32_t TaskEntriesCount() const { return taskEntriesCount; }
  const std::vector<uint32_t>& UsedCommonTasks() const { return usedCommonTasks; }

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
  static TaskGroupType GroupTypeOf(const TaskPtr& task);
  static std::string NextKey();

  CoreGame::WeakCallbacksStorage weakCallbacks;
  std::map<std::string, std::vector<TaskEntry>> uniqueCharactersEntriesQueue;
  static inline uint32_t externalEntriesIdCounter = 0;
  std::vector<TaskEntry> specificTasksEntriesQueue;
  std::vector<TaskEntry> tasksEntriesQueue;
  int32_t taskEntriesCount = 0;
  std::vector<uint32_t> usedCommonTasks;
  int32_t lockedForSpawnCount = 0;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> idlersTasksEntry;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> visitorsTasksEntry;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> specialVisitorsTasksEntry;
};
