#pragma once
// BM_CombinedTaskGroupEntry: one config entry of a combined group: the tasks
// of every raw entry of the same key (in any container), in order of
// arrival, its accepted tasks, the best task to show (the first not
// completed), and the spawn and despawn times (4294967295 for no time; a
// NextTaskNearestSpawnTime of 0 means nothing can be predicted). The times
// follow both the tasks and the tracked template caches (a charge, another
// template). IsActive: every RequiredSimpleTokens of the config entry is set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace config_game {
class TaskSystem_Entry;
}  // namespace config_game

namespace GameModels::Base::Tasks {

class BM_Task;
class BM_TaskGroupEntry;
class BM_TasksProgress;
class BM_TasksTemplateCache;
class BM_CombinedTaskGroup;

class BM_CombinedTaskGroupEntry final : public CoreGame::UpdatableObject {
 public:
  static constexpr uint32_t cNoTime = 4294967295u;

  using TaskPtr = std::shared_ptr<BM_Task>;
  using TasksList = CoreGame::EventedList<BM_CombinedTaskGroupEntry, TaskPtr>;
  using TaskList = TasksList;
  using TaskProperty = CoreGame::EventedProperty<BM_CombinedTaskGroupEntry, TaskPtr>;
  using TimeProperty = CoreGame::EventedProperty<BM_CombinedTaskGroupEntry, uint32_t>;

  BM_CombinedTaskGroupEntry(std::string taskGroupEntryId,
                            const config_game::TaskSystem_Entry& staticData,
                            BM_CombinedTaskGroup& parentTasksGroup);
  ~BM_CombinedTaskGroupEntry() override;

  const std::string& TaskGroupEntryId() const { return taskGroupEntryId; }
  const config_game::TaskSystem_Entry& StaticData() const { return *staticData; }
  TasksList& EntryTasks() { return *entryTasks; }
  CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, TaskPtr>& BestAvailableTask() {
    return *bestAvailableTask;
  }
  CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, uint32_t>& NextTaskNearestSpawnTime() {
    return *nextTaskNearestSpawnTime;
  }
  CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, uint32_t>& FirstTaskNearestSpawnTime() {
    return *firstTaskNearestSpawnTime;
  }
  CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, uint32_t>& BestTaskDespawnTime() {
    return *bestTaskDespawnTime;
  }
  TasksList& ActiveTasks() { return *activeTasks; }
  BM_CombinedTaskGroup* ParentTasksGroup() const { return parentTasksGroup.Target(); }
  CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, bool>& IsActive() { return *isActive; }
  CoreGame::IEventedProperty<BM_CombinedTaskGroupEntry, int32_t>& MaxVisitorsQueueCount() {
    return *maxVisitorsQueueCount;
  }
  const std::vector<BM_TasksProgress*>& SourceTasksProgresses() const {
    return sourceTasksProgresses;
  }

  void Init();
  void AddTrackingEntry(BM_TaskGroupEntry& rawEntry);
  void RemoveTrackingEntry(BM_TaskGroupEntry& rawEntry);
  void UpdateData();
  BM_TasksTemplateCache* GetNearestSpawnTemplate() const;
  uint32_t GetNearestSpawnTime() const;

 private:
  void ProcessAddedTask(const TaskPtr& task);
  void ProcessRemovedTask(const TaskPtr& task);

  std::string taskGroupEntryId;
  const config_game::TaskSystem_Entry* staticData;
  std::unique_ptr<TasksList> entryTasks;
  std::unique_ptr<TaskProperty> bestAvailableTask;
  std::unique_ptr<TimeProperty> nextTaskNearestSpawnTime;
  std::unique_ptr<TimeProperty> firstTaskNearestSpawnTime;
  std::unique_ptr<TimeProperty> bestTaskDespawnTime;
  std::unique_ptr<TasksList> activeTasks;
  CoreGame::WeakRef<BM_CombinedTaskGroup> parentTasksGroup;
  std::unique_ptr<CoreGame::EventedProperty<BM_CombinedTaskGroupEntry, bool>> isActive;
  std::vector<BM_TasksProgress*> sourceTasksProgresses;
  std::unique_ptr<CoreGame::EventedProperty<BM_CombinedTaskGroupEntry, int32_t>>
      maxVisitorsQueueCount;
};

}  // namespace GameModels::Base::Tasks
