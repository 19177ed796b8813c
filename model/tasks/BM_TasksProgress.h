#pragma once
// BM_TasksProgress: an entry's template cache and running tasks, keyed by
// TaskInvID. A task missing from the document, or whose entry is no longer
// valid, is removed by the pass (its Reset answers false).
#include <cstdint>
#include <memory>

#include "core/events/WeakRef.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatableProperty.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TasksTemplateCache.h"

namespace pdata {
class TaskProgressEntry;
class TasksProgress;
}  // namespace pdata

namespace GameModels::Base::Tasks {

class BM_Task;
class BM_TaskGroupEntry;
class BM_TasksTemplateCache;

class BM_TasksProgress final : public CoreGame::UpdatableObject {
 public:
  using CacheProperty =
      CoreGame::UpdatableProperty<BM_TasksProgress, std::shared_ptr<BM_TasksTemplateCache>>;
  using TasksDictionary =
      CoreGame::UpdatableDictionary<BM_TasksProgress, uint32_t, std::shared_ptr<BM_Task>>;

  explicit BM_TasksProgress(BM_TaskGroupEntry& parentEntry);
  ~BM_TasksProgress() override;

  CacheProperty& TasksCache() { return *tasksCache; }
  BM_TasksTemplateCache& TasksCacheValue() const { return *tasksCache->Value(); }
  TasksDictionary& Tasks() { return *tasks; }
  BM_TaskGroupEntry* ParentGroupEntry() const { return parentGroupEntry.Target(); }

  void UpdateData(const pdata::TasksProgress& progress);
  bool Reset();
  std::shared_ptr<BM_Task> CreateTask(const pdata::TaskProgressEntry& entry);

 protected:
  void OnDisposed() override;

 private:
  CoreGame::WeakRef<BM_TaskGroupEntry> parentGroupEntry;
  std::unique_ptr<CacheProperty> tasksCache;
  std::unique_ptr<TasksDictionary> tasks;
};

}  // namespace GameModels::Base::Tasks
