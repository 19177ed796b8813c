#pragma once
// BM_CombinedTaskGroup: one config task-system group across every container
// that holds a raw group of its id, with one combined entry per config entry
// (map order of the payload). Tracking a raw group takes in its entries now
// and later; a raw entry whose key the config group lacks is an error.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config_game/config_task_system.pb.h"

#include "core/properties/UpdatableObject.h"

namespace GameModels::Base::Tasks {

class BM_CombinedTaskGroupEntry;
class BM_TaskGroup;
class BM_TaskGroupEntry;

class BM_CombinedTaskGroup final : public CoreGame::UpdatableObject {
 public:
  BM_CombinedTaskGroup(std::string taskGroupId, const config_game::TaskSystem_Group& staticData);
  ~BM_CombinedTaskGroup() override;

  const std::string& TaskGroupId() const { return taskGroupIdValue; }
  const config_game::TaskSystem_Group& StaticData() const { return *staticDataValue; }
  const std::vector<std::unique_ptr<BM_CombinedTaskGroupEntry>>& GroupEntries() const {
    return groupEntries;
  }

  BM_CombinedTaskGroupEntry* TryFindTasksEntry(std::string_view entryTypeId) const;
  BM_CombinedTaskGroupEntry& FindTasksEntry(std::string_view entryTypeId) const;

  void AddTrackingGroup(BM_TaskGroup& group);
  void RemoveTrackingGroup(BM_TaskGroup& group);

 protected:
  void OnDisposed() override;

 private:
  void ProcessAddedEntry(BM_TaskGroupEntry& entry);
  void ProcessRemovedEntry(BM_TaskGroupEntry& entry);

  std::string taskGroupIdValue;
  const config_game::TaskSystem_Group* staticDataValue;
  std::vector<std::unique_ptr<BM_CombinedTaskGroupEntry>> groupEntries;
};

}  // namespace GameModels::Base::Tasks
