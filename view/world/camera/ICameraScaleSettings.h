#pragma once
// ICameraScaleSettings and its two settings: what a zoom percent p (0 the
// closest, 1 the farthest) does to the camera.
// - Orthographic: size = min + (max - min) * p (defaults 4 and 10).
// - Perspective: the distance pivot is put at P + the unit vector from P to
//   where it is now, times min + (max - min) * p (defaults 8 and 18), P
//   being the movable controller's unshifted pivot position; the field of
//   view is minFov + (maxFov - minFov) * p degrees (defaults 55 and 65).
// The zoom applies all three whatever the camera's projection mode.
#include <glm/glm.hpp>

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

class ICameraScaleSettings {
 public:
  virtual ~ICameraScaleSettings() = default;
  virtual void Set(float percent,
                   Engine::Camera& camera,
                   Engine::Transform& distancePivot,
                   Engine::Transform& cameraPivotTransform,
                   const glm::vec3& pivotPositionWithoutScaleOffset) = 0;
};

class CameraOrthographicScaleSettings : public ICameraScaleSettings {
 public:
  void Set(float percent,
           Engine::Camera& camera,
           Engine::Transform& distancePivot,
           Engine::Transform& cameraPivotTransform,
           const glm::vec3& pivotPositionWithoutScaleOffset) override;
  void SetCameraOrthographicSize(float percent, Engine::Camera& camera) const;

  float minOrthographicSize = 4.0f;
  float maxOrthographicSize = 10.0f;
};

class CameraPerspectiveScaleSettings : public ICameraScaleSettings {
 public:
  void Set(float percent,
           Engine::Camera& camera,
           Engine::Transform& distancePivot,
           Engine::Transform& cameraPivotTransform,
           const glm::vec3& pivotPositionWithoutScaleOffset) override;
  void SetCameraPosition(float percent,
                         Engine::Transform& distancePivot,
                         Engine::Transform& cameraPivotTransform,
                         const glm::vec3& pivotPositionWithoutScaleOffset) const;
  void SetFov(float percent, Engine::Camera& camera) const;

  float minMagnitude = 8.0f;
  float maxMagnitude = 18.0f;
  float minFov = 55.0f;
  float maxFov = 65.0f;
};
