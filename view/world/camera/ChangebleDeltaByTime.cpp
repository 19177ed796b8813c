/*
 * Uses up a signed distance over successive calls, handing each portion to a callback.
 */
#include "view/world/camera/ChangebleDeltaByTime.h"

#include <cmath>

#include "engine/platform/Mathf.h"

void ChangebleDeltaByTime::ChangeDeltaByTime(float& deltaDistance,
                                             float deltaTime,
                                             const Action& stepAction,
                                             const Action& finishAction,
                                             float accelerate) {
  if (Engine::Mathf::ApproximatelyZero(deltaDistance))
    return;
  if (isNeedStop) {
    isNeedStop = false;
    deltaDistance = 0.0f;
    finishAction(0.0f);
    return;
  }
  // With the default curve and 5 left, a 0.1 s frame steps 7 * 0.1 = 0.7 and leaves 4.3; a 1 s
  // frame would step 7, cross zero and finish with 5. For -5 the signs are mirrored.
  const float step = speedByDistance.Evaluate(std::fabs(deltaDistance)) * deltaTime * accelerate;
  const float old = deltaDistance;
  if (deltaDistance > 0.0f) {
    deltaDistance -= step;
    if (deltaDistance < 0.0f) {
      deltaDistance = 0.0f;
      finishAction(old);
    } else {
      stepAction(step);
    }
  } else {
    deltaDistance += step;
    if (deltaDistance > 0.0f) {
      deltaDistance = 0.0f;
      finishAction(old);
    } else {
      stepAction(-step);
    }
  }
}
