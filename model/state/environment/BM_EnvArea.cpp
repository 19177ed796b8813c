#include "model/state/environment/BM_EnvArea.h"

#include <algorithm>

#include "model/state/BM_Event.h"

namespace GameModels {

BM_EnvArea::BM_EnvArea(std::string areaTypeId, const config_game::EnvStructureType& config)
    : envAreaTypeId(std::move(areaTypeId)), staticData(&config) {}

BM_EnvArea::~BM_EnvArea() {
  KillLifeToken();
}

void BM_EnvArea::RemoveGameLogicTag(const std::string& tag) {
  auto it = std::find(gameLogicTags.begin(), gameLogicTags.end(), tag);
  if (it != gameLogicTags.end())
    gameLogicTags.erase(it);
}

void BM_EnvArea::UpdateAffectedEvent(BM_Event* event) {
  affectedByEvent.SetValue(CoreGame::WeakRef<BM_Event>(event));
}

}  // namespace GameModels
