#include "model/tasks/BM_TasksProgress.h"

#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroupEntry.h"

namespace GameModels::Base::Tasks {

BM_TasksProgress::BM_TasksProgress(BM_TaskGroupEntry& parentEntry) : parent(&parentEntry) {}

BM_TasksProgress::~BM_TasksProgress() = default;

void BM_TasksProgress::UpdateData(const pdata::TasksProgress& record) {
  tasks.UpdateData(
      record.runningtasks(), [](const pdata::TaskProgressEntry& task) { return task.taskinvid(); },
      [this](const pdata::TaskProgressEntry& task) { return CreateTask(task); });
}

std::shared_ptr<BM_Task> BM_TasksProgress::CreateTask(const pdata::TaskProgressEntry& entry) {
  BM_TaskGroupEntry* owner = parent.Target();
  if (owner == nullptr)
    throw CoreGame::NullReferenceException();
  return std::make_shared<BM_Task>(*owner, entry);
}

}  // namespace GameModels::Base::Tasks
