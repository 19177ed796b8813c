#pragma once
// BM_TasksProgress: the running tasks of one group entry, keyed by
// TaskInvID. A task is made by CreateTask the first time its entry is listed
// and removed by the pass once the document no longer lists it.
#include <cstdint>
#include <memory>

#include "pdata/tasks_progress.pb.h"

#include "core/events/WeakRef.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_Task.h"

namespace GameModels::Base::Tasks {

class BM_Task;
class BM_TaskGroupEntry;

class BM_TasksProgress final : public CoreGame::UpdatableObject {
 public:
  using TaskMap =
      CoreGame::UpdatableDictionary<BM_TasksProgress, uint32_t, std::shared_ptr<BM_Task>>;

  explicit BM_TasksProgress(BM_TaskGroupEntry& parentEntry);
  ~BM_TasksProgress() override;

  TaskMap& Tasks() { return tasks; }
  BM_TaskGroupEntry* ParentGroupEntry() const { return parent.Target(); }

  void UpdateData(const pdata::TasksProgress& record);
  void Reset() {}
  std::shared_ptr<BM_Task> CreateTask(const pdata::TaskProgressEntry& entry);

 private:
  CoreGame::WeakRef<BM_TaskGroupEntry> parent;
  TaskMap tasks{this};
};

}  // namespace GameModels::Base::Tasks
