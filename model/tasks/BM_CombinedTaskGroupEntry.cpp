#include "model/tasks/BM_CombinedTaskGroupEntry.h"

#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_TaskGroupEntry.h"
#include "model/tasks/BM_TasksProgress.h"

namespace GameModels::Base::Tasks {

BM_CombinedTaskGroupEntry::BM_CombinedTaskGroupEntry(
    std::string entryTypeId,
    const config_game::TaskSystem_Entry& staticData,
    BM_CombinedTaskGroup& parentTasksGroup)
    : entryTypeIdValue(std::move(entryTypeId)),
      staticDataValue(&staticData),
      parent(&parentTasksGroup) {}

BM_CombinedTaskGroupEntry::~BM_CombinedTaskGroupEntry() = default;

void BM_CombinedTaskGroupEntry::AddTrackingEntry(BM_TaskGroupEntry& entry) {
  BM_TasksProgress& progress = entry.TasksProgress();
  sourceTasksProgresses.emplace_back(&progress);
  using Pair = BM_TasksProgress::TaskMap::KeyValuePair;
  progress.Tasks().InstantAddedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Pair&>(
                           this, [this](const Pair& added) { entryTasks.Add(added.second); }));
  progress.Tasks().InstantRemoveEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<const Pair&>(this, [this](const Pair& removed) {
        entryTasks.Remove(removed.second);
      }));
}

void BM_CombinedTaskGroupEntry::RemoveTrackingEntry(BM_TaskGroupEntry& entry) {
  BM_TasksProgress& progress = entry.TasksProgress();
  std::erase_if(sourceTasksProgresses, [&](const CoreGame::WeakRef<BM_TasksProgress>& held) {
    return held.Target() == &progress;
  });
  for (const auto& [key, task] : progress.Tasks().Elements())
    entryTasks.Remove(task);
  WeakCallbacks().ClearListeners(progress.Tasks().InstantAddedEvent());
  WeakCallbacks().ClearListeners(progress.Tasks().InstantRemoveEvent());
}

}  // namespace GameModels::Base::Tasks
