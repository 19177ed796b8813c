#include "model/subtasks/BM_SubTask.h"

#include "model/subtasks/BM_SubTask_Order.h"
#include "model/tasks/BM_Task.h"
#include "requests/Requester.h"

namespace GameModels {

BM_SubTask::BM_SubTask(uint32_t id, const pdata::SubTaskProgressEntry& entry, BM_Task& task)
    : subTaskId(id),
      subTaskType(entry.tasktype()),
      isOptional(entry.isoptional()),
      parentTask(&task) {}

BM_SubTask::~BM_SubTask() = default;

std::shared_ptr<BM_SubTask> BM_SubTask::Create(uint32_t subTaskId,
                                               const pdata::SubTaskProgressEntry& entry,
                                               BM_Task& parentTask) {
  if (entry.tasktype() == pdata::SubTaskTypeOrder)
    return std::make_shared<BM_SubTask_Order>(subTaskId, entry, parentTask);
  return std::make_shared<BM_SubTask>(subTaskId, entry, parentTask);
}

void BM_SubTask::UpdateData(const pdata::SubTaskProgressEntry& entry) {
  isOptional = entry.isoptional();
  isCompleted.SetValue(entry.iscompleted());
}

std::shared_ptr<CoreGame::Requests::IRequest> BM_SubTask::CompleteSubTask(uint32_t orderSubTaskId,
                                                                          bool force) {
  if (completeRequest)
    return completeRequest;
  BM_Task* task = parentTask.Target();
  if (task == nullptr)
    return nullptr;
  tavrel::CompleteSubTaskRequest request;
  *request.mutable_base() = task->GetRequestTaskInfo();
  request.mutable_base()->set_subtaskinvid(subTaskId);
  request.mutable_base()->set_ordersubtaskid(orderSubTaskId);
  request.set_force(force);
  completeRequest = CoreGame::Requests::Requester::Instance()->Add(std::move(request));
  completeRequest->CompleteEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<CoreGame::Requests::IRequest&>(
          this, [this](CoreGame::Requests::IRequest&) { completeRequest.reset(); }),
      false);
  return completeRequest;
}

}  // namespace GameModels
