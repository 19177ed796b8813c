#include "model/tasks/BM_TaskGroup.h"

#include "model/tasks/BM_TaskGroupCollection.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels::Base::Tasks {

BM_TaskGroup::BM_TaskGroup(std::string groupTypeId, BM_TaskGroupCollection& parentCollection)
    : taskGroupId(std::move(groupTypeId)),
      taskContainerId(parentCollection.TaskContainerId()),
      staticData(
          &CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups().Find(taskGroupId)),
      parent(&parentCollection) {}

BM_TaskGroup::~BM_TaskGroup() = default;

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
