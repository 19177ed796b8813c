/*
 * Turns a wanted zoom percent into camera settings, with Apply as the single place that touches
 * the scene. Normal zooming goes through UpdateCurrentPercent, which stores the percent and
 * applies it. The return to default calls Apply directly with its own gliding value, because the
 * stored percent already holds the goal.
 */
#include "view/world/camera/ScalableCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void ScalableCameraController::Initialize(Engine::Camera& currentCamera,
                                          Engine::Transform& pivotOfDistance,
                                          Engine::Transform& currentCameraPivot,
                                          const glm::vec3& pivotPosition) {
  camera = CoreGame::WeakRef<Engine::Camera>(&currentCamera);
  cameraPivot = CoreGame::WeakRef<Engine::Transform>(&currentCameraPivot);
  distancePivot = CoreGame::WeakRef<Engine::Transform>(&pivotOfDistance);
  pivotPositionWithoutScaleOffset = pivotPosition;
  // The desired percent from the scene data becomes the default, and applying it at once makes the
  // view start there without a glide.
  defaultScale = desiredPercent;
  UpdateCurrentPercent(desiredPercent);
}

void ScalableCameraController::Set(float deltaTime,
                                   const glm::vec3& pivotPosition,
                                   float returnToDefaultTime) {
  // Stored before either branch, since Apply reads it in both modes.
  pivotPositionWithoutScaleOffset = pivotPosition;
  if (isToDefaultMode) {
    currentDefaultScale = Engine::Mathf::SmoothDamp(
        currentDefaultScale, defaultScale, returnToDefaultSpeed, returnToDefaultTime, deltaTime);
    Apply(currentDefaultScale);
    if (std::fabs(currentDefaultScale - defaultScale) < 0.01f)
      isToDefaultMode = false;
    return;
  }
  // At rest nothing is applied, so a new pivot position reaches the settings only with the next
  // zoom step.
  if (Engine::Mathf::Approximately(desiredPercent, currentPercent))
    return;
  float gap = desiredPercent - currentPercent;
  const auto move = [this](float deltaPercent) {
    UpdateCurrentPercent(currentPercent + deltaPercent);
  };
  // The gap is a local value; progress is kept in currentPercent alone. The same lambda takes the
  // ordinary steps and the final rest.
  speedChangeScalePercent.ChangeDeltaByTime(gap, deltaTime, move, move);
}

void ScalableCameraController::SetDesiredPercent(float deltaDesiredPercent) {
  // Clamping the sum means no surplus builds up: 0.9 plus 0.3 gives 1, and a following -0.1 gives
  // 0.9 at once.
  desiredPercent = std::clamp(desiredPercent + deltaDesiredPercent, 0.0f, 1.0f);
}

void ScalableCameraController::ResetToDefault() {
  isToDefaultMode = true;
  // Must be read before currentPercent is overwritten below, or the glide would start at its goal
  // and the view would jump.
  currentDefaultScale = currentPercent;
  returnToDefaultSpeed = 0.0f;
  desiredPercent = defaultScale;
  currentPercent = defaultScale;
}

void ScalableCameraController::UpdateCurrentPercent(float newCurrentPercent) {
  currentPercent = newCurrentPercent;
  Apply(currentPercent);
}

void ScalableCameraController::Apply(float percent) {
  Engine::Camera* liveCamera = camera.Target();
  Engine::Transform* liveDistancePivot = distancePivot.Target();
  Engine::Transform* livePivot = cameraPivot.Target();
  if (liveCamera == nullptr || liveDistancePivot == nullptr || livePivot == nullptr)
    return;
  orthographicSettings.SetCameraOrthographicSize(percent, *liveCamera);
  perspectiveSettings.SetCameraPosition(percent, *liveDistancePivot, *livePivot,
                                        pivotPositionWithoutScaleOffset);
  perspectiveSettings.SetFov(percent, *liveCamera);
}
