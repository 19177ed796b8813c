#pragma once
// BM_TaskGroupCollection: the groups of one task container, keyed by group
// type id, made the first time the document lists them and kept afterwards.
// An absent task system leaves the collection without update for the pass.
#include <cstdint>
#include <memory>
#include <string>

#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_TaskGroup.h"

namespace pdata {
class TaskSystemProgress;
}  // namespace pdata

namespace GameModels::Base::Tasks {

class BM_TaskGroup;

class BM_TaskGroupCollection final
    : public CoreGame::UpdatableObject,
      public CoreGame::IUpdatableObject<const pdata::TaskSystemProgress*> {
 public:
  using GroupsDictionary = CoreGame::
      UpdatableDictionary<BM_TaskGroupCollection, std::string, std::shared_ptr<BM_TaskGroup>>;

  explicit BM_TaskGroupCollection(int32_t taskContainerId);
  ~BM_TaskGroupCollection() override;

  int32_t TaskContainerId() const { return taskContainerId; }
  GroupsDictionary& TaskGroups() { return taskGroups; }

  bool IsValidData(const pdata::TaskSystemProgress* const&) override { return true; }
  void UpdateData(const pdata::TaskSystemProgress* const& progress) override;
  bool Reset() override { return true; }

 private:
  GroupsDictionary taskGroups;
  int32_t taskContainerId;
};

}  // namespace GameModels::Base::Tasks
