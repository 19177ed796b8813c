#include "core/components/GameCycleManager.h"

namespace CoreGame {

GameCycleManager::GameCycleManager() {
  SetReceivesFrameUpdate(true);
  SetReceivesEndOfFrameUpdate(true);
}

GameCycleManager::~GameCycleManager() = default;

// The cycle's side of the seam: the running cycle is this component.
GameCycle& GameCycle::Current() {
  return GameCycleManager::Instance();
}

bool GameCycle::CurrentWasDestroyed() {
  return GameCycleManager::WasDestroyed();
}

GameCycle* GameCycle::CurrentUnlessDestroyed() {
  return GameCycleManager::InstanceUnlessDestroyed();
}

}  // namespace CoreGame
