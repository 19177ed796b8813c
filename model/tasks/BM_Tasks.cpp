/*
 * Gives access to tasks by group and entry id, follows the first active task of the "Table" group,
 * and computes when the task lists next need a refresh. The lookups come in pairs: the TryFind
 * forms return null on a miss, and the Find forms build on them and throw instead. Init must run
 * before CurrentActiveTask can follow the table, because that is where the listeners are attached.
 */
#include "model/tasks/BM_Tasks.h"

#include <algorithm>
#include <limits>

#include "pdata/tasks_progress.pb.h"

#include "core/Exceptions.h"
#include "core/text/CompositeFormatter.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"

namespace GameModels::Base::Tasks {

BM_Tasks::BM_Tasks() {
  tasksGroups = std::make_unique<BM_CombinedTaskGroups>();
  currentActiveTask = std::make_unique<CoreGame::EventedProperty<BM_Tasks, TaskPtr>>(this);
}

BM_Tasks::~BM_Tasks() {
  // A destructor's body runs before its members are destroyed, so the life token is already dead
  // while the groups and the active task property are torn down.
  KillLifeToken();
}

void BM_Tasks::Init() {
  tasksGroups->Init();
  // Init throws here if no "Table" group exists once the groups are initialised.
  BM_CombinedTaskGroup& table = FindTasksGroup("Table");
  using Collection = BM_CombinedTaskGroup::TasksList::Collection;
  // The handler ignores its argument and reads the active list afresh, so the same code serves
  // additions and removals. With A and B listed, A is current; a list holding just B gives B, and
  // an empty list gives null.
  auto update = [this, &table](const Collection&) {
    const auto& active = table.ActiveTasks().Elements();
    currentActiveTask->SetValue(active.empty() ? nullptr : active.front());
  };
  table.ActiveTasks().AddedEvent().AddListener(WeakCallbacks(), update);
  table.ActiveTasks().RemoveEvent().AddListener(WeakCallbacks(), update);
}

BM_CombinedTaskGroup* BM_Tasks::TryFindTasksGroup(const std::string& groupTypeId) const {
  return tasksGroups->TryFind(groupTypeId);
}

BM_CombinedTaskGroup& BM_Tasks::FindTasksGroup(const std::string& groupTypeId) const {
  if (BM_CombinedTaskGroup* group = TryFindTasksGroup(groupTypeId))
    return *group;
  throw CoreGame::NullReferenceException(
      CoreGame::CompositeFormatter::Format("Not found tasks group! Group: '{0}'", {groupTypeId}));
}

BM_CombinedTaskGroupEntry* BM_Tasks::TryFindTasksEntry(const std::string& groupTypeId,
                                                       const std::string& entryTypeId) const {
  BM_CombinedTaskGroup* group = TryFindTasksGroup(groupTypeId);
  return group != nullptr ? group->TryFindTasksEntry(entryTypeId) : nullptr;
}

BM_CombinedTaskGroupEntry& BM_Tasks::FindTasksEntry(const std::string& groupTypeId,
                                                    const std::string& entryTypeId) const {
  // A missing group ends up here too, so the message names the entry even when the group itself
  // was not found.
  if (BM_CombinedTaskGroupEntry* entry = TryFindTasksEntry(groupTypeId, entryTypeId))
    return *entry;
  throw CoreGame::NullReferenceException(CoreGame::CompositeFormatter::Format(
      "Not found tasks group entry! Group: '{0}', Entry: '{1}'", {groupTypeId, entryTypeId}));
}

const std::vector<BM_Tasks::TaskPtr>& BM_Tasks::FindTasks(const std::string& groupTypeId,
                                                          const std::string& entryTypeId) const {
  // This is a reference to the entry's own list, not a copy, so do not hold it across changes to
  // the entry's tasks.
  return FindTasksEntry(groupTypeId, entryTypeId).EntryTasks().Elements();
}

const std::vector<BM_Tasks::TaskPtr>* BM_Tasks::TryFindTasks(const std::string& groupTypeId,
                                                             const std::string& entryTypeId) const {
  BM_CombinedTaskGroupEntry* entry = TryFindTasksEntry(groupTypeId, entryTypeId);
  // Null means that the group or the entry is missing; an entry without tasks gives a pointer to
  // an empty vector.
  return entry != nullptr ? &entry->EntryTasks().Elements() : nullptr;
}

uint32_t BM_Tasks::GetNearestTimeToUpdateTasks() const {
  // The maximum value is the starting point for the minimum, and it is also the result when there
  // are no groups. For a group whose next spawn is at 500 and whose timed task finishes at 300,
  // the group contributes 300.
  uint32_t nearest = std::numeric_limits<uint32_t>::max();
  for (const auto& group : tasksGroups->TaskGroups().Elements()) {
    uint32_t groupNearest = group->NextTaskNearestSpawnTime().Value();
    for (const auto& task : group->ActiveTasks().Elements()) {
      if (task->IsHaveDuration())
        groupNearest = std::min(groupNearest, task->DynamicData().finishtime());
    }
    nearest = std::min(nearest, groupNearest);
  }
  return nearest;
}

void BM_Tasks::OnDisposed() {
  tasksGroups->Dispose();
}

}  // namespace GameModels::Base::Tasks
