/*
 * Picks the entry's accepted, uncompleted tasks by id and completes the empty sub-task of each,
 * counting those it acted on.
 */
#include "model/tasks/BM_PassiveRevenue.h"

#include <algorithm>
#include <string>

#include "core/logging/ILog.h"
#include "model/subtasks/BM_SubTask_Empty.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"

namespace GameModels::Base::Tasks {

uint32_t CollectPassiveRevenue(BM_CombinedTaskGroupEntry& entry,
                               std::span<const uint32_t> taskInvIds,
                               CoreGame::ILog& log) {
  uint32_t collected = 0;
  // A copy: a completion predicted at once may change the list.
  const auto tasks = entry.ActiveTasks().Elements();
  for (const auto& task : tasks) {
    // The loop runs over tasks, not ids, so an id listed twice counts once and an unknown id is
    // ignored.
    if (task == nullptr || task->IsCompletedNow() ||
        std::find(taskInvIds.begin(), taskInvIds.end(), task->TaskInvId()) == taskInvIds.end())
      continue;
    auto* empty = task->TryFindSubTask<BM_SubTask_Empty>(false);
    if (empty == nullptr) {
      log.Error("Revenue task " + std::to_string(task->TaskInvId()) +
                " has no empty sub-task; it is not collected.");
      continue;
    }
    // Counted without waiting for an answer: for ids 7 and 9, with 9 already completed, the result
    // is 1.
    empty->CompleteSubTask(0, false);
    ++collected;
  }
  return collected;
}

}  // namespace GameModels::Base::Tasks
