/*
 * Turns a zoom percent into camera values by linear interpolation, either an orthographic size or
 * a distance with a field of view.
 */
#include "view/world/camera/ICameraScaleSettings.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void CameraOrthographicScaleSettings::Set(float percent,
                                          Engine::Camera& camera,
                                          Engine::Transform&,
                                          Engine::Transform&,
                                          const glm::vec3&) {
  SetCameraOrthographicSize(percent, camera);
}

void CameraOrthographicScaleSettings::SetCameraOrthographicSize(float percent,
                                                                Engine::Camera& camera) const {
  // With the defaults, 0.5 gives 4 + 6 * 0.5 = 7. The percent is not clamped here, so 1.5 would
  // extrapolate to 13.
  camera.SetOrthographicSize(minOrthographicSize +
                             (maxOrthographicSize - minOrthographicSize) * percent);
}

void CameraPerspectiveScaleSettings::Set(float percent,
                                         Engine::Camera& camera,
                                         Engine::Transform& distancePivot,
                                         Engine::Transform& cameraPivotTransform,
                                         const glm::vec3& pivotPositionWithoutScaleOffset) {
  SetCameraPosition(percent, distancePivot, cameraPivotTransform, pivotPositionWithoutScaleOffset);
  SetFov(percent, camera);
}

void CameraPerspectiveScaleSettings::SetCameraPosition(
    float percent,
    Engine::Transform& distancePivot,
    Engine::Transform&,
    const glm::vec3& pivotPositionWithoutScaleOffset) const {
  // The node keeps its direction from the unshifted position and only its distance changes: at 0.5
  // with the defaults, a node 20 away is brought to 13 on the same line.
  const glm::vec3 away = distancePivot.Position() - pivotPositionWithoutScaleOffset;
  const float length = glm::length(away);
  // A node lying exactly on the position has no direction; the zero vector avoids a division by
  // zero and leaves the node on that point at any percent.
  const glm::vec3 unit = length > 0.0f ? away / length : glm::vec3(0.0f);
  distancePivot.SetPosition(pivotPositionWithoutScaleOffset +
                            unit * (minMagnitude + (maxMagnitude - minMagnitude) * percent));
}

void CameraPerspectiveScaleSettings::SetFov(float percent, Engine::Camera& camera) const {
  // Half way between the defaults is 60 degrees.
  camera.SetFieldOfView(minFov + (maxFov - minFov) * percent);
}
