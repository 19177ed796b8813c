#pragma once
// BM_NarrativeStage: one story stage, carried by the narrative task whose
// unique id is the stage type id. Its view data and config must exist; its
// game-state limits are the first details listing it (an empty message when
// none does). StageCompletedEvent fires each time its task is accomplished;
// CompleteStage(branch) completes the stage's branch-th empty sub-task.
#include <cstdint>
#include <memory>
#include <string>

#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace client_view_data {
class ViewData_NarrativeStage;
class ViewData_NarrativeStage_GameStateDetails;
}  // namespace client_view_data
namespace config_game {
class NarrativeStageType;
}  // namespace config_game

namespace GameModels {

namespace Base::Tasks {
class BM_Task;
}

class BM_NarrativeStage final : public CoreGame::UpdatableObject {
 public:
  using TaskPtr = std::shared_ptr<Base::Tasks::BM_Task>;

  explicit BM_NarrativeStage(std::string stageTypeId);
  ~BM_NarrativeStage() override;

  const std::string& StageTypeId() const { return stageTypeId; }
  const client_view_data::ViewData_NarrativeStage& ClientStaticData() const {
    return *clientStaticData;
  }
  const client_view_data::ViewData_NarrativeStage_GameStateDetails& GameStateDetails() const {
    return *gameStateDetails;
  }
  const config_game::NarrativeStageType& StaticData() const { return *staticData; }
  CoreGame::IEventedProperty<BM_NarrativeStage, TaskPtr>& StageTask() { return stageTask; }
  CoreGame::IWeakEventArgs1<BM_NarrativeStage*>& StageCompletedEvent() {
    return stageCompletedEvent;
  }

  void MountStageTask(const TaskPtr& task);
  // Nothing for a branch outside the stage task's empty sub-tasks or one
  // already completed.
  void CompleteStage(int32_t branchIndex);

 private:
  CoreGame::EventedProperty<BM_NarrativeStage, TaskPtr> stageTask;
  CoreGame::WeakEventArgs1<BM_NarrativeStage*> stageCompletedEvent;
  std::string stageTypeId;
  const client_view_data::ViewData_NarrativeStage* clientStaticData;
  const config_game::NarrativeStageType* staticData;
  // Empty when no details name the stage; never null.
  std::unique_ptr<client_view_data::ViewData_NarrativeStage_GameStateDetails> gameStateDetails;
};

}  // namespace GameModels
