#pragma once
// ScalableCameraController: the rig's zoom, a percent from 0 (closest) to
// 1 (farthest) applied to the main camera's orthographic size, the
// distance pivot's distance from the pivot and the field of view.
//
// SetDesiredPercent adds to where the zoom is going (clamped to [0, 1],
// also during a return to default). Each frame (Set) the gap between the
// desired and the current percent is taken afresh and consumed by
// speedChangeScalePercent, so the zoom lands exactly on the desired
// percent; Stop drops one frame's step. A return to default glides the
// applied percent back to the starting one by smooth damp (the rig's
// returnToDefaultTime) while the current and desired percent jump there at
// once; it ends within 0.01. Camera and pivots are held weakly: while any of
// them is gone the percent still moves but nothing is applied. Main thread
// only.
#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "view/world/camera/CameraController.h"
#include "view/world/camera/ChangebleDeltaByTime.h"
#include "view/world/camera/ICameraScaleSettings.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

class ScalableCameraController : public CameraController {
 public:
  void Initialize(Engine::Camera& currentCamera,
                  Engine::Transform& distancePivot,
                  Engine::Transform& currentCameraPivot,
                  const glm::vec3& pivotPositionWithoutScaleOffset);
  // `returnToDefaultTime` is the rig's.
  void Set(float deltaTime,
           const glm::vec3& pivotPositionWithoutScaleOffset,
           float returnToDefaultTime);
  void SetDesiredPercent(float deltaDesiredPercent);
  void Stop() { speedChangeScalePercent.Stop(); }
  void ResetToDefault();

  float CurrentScalePercent() const { return currentPercent; }
  float DesiredPercent() const { return desiredPercent; }
  bool IsToDefaultMode() const { return isToDefaultMode; }
  void SetIsToDefaultMode(bool on) { isToDefaultMode = on; }

  // Scene data.
  ChangebleDeltaByTime speedChangeScalePercent;
  float desiredPercent = 0.5f;
  CameraOrthographicScaleSettings orthographicSettings;
  CameraPerspectiveScaleSettings perspectiveSettings;

 private:
  void UpdateCurrentPercent(float newCurrentPercent);
  void Apply(float percent);

  CoreGame::WeakRef<Engine::Camera> camera;
  CoreGame::WeakRef<Engine::Transform> cameraPivot;
  CoreGame::WeakRef<Engine::Transform> distancePivot;
  float currentPercent = 1.0f;
  glm::vec3 pivotPositionWithoutScaleOffset{0.0f};
  float defaultScale = 0.0f;
  float currentDefaultScale = 0.0f;
  float returnToDefaultSpeed = 0.0f;
  bool isToDefaultMode = false;
};
