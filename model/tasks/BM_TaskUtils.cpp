/*
 * Classifies tasks by comparing the ids of their parent group and entry with fixed strings, and
 * looks through subtasks for special orders and for portions that block a visitor's order.
 */
#include "model/tasks/BM_TaskUtils.h"

#include <string_view>

#include "model/subtasks/BM_SubTask_Order.h"
#include "model/subtasks/BM_SubTask_OrderPortion.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"

namespace GameModels::Base::Tasks {

namespace {

// A task with no parent entry, or whose entry has no group, matches nothing. An empty entryId
// accepts whatever entry the task has: "Narrative" with "" needs just the group to match, while
// "Visitors" with "Regular" needs both ids.
bool Is(const BM_Task& task, std::string_view groupId, std::string_view entryId) {
  const BM_TaskGroupEntry* entry = task.ParentGroupEntry();
  const BM_TaskGroup* group = entry != nullptr ? entry->ParentTaskGroup() : nullptr;
  if (group == nullptr || group->TaskGroupId() != groupId)
    return false;
  return entryId.empty() || entry->TaskGroupEntryId() == entryId;
}

}  // namespace

bool BM_TaskUtils::IsRegularVisitorTask(const BM_Task& task) {
  return Is(task, "Visitors", "Regular");
}

bool BM_TaskUtils::IsSpecialVisitorTask(const BM_Task& task) {
  return Is(task, "SpecialVisitors", "Regular");
}

bool BM_TaskUtils::IsIdlerVisitorTask(const BM_Task& task) {
  return Is(task, "Idlers", "Regular");
}

bool BM_TaskUtils::IsNarrativeTask(const BM_Task& task) {
  return Is(task, "Narrative", "");
}

bool BM_TaskUtils::IsTableTask(const BM_Task& task) {
  return Is(task, "Table", "");
}

bool BM_TaskUtils::IsVisitorTask(const BM_Task& task) {
  return IsRegularVisitorTask(task) || IsSpecialVisitorTask(task);
}

bool BM_TaskUtils::IsSpecialOrderTask(const BM_Task& task) {
  for (BM_SubTask_Order* order : task.TryFindSubTasks<BM_SubTask_Order>(true)) {
    if (order->IsSpecial())
      return true;
  }
  return false;
}

bool BM_TaskUtils::IsAvailable(BM_Task& task) {
  for (const auto& item : task.SubTasksProgress().Elements()) {
    auto* portion = dynamic_cast<BM_SubTask_OrderPortion*>(item.get());
    if (portion == nullptr || portion->IsAvailable())
      continue;
    // An unavailable portion blocks the task only if it is neither completed now nor completely
    // cooked. One that is unavailable but already cooked is passed over, and a task without order
    // portions counts as available.
    if (!portion->IsCompletedNow() && portion->IsNotCompletelyCooked())
      return false;
  }
  return true;
}

}  // namespace GameModels::Base::Tasks
