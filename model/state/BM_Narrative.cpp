#include "model/state/BM_Narrative.h"

#include "pdata/tasks_progress.pb.h"

#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"

namespace GameModels {

using Base::Tasks::BM_CombinedTaskGroupEntry;

BM_Narrative::BM_Narrative() {
  for (const auto& group : GameModelsRoot::BaseRoot().Tasks().TaskGroups()) {
    for (const auto& entry : group->GroupEntries()) {
      using List = BM_CombinedTaskGroupEntry::TaskList::Collection;
      entry->EntryTasks().AddedEvent().AddListener(
          WeakCallbacks(), CoreGame::Callback<const List&>(
                               this, [this](const List& added) { OnTasksAdded(added); }));
      entry->EntryTasks().RemoveEvent().AddListener(
          WeakCallbacks(), CoreGame::Callback<const List&>(
                               this, [this](const List& removed) { OnTasksRemoved(removed); }));
    }
  }
}

BM_Narrative::~BM_Narrative() {
  KillLifeToken();
}

void BM_Narrative::OnTasksAdded(const std::vector<TaskPtr>& tasks) {
  for (const TaskPtr& task : tasks) {
    if (task->TaskSourceTypeId() != pdata::TaskSourceType_Narrative || task->IsCompleted().Value())
      continue;
    auto it = narrativeStages.Elements().find(task->UniqueID());
    std::shared_ptr<BM_NarrativeStage> stage;
    if (it == narrativeStages.Elements().end()) {
      stage = std::make_shared<BM_NarrativeStage>(task->UniqueID());
      narrativeStages.Add(task->UniqueID(), stage);
    } else {
      stage = it->second;
    }
    stage->MountStageTask(task);
  }
}

void BM_Narrative::OnTasksRemoved(const std::vector<TaskPtr>& tasks) {
  for (const TaskPtr& task : tasks) {
    if (task->TaskSourceTypeId() != pdata::TaskSourceType_Narrative)
      continue;
    narrativeStages.Remove(task->UniqueID());
  }
}

void BM_Narrative::OnDisposed() {
  narrativeStages.Dispose();
}

}  // namespace GameModels
