/*
 * Connects a group entry to its tasks progress: updates, resets and disposal that reach the entry
 * are passed on to the progress object, which is built in the constructor and therefore exists for
 * these calls.
 */
#include "model/tasks/BM_TaskGroupEntry.h"

#include "pdata/task_system.pb.h"

#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TasksProgress.h"

namespace GameModels::Base::Tasks {

BM_TaskGroupEntry::BM_TaskGroupEntry(std::string entryTypeId, BM_TaskGroup& parentGroup)
    : taskGroupEntryId(std::move(entryTypeId)), parentTaskGroup(&parentGroup) {
  tasksProgress = std::make_unique<BM_TasksProgress>(*this);
}

BM_TaskGroupEntry::~BM_TaskGroupEntry() {
  KillLifeToken();
}

void BM_TaskGroupEntry::UpdateData(const pdata::TaskSystemEntryData& record) {
  tasksProgress->UpdateData(record.tasksprogress());
}

bool BM_TaskGroupEntry::Reset() {
  tasksProgress->Reset();
  return true;
}

void BM_TaskGroupEntry::OnDisposed() {
  tasksProgress->Dispose();
}

}  // namespace GameModels::Base::Tasks
