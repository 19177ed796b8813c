#pragma once
// BM_Task (GameModels::Base::Tasks): one running task of the task system,
// mirrored from its TaskProgressEntry: its ids, acceptance, completion and one
// sub-task object per sub-task entry (orders with their portions). It never
// changes the entry; GetRequestTaskInfo is the address every request about
// the task carries.
//
// - Built by its tasks progress; UpdateData pairs the sub-task objects with
//   the entry's sub-tasks by position (extra entries are ignored).
// - Reset answers false: a task the document no longer lists leaves its
//   dictionary in the pass and is disposed after the flush.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pdata/tasks_progress.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableList.h"
#include "core/properties/UpdatableObject.h"
#include "model/subtasks/BM_SubTask.h"

namespace GameModels::Base::Tasks {

using GameModels::BM_SubTask;
class BM_TaskGroupEntry;

class BM_Task final : public CoreGame::UpdatableObject,
                      public CoreGame::IUpdatableObject<pdata::TaskProgressEntry> {
 public:
  using SubTaskList = CoreGame::UpdatableList<BM_Task, std::shared_ptr<BM_SubTask>>;

  BM_Task(BM_TaskGroupEntry& parentGroupEntry, const pdata::TaskProgressEntry& entry);
  ~BM_Task() override;

  uint32_t TaskInvId() const { return taskInvId; }
  // For a narrative stage's task, the stage type id.
  const std::string& UniqueID() const { return uniqueId; }
  int32_t TaskSourceTypeId() const { return taskSourceTypeId; }
  CoreGame::IEventedProperty<BM_Task, bool>& IsAccepted() { return isAccepted; }
  CoreGame::IEventedProperty<BM_Task, bool>& IsCompleted() { return isCompleted; }
  SubTaskList& SubTasksToUpdate() { return subTasksToUpdate; }
  BM_TaskGroupEntry* ParentGroupEntry() const { return parent.Target(); }

  // Container, task, group and entry ids; the sub-task fields stay 0.
  tavrel::BaseTaskRequest GetRequestTaskInfo() const;

  // The sub-tasks of kind T in list order; optional ones only when asked.
  template <class T>
  std::vector<std::shared_ptr<T>> TryFindSubTasks(bool includeOptional) const;

  bool IsValidData(const pdata::TaskProgressEntry&) override { return true; }
  void UpdateData(const pdata::TaskProgressEntry& entry) override;
  bool Reset() override { return false; }

 private:
  static bool IsOptional(const BM_SubTask& subTask);

  // The entry's fields the model reads, copied (no allocation once the
  // texts have their size), never a reference into a document.
  uint32_t taskInvId;
  std::string uniqueId;
  int32_t taskSourceTypeId;
  CoreGame::WeakRef<BM_TaskGroupEntry> parent;
  CoreGame::EventedProperty<BM_Task, bool> isAccepted{this};
  CoreGame::EventedProperty<BM_Task, bool> isCompleted{this};
  SubTaskList subTasksToUpdate{this};
};

template <class T>
std::vector<std::shared_ptr<T>> BM_Task::TryFindSubTasks(bool includeOptional) const {
  std::vector<std::shared_ptr<T>> found;
  for (const std::shared_ptr<BM_SubTask>& subTask : subTasksToUpdate.Elements()) {
    auto typed = std::dynamic_pointer_cast<T>(subTask);
    if (typed && (includeOptional || !IsOptional(*subTask)))
      found.push_back(std::move(typed));
  }
  return found;
}

}  // namespace GameModels::Base::Tasks
