/*
 * Builds one task group from its type id and feeds group records into the dictionary of its
 * entries. UpdateData hands that dictionary two callbacks: one reads a record's key, the other
 * makes an entry object bound to this group as its parent.
 */
#include "model/tasks/BM_TaskGroup.h"

#include "config_game/config_task_system.pb.h"
#include "pdata/task_system.pb.h"

#include "model/tasks/BM_TaskGroupCollection.h"
#include "model/tasks/BM_TaskGroupDetailsRandomizer.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels::Base::Tasks {

// The id is copied into the randomizer before it is moved into taskGroupId, and the config lookup
// then reads taskGroupId. Members initialise in declaration order, so reordering them in the
// header would break this.
BM_TaskGroup::BM_TaskGroup(std::string groupTypeId, BM_TaskGroupCollection& parent)
    : taskEntries{this},
      groupDetailsRandomizer(std::make_unique<BM_TaskGroupDetailsRandomizer>(groupTypeId)),
      taskGroupId(std::move(groupTypeId)),
      staticData(
          &CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find(taskGroupId)),
      parentGroupCollection(&parent),
      taskContainerId(parent.TaskContainerId()) {}

BM_TaskGroup::~BM_TaskGroup() {
  KillLifeToken();
}

void BM_TaskGroup::UpdateData(const pdata::TaskSystemGroupData& record) {
  taskEntries.UpdateData(
      record.groupentries(),
      [](const pdata::TaskSystemEntryData& entry) -> const std::string& {
        return entry.entrytypeid();
      },
      [this](const pdata::TaskSystemEntryData& entry) {
        return std::make_shared<BM_TaskGroupEntry>(entry.entrytypeid(), *this);
      });
}

}  // namespace GameModels::Base::Tasks
