#pragma once
// BM_TaskGroupCollection: the groups of one task container, keyed by group
// type id; a group is made the first time the container lists it and then
// stays. An absent container record changes nothing (its tasks then leave
// through the pass).
#include <cstdint>
#include <memory>
#include <string>

#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_TaskGroup.h"

namespace pdata {
class TaskSystemProgress;
}

namespace GameModels::Base::Tasks {

class BM_TaskGroup;

class BM_TaskGroupCollection final : public CoreGame::UpdatableObject {
 public:
  using Groups = CoreGame::
      UpdatableDictionary<BM_TaskGroupCollection, std::string, std::shared_ptr<BM_TaskGroup>>;

  explicit BM_TaskGroupCollection(int32_t containerId);
  ~BM_TaskGroupCollection() override;

  int32_t TaskContainerId() const { return taskContainerId; }
  Groups& TaskGroups() { return taskGroups; }

  // Null: no record in the document.
  void UpdateData(const pdata::TaskSystemProgress* record);

 private:
  int32_t taskContainerId;
  Groups taskGroups{this};
};

}  // namespace GameModels::Base::Tasks
