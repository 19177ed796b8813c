#pragma once
// BM_NarrativeStage: one narrative stage that a player task carries (the
// task's UniqueID is the stage type id). StaticData is the config stage
// ("Element with <id> not found." for an unknown stage); StageTask is the
// task bound last.
#include <memory>
#include <string>

#include "config_game/config_narrative_stages_types.pb.h"

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"

namespace GameModels::Base::Tasks {
class BM_Task;
}

namespace GameModels {

class BM_NarrativeStage final : public CoreGame::UpdatableObject {
 public:
  using TaskPtr = std::shared_ptr<Base::Tasks::BM_Task>;

  explicit BM_NarrativeStage(std::string stageTypeId);

  const std::string& StageTypeId() const { return stageTypeIdValue; }
  const config_game::NarrativeStageType& StaticData() const { return *staticDataValue; }
  CoreGame::IEventedProperty<BM_NarrativeStage, TaskPtr>& StageTask() { return stageTask; }

  void MountStageTask(TaskPtr task) { stageTask.SetValue(std::move(task)); }

 private:
  std::string stageTypeIdValue;
  const config_game::NarrativeStageType* staticDataValue;
  CoreGame::EventedProperty<BM_NarrativeStage, TaskPtr> stageTask{this};
};

}  // namespace GameModels
