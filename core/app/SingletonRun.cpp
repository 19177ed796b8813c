#include "core/app/SingletonRun.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

namespace CoreGame {

const Engine::SceneManager* SingletonRun::lastManager = nullptr;
uint64_t SingletonRun::run = 1;

uint64_t SingletonRun::Current() {
  // A runtime that has shut down is still current while it releases its
  // scenes: that is the end of its own run, not a new one.
  const Engine::Runtime* runtime = Engine::Runtime::Current();
  if (runtime != nullptr && runtime->HasShutDown())
    return run;
  const Engine::SceneManager* manager = Engine::SceneManager::Current();
  if (manager != lastManager) {
    ++run;
    lastManager = manager;
  }
  return run;
}

void SingletonRun::StartNewRun() {
  ++run;
  lastManager = Engine::SceneManager::Current();
}

}  // namespace CoreGame
