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
  camera = &currentCamera;
  cameraPivot = &currentCameraPivot;
  distancePivot = &pivotOfDistance;
  pivotPositionWithoutScaleOffset = pivotPosition;
  defaultScale = desiredPercent;
  UpdateCurrentPercent(desiredPercent);
}

void ScalableCameraController::Set(float deltaTime,
                                   const glm::vec3& pivotPosition,
                                   float returnToDefaultTime) {
  pivotPositionWithoutScaleOffset = pivotPosition;
  if (isToDefaultMode) {
    currentDefaultScale = Engine::Mathf::SmoothDamp(
        currentDefaultScale, defaultScale, returnToDefaultSpeed, returnToDefaultTime, deltaTime);
    Apply(currentDefaultScale);
    if (std::fabs(currentDefaultScale - defaultScale) < 0.01f)
      isToDefaultMode = false;
    return;
  }
  if (Engine::Mathf::Approximately(desiredPercent, currentPercent))
    return;
  float gap = desiredPercent - currentPercent;
  const auto move = [this](float deltaPercent) {
    UpdateCurrentPercent(currentPercent + deltaPercent);
  };
  speedChangeScalePercent.ChangeDeltaByTime(gap, deltaTime, move, move);
}

void ScalableCameraController::SetDesiredPercent(float deltaDesiredPercent) {
  desiredPercent = std::clamp(desiredPercent + deltaDesiredPercent, 0.0f, 1.0f);
}

void ScalableCameraController::ResetToDefault() {
  isToDefaultMode = true;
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
  if (camera == nullptr)
    return;
  orthographicSettings.SetCameraOrthographicSize(percent, *camera);
  perspectiveSettings.SetCameraPosition(percent, *distancePivot, *cameraPivot,
                                        pivotPositionWithoutScaleOffset);
  perspectiveSettings.SetFov(percent, *camera);
}
