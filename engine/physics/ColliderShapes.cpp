// World bounds, closest points and exact overlap tests of the primitive
// shapes, and the colliders' registration with the trigger pass.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/scene/Transform.h"

namespace Engine {

void BoxCollider::WorldBox(glm::vec3& center, glm::vec3 axes[3], glm::vec3& halfExtents) const {
  const glm::mat4 m = GetTransform().LocalToWorldMatrix();
  center = glm::vec3(m * glm::vec4(center_, 1.0f));
  const glm::vec3 half = glm::abs(size_) * 0.5f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 col(m[i]);
    const float len = glm::length(col);
    axes[i] = len > 0.0f ? col / len : glm::vec3(i == 0, i == 1, i == 2);
    halfExtents[i] = half[i] * len;
  }
}

Bounds BoxCollider::WorldBounds() const {
  glm::vec3 c, a[3], e;
  WorldBox(c, a, e);
  const glm::vec3 r = glm::abs(a[0]) * e.x + glm::abs(a[1]) * e.y + glm::abs(a[2]) * e.z;
  return Bounds(c, r * 2.0f);
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& world) const {
  glm::vec3 c, a[3], e;
  WorldBox(c, a, e);
  const glm::vec3 d = world - c;
  glm::vec3 q = c;
  for (int i = 0; i < 3; ++i)
    q += a[i] * std::clamp(glm::dot(d, a[i]), -e[i], e[i]);
  return q;
}

glm::vec3 SphereCollider::WorldCenter() const {
  return GetTransform().TransformPoint(center_);
}

float SphereCollider::WorldRadius() const {
  const glm::vec3 s = glm::abs(GetTransform().LossyScale());
  return std::fabs(radius_) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
  return Bounds(WorldCenter(), glm::vec3(2.0f * WorldRadius()));
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& world) const {
  const glm::vec3 c = WorldCenter();
  const float r = WorldRadius();
  const glm::vec3 d = world - c;
  const float len = glm::length(d);
  return len <= r ? world : c + d * (r / len);
}

namespace {

bool BoxBox(const BoxCollider& p, const BoxCollider& q) {
  glm::vec3 ca, a[3], ea, cb, b[3], eb;
  p.WorldBox(ca, a, ea);
  q.WorldBox(cb, b, eb);
  const glm::vec3 t = cb - ca;
  auto separated = [&](const glm::vec3& axis) {
    const float len2 = glm::dot(axis, axis);
    if (len2 < 1e-12f)
      return false;  // parallel edges: covered by the face axes
    float ra = 0.0f, rb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      ra += ea[i] * std::fabs(glm::dot(a[i], axis));
      rb += eb[i] * std::fabs(glm::dot(b[i], axis));
    }
    return std::fabs(glm::dot(t, axis)) > ra + rb + 1e-6f * std::sqrt(len2);
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a[i]) || separated(b[i]))
      return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(a[i], b[j])))
        return false;
  return true;
}

bool ShapeSphere(const Collider& shape, const SphereCollider& s) {
  const glm::vec3 c = s.WorldCenter();
  const glm::vec3 d = shape.ClosestPoint(c) - c;
  const float r = s.WorldRadius();
  return glm::dot(d, d) <= r * r;
}

}  // namespace

bool Collider::Overlaps(const Collider& other) const {
  const auto* sa = dynamic_cast<const SphereCollider*>(this);
  const auto* sb = dynamic_cast<const SphereCollider*>(&other);
  if (sb != nullptr)
    return ShapeSphere(*this, *sb);
  if (sa != nullptr)
    return ShapeSphere(other, *sa);
  const auto* ba = dynamic_cast<const BoxCollider*>(this);
  const auto* bb = dynamic_cast<const BoxCollider*>(&other);
  if (ba != nullptr && bb != nullptr)
    return BoxBox(*ba, *bb);
  return WorldBounds().Intersects(other.WorldBounds());
}

void Collider::OnEnable() {
  if (TriggerSystem* t = TriggerSystem::Current())
    t->Register(*this);
}

void Collider::OnDisable() {
  if (TriggerSystem* t = TriggerSystem::Current())
    t->Unregister(*this);
}

}  // namespace Engine
