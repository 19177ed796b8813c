/*
 * Keeps a wanted move as a unit direction and a remaining distance, which touches rewrite and
 * CameraMove uses up frame by frame. Each touch move replaces the remaining distance instead of
 * adding to it, because the gap to the first touched point is measured afresh.
 */
#include "view/world/camera/StandardStrategy.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "view/world/camera/CameraControllerHelper.h"

void StandardStrategy::CameraMove(float deltaTime,
                                  const OffsetAction& cameraStepAction,
                                  const OffsetAction& cameraStoppingAction) {
  // A copy, so the direction stays the same for the whole call even if an action resets this
  // strategy.
  const glm::vec3 along = direction;
  mainSettings.ChangeDeltaByTime(
      distanceToStop, deltaTime, [&](float step) { cameraStepAction(along * step); },
      [&](float rest) { cameraStoppingAction(along * rest); });
}

void StandardStrategy::SetCamera(Engine::Camera* rigCamera) {
  camera = CoreGame::WeakRef<Engine::Camera>(rigCamera);
}

void StandardStrategy::TouchBeganHandler(const glm::vec2& viewport) {
  Engine::Camera* live = camera.Target();
  if (live == nullptr)
    return;
  startTouchOnPlane = CameraControllerHelper::GetScreenPointProjectionOnPlane(*live, viewport);
  needResetStartTouchOnPlane = false;
}

void StandardStrategy::TouchMoveHandler(const glm::vec2& viewport) {
  Engine::Camera* live = camera.Target();
  if (live == nullptr)
    return;
  const glm::vec3 onPlane =
      CameraControllerHelper::GetScreenPointProjectionOnPlane(*live, viewport);
  glm::vec3 wanted(0.0f);
  if (needResetStartTouchOnPlane) {
    startTouchOnPlane = onPlane;
    needResetStartTouchOnPlane = false;
  } else {
    // With (5, 0, 3) touched first and (3, 0, 4) now under the finger, the pivot is to move by (2,
    // 0, -1).
    wanted = startTouchOnPlane - onPlane;
  }
  SetValue(glm::vec3(wanted.x, 0.0f, wanted.z));
}

void StandardStrategy::SetValue(const glm::vec3& vector, float stopRadius) {
  const float length = glm::length(vector);
  // A zero vector has no direction, and dividing by its length would give NaN.
  direction = length > 0.0f ? vector / length : glm::vec3(0.0f);
  // Length 5 with radius 2 leaves 3 to travel; length 1 leaves 0, so no move starts.
  distanceToStop = std::max(0.0f, length - stopRadius);
}

void StandardStrategy::ResetValue() {
  direction = glm::vec3(0.0f);
  distanceToStop = 0.0f;
  needResetStartTouchOnPlane = true;
}
