/*
 * Ties a stage id to its view data, config and game-state limits, then links it to the task that
 * carries it. The lookups happen once, at construction, so a stage that exists has its view data.
 * MountStageTask supplies the task whose accomplishment is passed on as the stage's completion,
 * and CompleteStage works through that same task.
 */
#include "model/state/BM_NarrativeStage.h"

#include <algorithm>

#include "client_view_data/view_data_narrative.pb.h"
#include "config_game/config_narrative_stages_types.pb.h"

#include "core/Exceptions.h"
#include "model/subtasks/BM_SubTask_Empty.h"
#include "model/tasks/BM_Task.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_NarrativeStage::BM_NarrativeStage(std::string id)
    : stageTask{this},
      stageTypeId(std::move(id)),
      gameStateDetails(
          std::make_unique<client_view_data::ViewData_NarrativeStage_GameStateDetails>()) {
  const auto* narrative = CoreGameImpl::ClientConfigsAccessor::Instance()->Narrative();
  if (narrative == nullptr)
    throw CoreGame::NullReferenceException("No narrative view data.");
  auto it = narrative->narrativestages().find(stageTypeId);
  if (it == narrative->narrativestages().end())
    throw CoreGame::NullReferenceException("Element with " + stageTypeId + " not found.");
  // Points into the accessor's data without owning it, as does the config pointer below; both must
  // outlive the stage. The limits, by contrast, are copied.
  clientStaticData = &it->second;
  staticData =
      &CoreGameImpl::GameConfigsAccessor::Instance()->NarrativeStageTypes().Find(stageTypeId);
  for (const auto& details : narrative->narrativestagegamestatedetails()) {
    const auto& ids = details.narrativestagestypeids();
    if (std::find(ids.begin(), ids.end(), stageTypeId) != ids.end()) {
      *gameStateDetails = details;
      // The first match wins: if two details list this id, the later one is ignored.
      break;
    }
  }
}

BM_NarrativeStage::~BM_NarrativeStage() {
  KillLifeToken();
}

void BM_NarrativeStage::MountStageTask(const TaskPtr& task) {
  stageTask.SetValue(task);
  task->TaskAccomplishedEvent().AddListener(
      WeakCallbacks(), [this](Base::Tasks::BM_Task*) { stageCompletedEvent.Invoke(this); }, false);
}

void BM_NarrativeStage::CompleteStage(int32_t branchIndex) {
  const TaskPtr& task = stageTask.Value();
  // Null until a task has been mounted, so an earlier call does nothing.
  if (!task)
    return;
  auto* branch = task->TryGetSpecificSubTaskInRow<BM_SubTask_Empty>(branchIndex);
  if (branch != nullptr && !branch->IsCompletedNow())
    branch->CompleteSubTask(0, false);
}

}  // namespace GameModels
