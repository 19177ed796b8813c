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
FoundCycle foundCycle;

void ForgetFoundCycle(const GameCycleManager* cycle) {
  if (foundCycle.cycle == cycle)
    foundCycle = FoundCycle{};
}

}  // namespace

GameCycleManager::GameCycleManager() {
  SetReceivesFrameUpdate(true);
  SetReceivesEndOfFrameUpdate(true);
}

GameCycleManager::~GameCycleManager() {
  ForgetFoundCycle(this);
}

void GameCycleManager::ClearBeforeDestroy() {
  ForgetFoundCycle(this);
  ComponentSingleton::ClearBeforeDestroy();
}

namespace {

// The cycle found before, when it still is the one a full look-up would give.
GameCycleManager* CycleFoundBefore() {
  const bool valid = foundCycle.cycle != nullptr && foundCycle.life->alive;
  return valid && foundCycle.run == SingletonRun::Current() ? foundCycle.cycle : nullptr;
}

GameCycleManager* RememberCycle(GameCycleManager* cycle) {
  if (cycle != nullptr)
    foundCycle = FoundCycle{cycle, cycle->GetLifeToken().State().get(), SingletonRun::Current()};
  return cycle;
}

}  // namespace

// The cycle's side of the seam: the running cycle is this component.
GameCycle& GameCycle::Current() {
  if (GameCycleManager* cycle = CycleFoundBefore())
    return *cycle;
  return *RememberCycle(&GameCycleManager::Instance());
}

bool GameCycle::CurrentWasDestroyed() {
  return CycleFoundBefore() == nullptr && GameCycleManager::WasDestroyed();
}

GameCycle* GameCycle::CurrentUnlessDestroyed() {
  if (GameCycleManager* cycle = CycleFoundBefore())
    return cycle;
  return RememberCycle(GameCycleManager::InstanceUnlessDestroyed());
}

}  // namespace CoreGame
