#include "model/tasks/BM_Tasks.h"

#include "core/Exceptions.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupCollection.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels::Base::Tasks {

BM_Tasks::BM_Tasks() {
  const auto& configGroups = CoreGameImpl::GameConfigsAccessor::Instance()->TaskSystemGroups();
  groups.reserve(configGroups.size());
  for (const auto& [id, group] : configGroups)
    groups.push_back(std::make_unique<BM_CombinedTaskGroup>(id, group));
}

BM_Tasks::~BM_Tasks() = default;

void BM_Tasks::Init() {
  BM_TaskContainers& containers = GameModelsRoot::BaseRoot().TaskContainers();
  containers.ForEach([this](BM_TaskGroupCollection& collection) {
    using Pair = BM_TaskGroupCollection::Groups::KeyValuePair;
    collection.TaskGroups().InstantAddedEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<const Pair&>(this, [this](const Pair& added) {
          if (BM_CombinedTaskGroup* group = TryFindTasksGroup(added.first))
            group->AddTrackingGroup(*added.second);
        }));
    collection.TaskGroups().InstantRemoveEvent().AddListener(
        WeakCallbacks(), CoreGame::Callback<const Pair&>(this, [this](const Pair& removed) {
          if (BM_CombinedTaskGroup* group = TryFindTasksGroup(removed.first))
            group->RemoveTrackingGroup(*removed.second);
        }));
  });
}

BM_CombinedTaskGroup* BM_Tasks::TryFindTasksGroup(std::string_view groupTypeId) const {
  for (const auto& group : groups) {
    if (group->TaskGroupId() == groupTypeId)
      return group.get();
  }
  return nullptr;
}

BM_CombinedTaskGroup& BM_Tasks::FindTasksGroup(std::string_view groupTypeId) const {
  if (BM_CombinedTaskGroup* group = TryFindTasksGroup(groupTypeId))
    return *group;
  throw CoreGame::NullReferenceException("Not found tasks group! Group: '" +
                                         std::string(groupTypeId) + "'");
}

BM_CombinedTaskGroupEntry* BM_Tasks::TryFindTasksEntry(std::string_view groupTypeId,
                                                       std::string_view entryTypeId) const {
  BM_CombinedTaskGroup* group = TryFindTasksGroup(groupTypeId);
  return group ? group->TryFindTasksEntry(entryTypeId) : nullptr;
}

BM_CombinedTaskGroupEntry& BM_Tasks::FindTasksEntry(std::string_view groupTypeId,
                                                    std::string_view entryTypeId) const {
  if (BM_CombinedTaskGroupEntry* entry = TryFindTasksEntry(groupTypeId, entryTypeId))
    return *entry;
  throw CoreGame::NullReferenceException("Not found tasks group entry! Group: '" +
                                         std::string(groupTypeId) + "', Entry: '" +
                                         std::string(entryTypeId) + "'");
}

void BM_Tasks::OnDisposed() {
  for (auto& group : groups)
    group->Dispose();
}

}  // namespace GameModels::Base::Tasks
