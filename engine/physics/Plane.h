#pragma once
// Plane: the points p with dot(normal, p) + distance == 0, normal a unit
// vector (normalised on construction). Plain value type.
//
// - GetDistanceToPoint(p): signed, positive on the side the normal points to.
// - Raycast(ray, enter): true when the ray meets the plane in front of its
//   origin. `enter` is always the signed distance along the ray to where its
//   line meets the plane (negative when the plane lies behind the origin),
//   and 0 when the ray runs parallel to the plane, so a caller may still use
//   the point behind.
#include <cmath>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"

namespace Engine {

struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  Plane() = default;
  // Through `point`, facing `inNormal`.
  Plane(const glm::vec3& inNormal, const glm::vec3& point)
      : normal(Unit(inNormal)), distance(-glm::dot(normal, point)) {}
  Plane(const glm::vec3& inNormal, float d) : normal(Unit(inNormal)), distance(d) {}

  float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
  bool GetSide(const glm::vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  glm::vec3 ClosestPointOnPlane(const glm::vec3& p) const {
    return p - normal * GetDistanceToPoint(p);
  }

  bool Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    const float from = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-12f) {
      enter = 0.0f;
      return false;
    }
    enter = from / along;
    return enter > 0.0f;
  }

 private:
  static glm::vec3 Unit(const glm::vec3& v) {
    const float l = glm::length(v);
    return l > 0.0f ? v / l : glm::vec3(0.0f);
  }
};

}  // namespace Engine
