#pragma once
// GameCycleManager: the per-frame driver of the client's logic, a global
// component (ComponentSingleton) that is the running client's game cycle
// (GameCycle::Current()); the cycle's tables, queues and flush, and the frame
// order they follow, are described in core/cycle/GameCycle.h.
//
// It drives its cycle from the engine's per-frame update (FrameUpdate: tick,
// then one flush) and end-of-frame update (EndOfFrameUpdate: one more flush).
// As a game component it registers itself in its own strong table when it is
// constructed; its hooks are empty, so its own ticks do nothing.
// GameCycle::Current() and its siblings remember the instance they found and
// take it again while it lives in the same run (every queued change asks).
// Main thread only.
#include "core/components/ComponentSingleton.h"
#include "core/cycle/GameCycle.h"

namespace CoreGame {

class GameCycleManager : public ComponentSingleton<GameCycleManager>, public GameCycle {
 public:
  GameCycleManager();
  ~GameCycleManager() override;

 protected:
  void OnFrameUpdate() override { FrameUpdate(); }
  void OnEndOfFrameUpdate() override { EndOfFrameUpdate(); }
  void ClearBeforeDestroy() override;
};

}  // namespace CoreGame
