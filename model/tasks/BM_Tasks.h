#pragma once
// BM_Tasks: the model root's task collection: the tasks by config group and
// entry across containers (BM_CombinedTaskGroups), the first accepted task of
// the group "Table", and the nearest time at which the task lists are
// expected to change.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_CombinedTaskGroups.h"

namespace GameModels::Base::Tasks {

class BM_Task;
class BM_CombinedTaskGroupEntry;

class BM_Tasks final : public CoreGame::UpdatableObject {
 public:
  using TaskPtr = std::shared_ptr<BM_Task>;

  BM_Tasks();
  ~BM_Tasks() override;

  BM_CombinedTaskGroups& TasksGroups() const { return *tasksGroups; }
  CoreGame::IEventedProperty<BM_Tasks, TaskPtr>& CurrentActiveTask() { return *currentActiveTask; }

  void Init();
  // "Not found tasks group! Group: '{0}'" when missing.
  BM_CombinedTaskGroup& FindTasksGroup(const std::string& groupTypeId) const;
  BM_CombinedTaskGroup* TryFindTasksGroup(const std::string& groupTypeId) const;
  // "Not found tasks group entry! Group: '{0}', Entry: '{1}'" when missing.
  BM_CombinedTaskGroupEntry& FindTasksEntry(const std::string& groupTypeId,
                                            const std::string& entryTypeId) const;
  BM_CombinedTaskGroupEntry* TryFindTasksEntry(const std::string& groupTypeId,
                                               const std::string& entryTypeId) const;
  const std::vector<TaskPtr>& FindTasks(const std::string& groupTypeId,
                                        const std::string& entryTypeId) const;
  const std::vector<TaskPtr>* TryFindTasks(const std::string& groupTypeId,
                                           const std::string& entryTypeId) const;
  uint32_t GetNearestTimeToUpdateTasks() const;

 protected:
  void OnDisposed() override;

 private:
  std::unique_ptr<BM_CombinedTaskGroups> tasksGroups;
  std::unique_ptr<CoreGame::EventedProperty<BM_Tasks, TaskPtr>> currentActiveTask;
};

}  // namespace GameModels::Base::Tasks
