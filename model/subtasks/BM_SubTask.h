#pragma once
// BM_SubTask: one sub-task of a player task, mirrored from its
// SubTaskProgressEntry (completion, optional flag), with its position in the
// task as SubTaskId. Reset keeps it (answers true). Made by Create for the
// entry's kind: an order becomes a BM_SubTask_Order, every other kind the
// plain sub-task. CompleteSubTask sends one CompleteSubTaskRequest for the
// sub-task (its order portion in OrderSubTaskID) and holds it until it
// completes locally; asked again meanwhile, it returns the pending one.
#include <cstdint>
#include <memory>

#include "pdata/tasks_progress.pb.h"

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "requests/IRequest.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class BM_SubTask : public CoreGame::UpdatableObject,
                   public CoreGame::IUpdatableObject<pdata::SubTaskProgressEntry> {
 public:
  using BM_Task = GameModels::Base::Tasks::BM_Task;

  BM_SubTask(uint32_t subTaskId, const pdata::SubTaskProgressEntry& entry, BM_Task& parentTask);
  ~BM_SubTask() override;

  static std::shared_ptr<BM_SubTask> Create(uint32_t subTaskId,
                                            const pdata::SubTaskProgressEntry& entry,
                                            BM_Task& parentTask);

  uint32_t SubTaskId() const { return subTaskId; }
  pdata::SubTaskType SubTaskType() const { return subTaskType; }
  bool IsOptional() const { return isOptional; }
  CoreGame::IEventedProperty<BM_SubTask, bool>& IsCompleted() { return isCompleted; }
  BM_Task* ParentTask() const { return parentTask.Target(); }

  std::shared_ptr<CoreGame::Requests::IRequest> CompleteSubTask(uint32_t orderSubTaskId,
                                                                bool force);

  bool IsValidData(const pdata::SubTaskProgressEntry&) override { return true; }
  void UpdateData(const pdata::SubTaskProgressEntry& entry) override;
  bool Reset() override { return true; }

 private:
  uint32_t subTaskId;
  pdata::SubTaskType subTaskType;
  bool isOptional;
  CoreGame::WeakRef<BM_Task> parentTask;
  CoreGame::EventedProperty<BM_SubTask, bool> isCompleted{this};
  std::shared_ptr<CoreGame::Requests::IRequest> completeRequest;
};

}  // namespace GameModels
