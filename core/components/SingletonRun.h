#pragma once
// SingletonRun: which run the class-level singleton records belong to.
//
// A run is the life of one Engine::SceneManager. The records of the
// component singletons (ComponentSingleton, SceneComponentSingleton) are
// class-level state; each record remembers the run it was made in, and a
// record of an earlier run reads as never set, so "destroyed for the rest of
// the run" means exactly that and a new scene manager starts afresh. The run
// changes when SceneManager::Current() is another (non-null) manager than the
// one seen last, or when StartNewRun() is called (test fixtures that make
// their managers one after another, possibly at the same address, call it).
// Main thread only.
#include <cstdint>

namespace Engine {
class SceneManager;
}

namespace CoreGame {

class SingletonRun {
 public:
  // The current run's number; never 0.
  static uint64_t Current();
  static void StartNewRun();

 private:
  static const Engine::SceneManager* lastManager;
  static uint64_t run;
};

}  // namespace CoreGame
