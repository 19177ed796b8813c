#pragma once
// BM_CharatersOrdersMediatorBase: what the two orders mediators share.
//
// - Init watches the "Idlers", "Visitors" and "SpecialVisitors" entries
//   ("Regular"), in that order, through their batched added and removed
//   events (the added event replays what the entries already announced); a
//   mediator files and clears those tasks in its own queues.
// - Per-character reservations pop first in, first out, unsorted, and are
//   never counted as used.
// - PopupTaskData sorts a queue (stable: entries that compare equal keep
//   their queue order, so a run repeats) and takes its head; a counted pop
//   marks the task used until its model object is destroyed.
// - AvailableToSpawn = max(0, min(queued, 7) + used - locked).
// - Registration keys come from a counter each mediator class keeps ("1"
//   first), never reset, so keys never repeat in a run.
// - Reset forgets the watched entries, every queue and reservation, the
//   used tasks and the spawn locks: what a model that is gone left behind.
// Main thread only.
#include <cstddef>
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

class BM_CharatersOrdersMediatorBase : public ISpawnResourceController {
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

  ~BM_CharatersOrdersMediatorBase() override;
  BM_CharatersOrdersMediatorBase(const BM_CharatersOrdersMediatorBase&) = delete;
  BM_CharatersOrdersMediatorBase& operator=(const BM_CharatersOrdersMediatorBase&) = delete;

  void Init();
  void Dispose();
  void Reset();

  std::string AddCharacterUniqueTask(const std::string& charInstanceId,
                                     TaskPtr task,
                                     AssignDelegate assignCallback);
  // No key (or an empty one) removes all of the character's reservations.
  void RemoveCharacterUniqueTask(const std::string& charInstanceId,
                                 const std::optional<std::string>& taskRegKey);

  // ---- ISpawnResourceController ----
  int32_t AvailableToSpawn() const override;
  void LockToSpawn(int32_t count) override { lockedForSpawnCount += count; }
  void SpentFromSpawned(int32_t count) override { lockedForSpawnCount -= count; }

  CoreGame::WeakCallbacksStorage& WeakCallbacks() { return weakCallbacks; }

  static TaskGroupType GetTaskGroupType(const std::string& taskGroupTypeId);

  // For tests and diagnostics.
  bool HasCharacterQueue(const std::string& charInstanceId) const {
    return uniqueCharactersEntriesQueue.count(charInstanceId) != 0;
  }
  int32_t TaskEntriesCount() const { return taskEntriesCount; }
  const std::vector<uint32_t>& UsedCommonTasks() const { return usedCommonTasks; }

 protected:
  BM_CharatersOrdersMediatorBase();

  // A watched entry announced the task.
  virtual void CreateCommonTaskEntry(TaskPtr task,
                                     int32_t priority,
                                     std::optional<std::string> entryUniqueId,
                                     AssignDelegate assignCallback) = 0;
  // A watched entry dropped the task.
  virtual void ClearCommonTaskEntry(const TaskPtr& task) = 0;
  // How many entries the mediator's own queues hold (reservations aside).
  virtual size_t QueuedCount() const = 0;
  // The next registration key from the mediator class's own counter.
  virtual std::string NextKey() = 0;
  // Empties the mediator's own queues.
  virtual void ClearQueues() = 0;

  // The head of the character's reservations, if it has any.
  std::optional<Popped> TryPopupReservedTask(const std::string& characterInstanceUid);
  Popped PopupTaskData(std::vector<TaskEntry>& entriesList,
                       SortingMethod sortingMethod,
                       bool updateAvailableCount);
  void UpdateTaskEntriesCount() { taskEntriesCount = static_cast<int32_t>(QueuedCount()); }
  int32_t LockedForSpawnCount() const { return lockedForSpawnCount; }

  static TaskGroupType GroupTypeOf(const TaskPtr& task);
  // Completed, or its first non-optional order is.
  static bool IsDone(const GameModels::Base::Tasks::BM_Task& task);
  static int Flag(bool value) { return value ? 1 : 0; }

  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> idlersTasksEntry;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> visitorsTasksEntry;
  CoreGame::WeakRef<GameModels::Base::Tasks::BM_CombinedTaskGroupEntry> specialVisitorsTasksEntry;

 private:
  void Watch(GameModels::Base::Tasks::BM_CombinedTaskGroupEntry& entry);

  CoreGame::WeakCallbacksStorage weakCallbacks;
  std::map<std::string, std::vector<TaskEntry>> uniqueCharactersEntriesQueue;
  int32_t taskEntriesCount = 0;
  std::vector<uint32_t> usedCommonTasks;
  int32_t lockedForSpawnCount = 0;
};
