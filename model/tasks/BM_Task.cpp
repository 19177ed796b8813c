#include "model/tasks/BM_Task.h"

#include "model/subtasks/BM_SubTask.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupEntry.h"

namespace GameModels::Base::Tasks {

BM_Task::BM_Task(BM_TaskGroupEntry& parentGroupEntry, const pdata::TaskProgressEntry& entry)
    : taskInvId(entry.taskinvid()),
      uniqueId(entry.uniqueid()),
      taskSourceTypeId(entry.tasksourcetypeid()),
      parent(&parentGroupEntry) {
  isAccepted.SetValue(entry.isaccepted());
  for (int i = 0; i < entry.subtasks_size(); ++i)
    subTasksToUpdate.Add(BM_SubTask::Create(static_cast<uint32_t>(i), entry.subtasks(i), *this));
}

BM_Task::~BM_Task() = default;

bool BM_Task::IsOptional(const BM_SubTask& subTask) {
  return subTask.IsOptional();
}

tavrel::BaseTaskRequest BM_Task::GetRequestTaskInfo() const {
  tavrel::BaseTaskRequest info;
  info.set_taskinvid(taskInvId);
  if (BM_TaskGroupEntry* entry = parent.Target()) {
    info.set_groupentrytypeid(entry->TaskGroupEntryId());
    if (BM_TaskGroup* group = entry->ParentTaskGroup()) {
      info.set_taskcontainerid(static_cast<uint32_t>(group->TaskContainerId()));
      info.set_grouptypeid(group->TaskGroupId());
    }
  }
  return info;
}

void BM_Task::UpdateData(const pdata::TaskProgressEntry& entry) {
  taskInvId = entry.taskinvid();
  if (uniqueId != entry.uniqueid())
    uniqueId = entry.uniqueid();
  taskSourceTypeId = entry.tasksourcetypeid();
  isAccepted.SetValue(entry.isaccepted());
  subTasksToUpdate.UpdateDataNoCreate(entry.subtasks());
  isCompleted.SetValue(entry.iscompleted());
}

}  // namespace GameModels::Base::Tasks
