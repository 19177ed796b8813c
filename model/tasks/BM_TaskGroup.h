#pragma once
// BM_TaskGroup: one group of a container, its entries keyed by entry type id
// (made on first listing, then kept). StaticData is the config group (a
// group id the config lacks fails the lookup); GroupDetailsRandomizer gives
// the group's tasks their looks.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/WeakRef.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_TaskGroupEntry.h"

namespace config_game {
class TaskSystem_Group;
}  // namespace config_game
namespace pdata {
class TaskSystemGroupData;
}  // namespace pdata

namespace GameModels::Base::Tasks {

class BM_TaskGroupCollection;
class BM_TaskGroupEntry;
class BM_TaskGroupDetailsRandomizer;

class BM_TaskGroup final : public CoreGame::UpdatableObject,
                           public CoreGame::IUpdatableObject<pdata::TaskSystemGroupData> {
 public:
  using EntriesDictionary =
      CoreGame::UpdatableDictionary<BM_TaskGroup, std::string, std::shared_ptr<BM_TaskGroupEntry>>;

  BM_TaskGroup(std::string groupTypeId, BM_TaskGroupCollection& parentCollection);
  ~BM_TaskGroup() override;

  const std::string& TaskGroupId() const { return taskGroupId; }
  BM_TaskGroupCollection* ParentGroupCollection() const { return parentGroupCollection.Target(); }
  EntriesDictionary& TaskEntries() { return taskEntries; }
  const config_game::TaskSystem_Group& StaticData() const { return *staticData; }
  BM_TaskGroupDetailsRandomizer& GroupDetailsRandomizer() const { return *groupDetailsRandomizer; }
  int32_t TaskContainerId() const { return taskContainerId; }

  bool IsValidData(const pdata::TaskSystemGroupData&) override { return true; }
  void UpdateData(const pdata::TaskSystemGroupData& record) override;
  bool Reset() override { return true; }

 private:
  EntriesDictionary taskEntries;
  std::unique_ptr<BM_TaskGroupDetailsRandomizer> groupDetailsRandomizer;
  std::string taskGroupId;
  const config_game::TaskSystem_Group* staticData;
  CoreGame::WeakRef<BM_TaskGroupCollection> parentGroupCollection;
  int32_t taskContainerId;
};

}  // namespace GameModels::Base::Tasks
