#pragma once
// BM_CombinedTaskGroups: one combined group per config task-system group, in
// the config's order, made at construction and never changed. Init tracks
// every raw group of every container (existing ones at once).
#include <memory>

#include "core/properties/EventedList.h"
#include "core/properties/UpdatableObject.h"
#include "model/tasks/BM_CombinedTaskGroup.h"

namespace GameModels::Base::Tasks {

class BM_CombinedTaskGroups final : public CoreGame::UpdatableObject {
 public:
  using GroupsList =
      CoreGame::EventedList<BM_CombinedTaskGroups, std::shared_ptr<BM_CombinedTaskGroup>>;

  BM_CombinedTaskGroups();
  ~BM_CombinedTaskGroups() override;

  GroupsList& TaskGroups() { return *taskGroups; }
  BM_CombinedTaskGroup* TryFind(const std::string& groupTypeId) const;

  void Init();

 private:
  std::unique_ptr<GroupsList> taskGroups;
};

}  // namespace GameModels::Base::Tasks
