/*
 * Builds the combined groups from the configs and feeds them the raw groups that appear in the
 * containers. Construction needs only the configs, while Init also needs the model root and its
 * containers; from then on, add and remove events are routed by group id.
 */
#include "model/tasks/BM_CombinedTaskGroups.h"

#include "config_game/config_task_system.pb.h"

#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_TaskGroup.h"
#include "model/tasks/BM_TaskGroupCollection.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels::Base::Tasks {

BM_CombinedTaskGroups::BM_CombinedTaskGroups() {
  taskGroups = std::make_unique<GroupsList>(this, false);
  // Without configs the list stays empty and TryFind gives null for any id.
  if (const auto* game = CoreGameImpl::GameConfigsAccessor::Instance()) {
    for (const auto& [id, group] : game->TaskSystemGroups())
      taskGroups->Add(std::make_shared<BM_CombinedTaskGroup>(id, group));
  }
}

BM_CombinedTaskGroups::~BM_CombinedTaskGroups() {
  KillLifeToken();
}

BM_CombinedTaskGroup* BM_CombinedTaskGroups::TryFind(const std::string& groupTypeId) const {
  for (const auto& group : taskGroups->Elements()) {
    if (group->TaskGroupId() == groupTypeId)
      return group.get();
  }
  return nullptr;
}

void BM_CombinedTaskGroups::Init() {
  // The groups are initialised before subscribing, because raw groups that already exist are
  // reported during the subscription.
  for (const auto& group : taskGroups->Elements())
    group->Init();
  using Pair = BM_TaskGroupCollection::GroupsDictionary::KeyValuePair;
  GameModelsRoot::BaseRoot().TaskContainers().ForEach([this](BM_TaskGroupCollection& collection) {
    collection.TaskGroups().InstantAddedEvent().AddListener(
        WeakCallbacks(), [this](const Pair& pair) {
          // A raw group whose id has no config group is ignored.
          if (BM_CombinedTaskGroup* group = TryFind(pair.first))
            group->AddTrackingGroup(*pair.second);
        });
    collection.TaskGroups().InstantRemoveEvent().AddListener(
        WeakCallbacks(),
        [this](const Pair& pair) {
          if (BM_CombinedTaskGroup* group = TryFind(pair.first))
            group->RemoveTrackingGroup(*pair.second);
        },
        false);
  });
}

}  // namespace GameModels::Base::Tasks
