/*
 * Turns a finger's viewport position into a direction and speed that persist from frame to frame
 * until a touch or a reset changes them.
 */
#include "view/world/camera/FollowFingerStrategy.h"

#include "engine/platform/Mathf.h"
#include "engine/scene/Transform.h"

void FollowFingerStrategy::Follow(const glm::vec2& viewport) {
  const Engine::Transform* pivot = currentCameraPivot.Target();
  const Engine::Rect& inner = borderFollowFinger;
  const bool insideInner = viewport.x >= inner.x && viewport.x < inner.x + inner.width &&
                           viewport.y >= inner.y && viewport.y < inner.y + inner.height;
  if (pivot == nullptr || insideInner) {
    ResetValue();
    return;
  }
  // A finger at (0.9, 0.5) gives (0.4, 0), so the distance is 0.4 and n is (1, 0): the pan runs
  // purely along the pivot's right axis.
  const glm::vec2 fromCentre = viewport - glm::vec2(0.5f, 0.5f);
  const float distance = glm::length(fromCentre);
  speed = speedCurveFollowFinger.Evaluate(distance);
  const glm::vec2 n = distance > 0.0f ? fromCentre / distance : glm::vec2(0.0f);
  direction = pivot->Right() * n.x + pivot->Forward() * n.y;
}

void FollowFingerStrategy::CameraMove(float deltaTime,
                                      const OffsetAction& cameraStepAction,
                                      const OffsetAction& cameraStoppingAction) {
  if (Engine::Mathf::ApproximatelyZero(speed)) {
    // The flag keeps idle frames from repeating the stop; a new pan clears it, so the next stop is
    // reported again.
    if (!stopAfterMove) {
      stopAfterMove = true;
      cameraStoppingAction(glm::vec3(0.0f));
    }
    return;
  }
  stopAfterMove = false;
  cameraStepAction(direction * speed * deltaTime);
}

void FollowFingerStrategy::ResetValue() {
  direction = glm::vec3(0.0f);
  speed = 0.0f;
}
