/*
 * Turns the group records of one task container into BM_TaskGroup objects that have this
 * collection as their parent.
 */
#include "model/tasks/BM_TaskGroupCollection.h"

#include "pdata/task_system.pb.h"

#include "model/tasks/BM_TaskGroup.h"

namespace GameModels::Base::Tasks {

BM_TaskGroupCollection::BM_TaskGroupCollection(int32_t containerId)
    : taskGroups{this}, taskContainerId(containerId) {}

BM_TaskGroupCollection::~BM_TaskGroupCollection() {
  KillLifeToken();
}

void BM_TaskGroupCollection::UpdateData(const pdata::TaskSystemProgress* const& progress) {
  if (progress == nullptr)
    return;
  taskGroups.UpdateData(
      progress->groupsdata(),
      [](const pdata::TaskSystemGroupData& group) -> const std::string& {
        return group.grouptypeid();
      },
      [this](const pdata::TaskSystemGroupData& group) {
        // The group's constructor reads TaskContainerId() from this collection, which works
        // because the id is set in the collection's own constructor, ahead of an update.
        return std::make_shared<BM_TaskGroup>(group.grouptypeid(), *this);
      });
}

}  // namespace GameModels::Base::Tasks
