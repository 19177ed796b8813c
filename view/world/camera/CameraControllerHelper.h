#pragma once
// CameraControllerHelper: the camera machinery both rig controllers share.
//
// The floor plane of the rig is the horizontal plane (normal straight up)
// through the pivot's position when SetPlane last ran; the rig sets it at
// construction and never moves it, so it stays at the pivot's starting
// height. It is global (one rig per scene).
//
// GetScreenPointProjectionOnPlane: where the camera's ray through a
// viewport point (0..1 from the left and bottom) meets that plane in front
// of the camera. A ray that misses it (parallel, or aiming above the
// horizon) raises Exception "Very strange bug! Screen pos: (x.xx, y.yy)";
// a drag above the horizon therefore raises on every move.
//
// RaycastHorizontalPlane: a ray against the horizontal plane at `height`:
// true with the entry distance when it meets the plane in front of its
// origin (entry > 0); a ray parallel to the plane never meets it.
// LookAtPoint: where `ray` meets the horizontal plane through `pivot`, or
// `pivot` itself when it does not.
// The rig's look-at geometry: LookAtRay(camera) runs from the camera along
// its forward axis; LookAtRay(camera, pivot, target) runs along the same
// axis through `target`, starting the camera-to-pivot distance before it;
// LookAtPoint(camera, pivot[, target]) is where that ray meets the
// horizontal plane through the pivot (the pivot when it misses), so with a
// target it is the floor point the view would centre on if the camera
// were moved, without turning, to look at the target.
//
// The distance helpers are plain kinematics; SafeCalculationOfSpeed never
// lets a deceleration reverse the speed (zero counts as positive).
// Main thread only.
#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

namespace Engine {
class Camera;
}

class CameraControllerHelper {
 public:
  CameraControllerHelper() = delete;

  static void SetPlane(const glm::vec3& cameraPivotPosition);
  static float PlaneHeight();

  static glm::vec3 GetScreenPointProjectionOnPlane(const Engine::Camera& thisCamera,
                                                   const glm::vec2& screenPosition);

  static bool RaycastHorizontalPlane(const Engine::Ray& ray, float height, float& enter);
  static glm::vec3 LookAtPoint(const Engine::Ray& ray, const glm::vec3& pivot);

  static Engine::Ray LookAtRay(const Engine::Camera& camera);
  static Engine::Ray LookAtRay(const Engine::Camera& camera,
                               const glm::vec3& pivot,
                               const glm::vec3& targetPoint);
  static glm::vec3 LookAtPoint(const Engine::Camera& camera, const glm::vec3& pivot);
  static glm::vec3 LookAtPoint(const Engine::Camera& camera,
                               const glm::vec3& pivot,
                               const glm::vec3& targetPoint);

  static float CalculateDistance(float speed, float time) { return speed * time; }
  static float CalculateDistance(float speed, float acceleration, float time) {
    return speed * time + acceleration * time * time / 2.0f;
  }
  static float CalculateDeltaDistance(float speed0, float speed1, float deltaTime) {
    return (speed0 + speed1) * deltaTime / 2.0f;
  }
  static float SafeCalculationOfSpeed(float speed, float acceleration, float time);
};
