#include "core/components/GameCycleManager.h"

#include <cstdint>

#include "core/app/SingletonRun.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

namespace {

// The cycle as last found, with the run it belongs to and its life state:
// every queued change asks for it, and the singleton's own look-up does more.
// It is trusted only in that run while that state lives, and the cycle lets
// go of it when it starts to go (ClearBeforeDestroy, destructor).
struct FoundCycle {
  GameCycleManager* cycle = nullptr;
  const Engine::LifeState* life = nullptr;
  uint64_t run = 0;
};
FoundCycle found;

void Forget(const GameCycleManager* cycle) {
  if (found.cycle == cycle)
    found = FoundCycle{};
}

}  // namespace

GameCycleManager::GameCycleManager() {
  SetReceivesFrameUpdate(true);
  SetReceivesEndOfFrameUpdate(true);
}

GameCycleManager::~GameCycleManager() {
  Forget(this);
}

void GameCycleManager::ClearBeforeDestroy() {
  Forget(this);
  ComponentSingleton::ClearBeforeDestroy();
}

namespace {

// The cycle found before, when it still is the one a full look-up would give.
GameCycleManager* FoundBefore() {
  const bool valid = found.cycle != nullptr && found.life->alive;
  return valid && found.run == SingletonRun::Current() ? found.cycle : nullptr;
}

GameCycleManager* Remember(GameCycleManager* cycle) {
  if (cycle != nullptr)
    found = FoundCycle{cycle, cycle->GetLifeToken().State().get(), SingletonRun::Current()};
  return cycle;
}

}  // namespace

// The cycle's side of the seam: the running cycle is this component.
GameCycle& GameCycle::Current() {
  if (GameCycleManager* cycle = FoundBefore())
    return *cycle;
  return *Remember(&GameCycleManager::Instance());
}

bool GameCycle::CurrentWasDestroyed() {
  return FoundBefore() == nullptr && GameCycleManager::WasDestroyed();
}

GameCycle* GameCycle::CurrentUnlessDestroyed() {
  if (GameCycleManager* cycle = FoundBefore())
    return cycle;
  return Remember(GameCycleManager::InstanceUnlessDestroyed());
}

}  // namespace CoreGame
