/*
 * Counts singleton runs by scene manager changes, so static state stamped with an older number
 * resets.
 */
#include "core/components/SingletonRun.h"

#include "engine/SceneManager.h"

namespace CoreGame {

const Engine::SceneManager* SingletonRun::lastManager = nullptr;
uint64_t SingletonRun::run = 1;

uint64_t SingletonRun::Current() {
  const Engine::SceneManager* manager = Engine::SceneManager::Current();
  if (manager != lastManager) {
    ++run;
    lastManager = manager;
  }
  return run;
}

void SingletonRun::StartNewRun() {
  ++run;
  // Without this, the next Current() could count the same manager change again.
  lastManager = Engine::SceneManager::Current();
}

}  // namespace CoreGame
