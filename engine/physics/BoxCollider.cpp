#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Engine {

void BoxCollider::Describe(FieldVisitor& visitor) {
  Collider::Describe(visitor);
  visitor.Field("center", center_);
  visitor.Field("size", size_);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // In local space the direction is not unit length, but the ray parameter
  // t still measures world distance along the unit world direction.
  const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 lo = center_ - glm::abs(size_) * 0.5f;
  const glm::vec3 hi = center_ + glm::abs(size_) * 0.5f;
  float tNear = -INFINITY, tFar = INFINITY;
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i])
        return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    float s = -1.0f;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar)
      return false;
  }
  if (axis < 0 || tNear < 0.0f || tNear > maxDistance)
    return false;
  glm::vec3 localNormal(0.0f);
  localNormal[axis] = sign;
  const glm::mat3 normalMatrix = glm::transpose(glm::mat3(toLocal));
  hit = RaycastHit{};
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  hit.normal = glm::normalize(normalMatrix * localNormal);
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

}  // namespace Engine
