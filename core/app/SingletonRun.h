#pragma once
// SingletonRun: which run the class-level singleton records belong to.
//
// A run is the time during which one Engine::SceneManager is current (or,
// without a running engine, the time during which none is). The records of
// the component singletons and settings assets are class-level state; each
// remembers the run it was made in, and a record of another run reads as
// never set, so "destroyed for the rest of the run" means exactly that and a
// new engine run starts afresh. The run changes whenever
// SceneManager::Current() is seen to differ from the last value seen, and when
// StartNewRun() is called (test fixtures that make runtimes one after
// another, possibly at one address, call it). A manager's own shutdown runs
// while it is still current, so its records stay valid until it is gone.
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
