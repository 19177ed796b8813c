/*
 * Turns camera rays into points on a horizontal plane and steps a speed without letting it change
 * sign. The look-at functions and the screen projection both rest on RaycastHorizontalPlane, but
 * they treat a miss differently: the former fall back to the pivot, the latter throws. The former
 * also take their height from the pivot passed in, while the latter uses the stored planeHeight.
 */
#include "view/world/camera/CameraControllerHelper.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/Exceptions.h"
#include "engine/platform/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace {

// Until SetPlane runs, projections use the plane at height 0.
float planeHeight = 0.0f;

std::string VectorText(const glm::vec2& v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x),
                static_cast<double>(v.y));
  return text;
}

}  // namespace

void CameraControllerHelper::SetPlane(const glm::vec3& cameraPivotPosition) {
  planeHeight = cameraPivotPosition.y;
}

float CameraControllerHelper::PlaneHeight() {
  return planeHeight;
}

bool CameraControllerHelper::RaycastHorizontalPlane(const Engine::Ray& ray,
                                                    float height,
                                                    float& enter) {
  const float along = ray.direction.y;
  // Guards the division below; enter is still written, so the caller does not read an unset value.
  if (Engine::Mathf::ApproximatelyZero(along)) {
    enter = 0.0f;
    return false;
  }
  // From height 10 with direction y -0.5 to a plane at 0, enter is -10 / -0.5 = 20, a hit. With
  // direction y 0.5 it is -20 and the result is false, so enter is a usable distance only on true.
  enter = (height - ray.origin.y) / along;
  return enter > 0.0f;
}

glm::vec3 CameraControllerHelper::LookAtPoint(const Engine::Ray& ray, const glm::vec3& pivot) {
  float enter = 0.0f;
  if (RaycastHorizontalPlane(ray, pivot.y, enter))
    return ray.GetPoint(enter);
  return pivot;
}

Engine::Ray CameraControllerHelper::LookAtRay(const Engine::Camera& camera) {
  const Engine::Transform& t = camera.GetTransform();
  return Engine::Ray(t.Position(), t.Forward());
}

Engine::Ray CameraControllerHelper::LookAtRay(const Engine::Camera& camera,
                                              const glm::vec3& pivot,
                                              const glm::vec3& targetPoint) {
  const Engine::Transform& t = camera.GetTransform();
  const glm::vec3 forward = t.Forward();
  const float distance = glm::length(t.Position() - pivot);
  return Engine::Ray(targetPoint - forward * distance, forward);
}

glm::vec3 CameraControllerHelper::LookAtPoint(const Engine::Camera& camera,
                                              const glm::vec3& pivot) {
  return LookAtPoint(LookAtRay(camera), pivot);
}

glm::vec3 CameraControllerHelper::LookAtPoint(const Engine::Camera& camera,
                                              const glm::vec3& pivot,
                                              const glm::vec3& targetPoint) {
  return LookAtPoint(LookAtRay(camera, pivot, targetPoint), pivot);
}

glm::vec3 CameraControllerHelper::GetScreenPointProjectionOnPlane(const Engine::Camera& thisCamera,
                                                                  const glm::vec2& screenPosition) {
  const Engine::Ray ray = thisCamera.ViewportPointToRay(screenPosition);
  float enter = 0.0f;
  if (!RaycastHorizontalPlane(ray, planeHeight, enter))
    throw CoreGame::Exception("Very strange bug! Screen pos: " + VectorText(screenPosition));
  return ray.GetPoint(enter);
}

float CameraControllerHelper::SafeCalculationOfSpeed(float speed, float acceleration, float time) {
  if (Engine::Mathf::ApproximatelyZero(acceleration))
    return speed;
  const float next = speed + acceleration * time;
  // Speed 2 with acceleration -5 over time 1 gives -3, and the sign change returns 0. A speed of 0
  // with a negative acceleration also stays 0, so this function cannot start a backward motion
  // from rest.
  return (next >= 0.0f) == (speed >= 0.0f) ? next : 0.0f;
}
