#pragma once
// BM_CharatersEnergyOrdersMediator: queues the visitor tasks of the
// "Idlers", "Visitors" and "SpecialVisitors" entries ("Regular") for the
// restaurant's customers, with first-priority custom orders ahead of them
// and per-character reservations ahead of everything.
//
// - The watched entries fill the common queue; custom orders go to the
//   specific queue.
// - A pop from the common or the specific queue sorts it first (accepted,
//   then done, then priority, then start time) and counts the task as used.
// Watching, reservations, the used count, the spawn limit and keys are the
// base's (BM_CharatersOrdersMediatorBase). Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/level/BM_CharatersOrdersMediatorBase.h"

class BM_CharatersEnergyOrdersMediator final : public BM_CharatersOrdersMediatorBase {
 public:
  BM_CharatersEnergyOrdersMediator();
  ~BM_CharatersEnergyOrdersMediator() override;

  std::string AddExternalTask(TaskPtr task, int32_t priority, AssignDelegate assignCallback);
  void RemoveExternalTask(const std::optional<std::string>& entryUniqueId);
  bool HasCommonAnyTask() const;
  std::optional<Popped> TryPopupTaskForCharacter(const std::string& characterInstanceUid);

  static int SortTaskEntries_Accepted(const TaskEntry& entry1, const TaskEntry& entry2);
  static int SortTaskEntries_PriorityAndTime(const TaskEntry& entry1, const TaskEntry& entry2);

  // For tests and diagnostics.
  const std::vector<TaskEntry>& CommonQueue() const { return tasksEntriesQueue; }
  const std::vector<TaskEntry>& SpecificQueue() const { return specificTasksEntriesQueue; }

 private:
  void CreateCommonTaskEntry(TaskPtr task,
                             int32_t priority,
                             std::optional<std::string> entryUniqueId,
                             AssignDelegate assignCallback) override;
  void ClearCommonTaskEntry(const TaskPtr& task) override;
  size_t QueuedCount() const override {
    return tasksEntriesQueue.size() + specificTasksEntriesQueue.size();
  }
  std::string NextKey() override { return std::to_string(++externalEntriesIdCounter); }
  void ClearQueues() override {
    specificTasksEntriesQueue.clear();
    tasksEntriesQueue.clear();
  }

  static inline uint32_t externalEntriesIdCounter = 0;
  std::vector<TaskEntry> specificTasksEntriesQueue;
  std::vector<TaskEntry> tasksEntriesQueue;
};
