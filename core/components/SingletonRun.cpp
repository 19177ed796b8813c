#include "core/components/SingletonRun.h"

#include "engine/SceneManager.h"

namespace CoreGame {

const Engine::SceneManager* SingletonRun::lastManager = nullptr;
uint64_t SingletonRun::run = 1;

uint64_t SingletonRun::Current() {
  const Engine::SceneManager* manager = Engine::SceneManager::Current();
  // No manager (between runs, or while one shuts down) keeps the run: the
  // records stay as they are until another manager shows up.
  if (manager != nullptr && manager != lastManager) {
    // The first manager seen keeps run 1.
    if (lastManager != nullptr) ++run;
    lastManager = manager;
  }
  return run;
}

void SingletonRun::StartNewRun() {
  ++run;
  lastManager = Engine::SceneManager::Current();
}

}  // namespace CoreGame
