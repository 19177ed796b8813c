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
// used until its model object is destroyed. Watching, reservations, the
// used count, the spawn limit and keys are the base's
// (BM_CharatersOrdersMediatorBase). Nothing in the level creates it. Main
// thread only.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "simulation/level/BM_CharatersOrdersMediatorBase.h"

class BM_CharatersOrdersMediator final : public BM_CharatersOrdersMediatorBase {
 public:
  BM_CharatersOrdersMediator();
  ~BM_CharatersOrdersMediator() override;

  std::string AddExternalTask(TaskPtr task, int32_t priority, AssignDelegate assignCallback);
  void RemoveExternalTask(const std::optional<std::string>& entryUniqueId);
  bool HasCommonAnyTask() const;
  std::optional<Popped> TryPopupTaskForCharacter(const std::string& characterInstanceUid);

  // One error-level line of queue, pool and spawn counts.
  void LogDebugInfo() const;
  std::string DebugInfo() const;

  static int SortTaskEntries_UsedBefore(const TaskEntry& entry1, const TaskEntry& entry2);
  static int SortTaskEntries_PriorityAndTime(const TaskEntry& entry1, const TaskEntry& entry2);

  // For tests and diagnostics.
  const std::vector<TaskEntry>& UsedBeforeQueue() const { return alreadyUsedBeforeEntriesQueue; }
  // The list of a group; empty when none was made yet.
  const std::vector<TaskEntry>& GroupQueue(TaskGroupType type) const;
  TaskGroupType LastCommonGroup() const { return lastCommonGroup; }

 private:
  void CreateCommonTaskEntry(TaskPtr task,
                             int32_t priority,
                             std::optional<std::string> entryUniqueId,
                             AssignDelegate assignCallback) override;
  void ClearCommonTaskEntry(const TaskPtr& task) override;
  size_t QueuedCount() const override;
  std::string NextKey() override { return std::to_string(++externalEntriesIdCounter); }
  void ClearQueues() override {
    alreadyUsedBeforeEntriesQueue.clear();
    taskEntriesQueue.clear();
  }
  std::vector<TaskEntry>* NonEmptyGroup(TaskGroupType type);
  static bool WasUsedBefore(const GameModels::Base::Tasks::BM_Task& task);

  static inline uint32_t externalEntriesIdCounter = 0;
  std::vector<TaskEntry> alreadyUsedBeforeEntriesQueue;
  std::map<TaskGroupType, std::vector<TaskEntry>> taskEntriesQueue;
  std::vector<TaskGroupType> priorityGroupTypes;
  TaskGroupType lastCommonGroup = TaskGroupType::Idlers;
};
