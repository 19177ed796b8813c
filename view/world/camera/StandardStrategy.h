#pragma once
// StandardStrategy: moves the pivot a wanted distance along a direction,
// consuming it through mainSettings (the speed falls with the remaining
// distance), and reports the exact rest on the last frame, which ends the
// move.
//
// Dragging: a touch began records the floor point under the finger; each
// touch move wants the pivot moved by that point minus the floor point now
// under the finger, so the first touched point converges on the finger.
// After a reset the next touch move only records its point. A touch whose
// ray misses the floor raises the projection error. The camera is held
// weakly: once it is gone touches move nothing. Main thread only.
#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "view/world/camera/ChangebleDeltaByTime.h"
#include "view/world/camera/IStrategy.h"

namespace Engine {
class Camera;
}

class StandardStrategy : public IStrategy {
 public:
  bool IsCameraMove() const override { return distanceToStop > 0.0f; }
  void CameraMove(float deltaTime,
                  const OffsetAction& cameraStepAction,
                  const OffsetAction& cameraStoppingAction) override;
  void TouchBeganHandler(const glm::vec2& viewport) override;
  void TouchMoveHandler(const glm::vec2& viewport) override;
  void ResetValue() override;

  void SetCamera(Engine::Camera* rigCamera);
  void SetValue(const glm::vec3& vector, float stopRadius = 0.0f);
  void MultiplyDistanceToStop(float factor) { distanceToStop *= factor; }

  float DistanceToStop() const { return distanceToStop; }
  const glm::vec3& Direction() const { return direction; }

  // Scene data: the speed curve of the glide.
  ChangebleDeltaByTime mainSettings;

 protected:
  glm::vec3 direction{0.0f};
  float distanceToStop = 0.0f;
  glm::vec3 startTouchOnPlane{0.0f};
  bool needResetStartTouchOnPlane = false;
  CoreGame::WeakRef<Engine::Camera> camera;
};

// The drag of the view by the finger; a flick lengthens its glide.
class FromFingerStrategy : public StandardStrategy {
 public:
  float flickCoefficient = 50.0f;
  float minFlickDelta = 1.0f;
  float maxFlickDelta = 3.0f;
};
