#pragma once
// BM_CombinedTaskGroup: one config task-system group over every raw group of
// the same id in any container, with one combined entry per config entry (in
// config order): its accepted tasks, the best task to show (of the first
// entry that has one), the nearest predicted spawn time over its entries
// (0 when one of them predicts nothing), the sub-task count a generation
// would create, and the regeneration operation
// ("RegenerateGroupTasks:<group id>:<container id>").
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "model/commerce/BM_PriceList_InGame.h"

namespace config_game {
class TaskSystem_Group;
}  // namespace config_game

namespace GameModels {
class M_AbstractOperationData;
}

namespace GameModels::Base::Tasks {

class BM_Task;
class BM_TaskGroup;
class BM_TaskGroupEntry;
class BM_CombinedTaskGroupEntry;

class BM_CombinedTaskGroup final : public CoreGame::UpdatableObject {
 public:
  using TaskPtr = std::shared_ptr<BM_Task>;
  using EntriesList =
      CoreGame::EventedList<BM_CombinedTaskGroup, std::shared_ptr<BM_CombinedTaskGroupEntry>>;
  using TasksList = CoreGame::EventedList<BM_CombinedTaskGroup, TaskPtr>;

  BM_CombinedTaskGroup(std::string taskGroupId, const config_game::TaskSystem_Group& staticData);
  ~BM_CombinedTaskGroup() override;

  const std::string& TaskGroupId() const { return taskGroupId; }
  EntriesList& GroupEntries() { return *groupEntries; }
  TasksList& ActiveTasks() { return *activeTasks; }
  CoreGame::IEventedProperty<BM_CombinedTaskGroup, TaskPtr>& BestAvailableTask() {
    return *bestAvailableTask;
  }
  CoreGame::IEventedProperty<BM_CombinedTaskGroup, int32_t>& MaxCountToCreate() {
    return *maxCountToCreate;
  }
  CoreGame::IEventedProperty<BM_CombinedTaskGroup, uint32_t>& NextTaskNearestSpawnTime() {
    return *nextTaskNearestSpawnTime;
  }
  const config_game::TaskSystem_Group& StaticData() const { return *staticData; }
  BM_PriceList_InGame* RegenerationPrice() const { return regenerationPrice.get(); }
  bool IsHaveAnyTask() const;

  void Init();
  BM_CombinedTaskGroupEntry& FindTasksEntry(const std::string& entryTypeId) const;
  BM_CombinedTaskGroupEntry* TryFindTasksEntry(const std::string& entryTypeId) const;
  void AddTrackingGroup(BM_TaskGroup& rawGroup);
  void RemoveTrackingGroup(BM_TaskGroup& rawGroup);

  static M_AbstractOperationData& GetOperationData_RegenerateTasks(const std::string& taskGroupId,
                                                                   uint32_t taskContainerId);

 private:
  void UpdateBestTask();
  void UpdateNextSpawnTime();
  void ProcessAddedEntry(BM_TaskGroupEntry& rawEntry);
  void ProcessRemovedEntry(BM_TaskGroupEntry& rawEntry);
  BM_CombinedTaskGroupEntry& EntryFor(const BM_TaskGroupEntry& rawEntry) const;

  std::string taskGroupId;
  std::unique_ptr<EntriesList> groupEntries;
  std::unique_ptr<TasksList> activeTasks;
  std::unique_ptr<CoreGame::EventedProperty<BM_CombinedTaskGroup, TaskPtr>> bestAvailableTask;
  std::unique_ptr<CoreGame::EventedProperty<BM_CombinedTaskGroup, int32_t>> maxCountToCreate;
  std::unique_ptr<CoreGame::EventedProperty<BM_CombinedTaskGroup, uint32_t>>
      nextTaskNearestSpawnTime;
  const config_game::TaskSystem_Group* staticData;
  std::vector<BM_TaskGroup*> sourceTaskGroups;
  std::unique_ptr<BM_PriceList_InGame> regenerationPrice;
};

}  // namespace GameModels::Base::Tasks
