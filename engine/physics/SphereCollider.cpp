/*
 * Exposes a sphere's centre and radius as fields and finds where a ray first enters it in world
 * space, by solving the ray-sphere quadratic.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Engine {

void SphereCollider::Describe(FieldVisitor& visitor) {
  Collider::Describe(visitor);
  visitor.Field("center", center_);
  visitor.Field("radius", radius_);
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Transform& t = GetTransform();
  const glm::vec3 center = t.TransformPoint(center_);
  const glm::vec3 s = glm::abs(t.LossyScale());
  // The largest axis scale is used so the shape stays a sphere: radius 0.5 under scale (1, -3, 2)
  // becomes 1.5.
  const float radius = std::fabs(radius_) * std::max({s.x, s.y, s.z});
  const glm::vec3 m = ray.origin - center;
  const float b = glm::dot(m, ray.direction);
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.0f)
    return false;  // starts inside (or on) the sphere
  if (b > 0.0f)
    return false;  // pointing away
  // The direction has unit length, so the quadratic's leading factor is 1. From 5 units before a
  // sphere of radius 1, b = -5, c = 24, disc = 1 and dist = 4.
  const float disc = b * b - c;
  if (disc < 0.0f)
    return false;
  const float dist = -b - std::sqrt(disc);
  if (dist < 0.0f || dist > maxDistance)
    return false;
  hit = RaycastHit{};
  hit.distance = dist;
  hit.point = ray.GetPoint(dist);
  hit.normal = glm::normalize(hit.point - center);
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

}  // namespace Engine
