#pragma once
// FollowFingerStrategy: pans the camera towards the finger while an object
// is dragged near the screen edge. A finger inside borderFollowFinger
// (left and bottom inclusive, right and top exclusive) stops the pan;
// outside it the pan runs along the pivot's right and forward axes towards
// the finger at the curve's speed for the finger's distance from the
// screen centre, and does not decay. When the speed is zero the stop is
// reported once. The pivot is held weakly: once it is gone a finger steers
// nothing. Main thread only.
#include "core/events/WeakRef.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/RectTransform.h"
#include "view/world/camera/IStrategy.h"

namespace Engine {
class Transform;
}

class FollowFingerStrategy : public IStrategy {
 public:
  bool IsCameraMove() const override { return speed > 0.0f; }
  void CameraMove(float deltaTime,
                  const OffsetAction& cameraStepAction,
                  const OffsetAction& cameraStoppingAction) override;
  void ResetValue() override;
  void TouchBeganHandler(const glm::vec2& viewport) override { Follow(viewport); }
  void TouchMoveHandler(const glm::vec2& viewport) override { Follow(viewport); }

  void SetPivot(Engine::Transform* pivot) {
    currentCameraPivot = CoreGame::WeakRef<Engine::Transform>(pivot);
  }
  float Speed() const { return speed; }
  const glm::vec3& Direction() const { return direction; }

  // Scene data.
  Engine::AnimationCurve speedCurveFollowFinger =
      Engine::AnimationCurve::Flat(0.3f, 1.0f, 0.7f, 10.0f);
  Engine::Rect borderFollowFinger{0.3f, 0.3f, 0.4f, 0.4f};

 private:
  void Follow(const glm::vec2& viewport);

  glm::vec3 direction{0.0f};
  float speed = 0.0f;
  CoreGame::WeakRef<Engine::Transform> currentCameraPivot;
  bool stopAfterMove = false;
};
