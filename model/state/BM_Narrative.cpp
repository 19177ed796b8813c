/*
 * Mirrors the tasks of narrative source into stages and derives from those stages whether
 * customers may spawn. Batches arrive from the added and remove events of the task-group entries.
 * An added batch is mounted first, then the whole list is scanned for finished tasks, and the
 * spawn flag is recomputed last. SetCustomersSpawnState writes the same flag, so a value set there
 * lasts only until the next batch.
 */
#include "model/state/BM_Narrative.h"

#include "client_view_data/view_data_narrative.pb.h"
#include "pdata/events_progress.pb.h"
#include "pdata/tasks_progress.pb.h"

#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/tasks/BM_CombinedTaskGroup.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "shell/config/ClientConfigsAccessor.h"

namespace GameModels {

BM_Narrative::BM_Narrative() {
  allNarrativeTasks = std::make_unique<TasksList>(this, false);
  chapters = std::make_unique<BM_Chapters>();
  narrativeStages = std::make_unique<StagesDictionary>(this);
  isCustomersSpawnDisabled =
      std::make_unique<CoreGame::EventedProperty<BM_Narrative, bool>>(false, this);

  using Collection = Base::Tasks::BM_CombinedTaskGroupEntry::TasksList::Collection;
  // The walk covers the groups and entries present now, so the root's task groups must be built
  // before this model.
  auto& groups = GameModelsRoot::BaseRoot().Tasks().TasksGroups().TaskGroups();
  for (const auto& group : groups.Elements()) {
    for (const auto& entry : group->GroupEntries().Elements()) {
      entry->EntryTasks().AddedEvent().AddListener(
          WeakCallbacks(), [this](const Collection& added) { OnTasksAdded(added); }, false);
      entry->EntryTasks().RemoveEvent().AddListener(
          WeakCallbacks(), [this](const Collection& removed) { OnTasksRemoved(removed); }, false);
    }
  }
  // Without narrative view data the season list stays empty. A season's index is its position in
  // that data.
  if (const auto* narrative = CoreGameImpl::ClientConfigsAccessor::Instance()->Narrative()) {
    for (int i = 0; i < narrative->storiesseasons_size(); ++i)
      seasons.push_back(std::make_unique<BM_StorySeason>(i, narrative->storiesseasons(i)));
  }
  chapters->Init();
}

BM_Narrative::~BM_Narrative() {
  KillLifeToken();
}

void BM_Narrative::OnTasksAdded(const std::vector<TaskPtr>& added) {
  for (const TaskPtr& task : added)
    UpdateAddedTask(task);
  std::size_t i = 0;
  while (i < allNarrativeTasks->Count()) {
    // Copied, not referenced: the removal below takes the task out of the list while
    // UpdateRemoveTask still uses it for the stage lookup.
    const TaskPtr task = allNarrativeTasks->Elements()[i];
    // A completed task with a waiting time of 0 is not retired here; it stays until its own list
    // removes it.
    if (task->IsCompletedNow() && task->DynamicData().waitingaftercompletetasktime() != 0) {
      const std::size_t before = allNarrativeTasks->Count();
      // The index stays put after a removal, since the following task moves into the freed
      // position: removing index 1 of 3 brings the old index 2 to 1.
      UpdateRemoveTask(task);
      // A task whose stage another task of its id already retired stays in
      // the list: step past it.
      if (allNarrativeTasks->Count() == before)
        ++i;
    } else {
      ++i;
    }
  }
  UpdateState();
}

void BM_Narrative::OnTasksRemoved(const std::vector<TaskPtr>& removed) {
  for (const TaskPtr& task : removed)
    UpdateRemoveTask(task);
  UpdateState();
}

void BM_Narrative::UpdateAddedTask(const TaskPtr& task) {
  if (task->TaskSourceTypeId() != pdata::TaskSourceType_Narrative || task->IsCompletedNow())
    return;
  const std::string& id = task->UniqueID();
  auto it = narrativeStages->Elements().find(id);
  std::shared_ptr<BM_NarrativeStage> stage;
  if (it == narrativeStages->Elements().end()) {
    stage = std::make_shared<BM_NarrativeStage>(id);
    narrativeStages->Add(id, stage);
  } else {
    // A second task of the same id reuses the stage, and mounting it below makes it the stage's
    // current task in place of the first.
    stage = it->second;
  }
  allNarrativeTasks->Add(task);
  stage->MountStageTask(task);
}

void BM_Narrative::UpdateRemoveTask(const TaskPtr& task) {
  if (task->TaskSourceTypeId() != pdata::TaskSourceType_Narrative)
    return;
  // A second task of one unique id leaves with its stage's first.
  allNarrativeTasks->Remove(task);
  // The stage may already have left with another task of this id, so its presence is checked
  // first.
  if (narrativeStages->Elements().contains(task->UniqueID()))
    narrativeStages->Remove(task->UniqueID());
}

// Recomputed from all stages because several can block spawning at once: when one blocking stage
// goes, another may still hold the flag. One blocking stage is enough, and no stages at all gives
// false.
void BM_Narrative::UpdateState() {
  bool disabled = false;
  for (const auto& [id, stage] : narrativeStages->Elements())
    disabled = disabled || stage->GameStateDetails().iscustomersspawndisabled();
  isCustomersSpawnDisabled->SetValue(disabled);
}

void BM_Narrative::OnDisposed() {
  narrativeStages->Dispose();
}

}  // namespace GameModels
