#include "model/state/BM_NarrativeStage.h"

#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_NarrativeStage::BM_NarrativeStage(std::string stageTypeId)
    : stageTypeIdValue(std::move(stageTypeId)),
      staticDataValue(&CoreGameImpl::GameConfigsAccessor::Instance()->NarrativeStageTypes().Find(
          stageTypeIdValue)) {}

}  // namespace GameModels
