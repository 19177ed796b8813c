/*
 * Applies a progress record to an entry's template cache and then to its running tasks, creating a
 * BM_Task where the dictionary asks for one.
 */
#include "model/tasks/BM_TasksProgress.h"

#include "pdata/tasks_progress.pb.h"

#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_TasksTemplateCache.h"

namespace GameModels::Base::Tasks {

BM_TasksProgress::BM_TasksProgress(BM_TaskGroupEntry& parent) : parentGroupEntry(&parent) {
  tasksCache = std::make_unique<CacheProperty>(this);
  tasks = std::make_unique<TasksDictionary>(this);
}

BM_TasksProgress::~BM_TasksProgress() {
  KillLifeToken();
}

void BM_TasksProgress::UpdateData(const pdata::TasksProgress& progress) {
  // Reading an unset protobuf field yields a default message, so null is passed to keep an absent
  // cache distinct from an empty one.
  tasksCache->UpdateData(progress.has_cache() ? &progress.cache() : nullptr);
  tasks->UpdateData(
      progress.runningtasks(),
      [](const pdata::TaskProgressEntry& task) { return task.taskinvid(); },
      [this](const pdata::TaskProgressEntry& task) { return CreateTask(task); });
}

bool BM_TasksProgress::Reset() {
  tasksCache->Reset();
  return true;
}

std::shared_ptr<BM_Task> BM_TasksProgress::CreateTask(const pdata::TaskProgressEntry& entry) {
  // The parent entry must still be alive here, because the new task takes it by reference.
  return std::make_shared<BM_Task>(*ParentGroupEntry(), entry);
}

void BM_TasksProgress::OnDisposed() {
  tasks->Dispose();
  tasksCache->Dispose();
}

}  // namespace GameModels::Base::Tasks
