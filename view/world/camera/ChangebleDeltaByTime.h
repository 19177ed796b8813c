#pragma once
// ChangebleDeltaByTime: consumes a signed remaining distance at a speed that
// depends on that distance, one frame at a time.
//
// ChangeDeltaByTime(d, dt, step, finish, accelerate):
// - d approximately zero: nothing (a pending stop stays pending);
// - a pending stop (Stop()): it clears, d becomes 0 and finish(0) runs;
// - otherwise the step is speedByDistance at |d| times dt times
//   accelerate; while it leaves d on the same side of zero, d shrinks by
//   it and step(+/- the step) runs; the frame that would cross zero sets d
//   to 0 and reports the exact rest through finish(old d).
// The default curve gives speed 2 at distance 0, 7 at 5 and 12 from 10 on.
// Main thread only.
#include <functional>

#include "engine/animation/AnimationCurve.h"

class ChangebleDeltaByTime {
 public:
  using Action = std::function<void(float)>;

  void ChangeDeltaByTime(float& deltaDistance,
                         float deltaTime,
                         const Action& stepAction,
                         const Action& finishAction,
                         float accelerate = 1.0f);
  void Stop() { isNeedStop = true; }
  bool IsNeedStop() const { return isNeedStop; }

  Engine::AnimationCurve speedByDistance = Engine::AnimationCurve::Flat(0.0f, 2.0f, 10.0f, 12.0f);

 private:
  bool isNeedStop = false;
};
