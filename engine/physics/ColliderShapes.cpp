// World bounds, closest points and exact overlap tests of the primitive
// shapes, and the colliders' registration with the trigger pass.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/TriggerSystem.h"
#include "engine/physics/WorldShape.h"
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
  return WorldShape::Of(*this).WorldBounds();
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& world) const {
  return WorldShape::Of(*this).ClosestPoint(world);
}

glm::vec3 SphereCollider::WorldCenter() const {
  return GetTransform().TransformPoint(center_);
}

float SphereCollider::WorldRadius() const {
  const glm::vec3 s = glm::abs(GetTransform().LossyScale());
  return std::fabs(radius_) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::WorldBounds() const {
  return WorldShape::Of(*this).WorldBounds();
}

glm::vec3 SphereCollider::ClosestPoint(const glm::vec3& world) const {
  return WorldShape::Of(*this).ClosestPoint(world);
}

WorldShape WorldShape::Of(const Collider& collider) {
  WorldShape shape;
  shape.collider = &collider;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    shape.kind = Kind::Box;
    box->WorldBox(shape.center, shape.axes, shape.half);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    shape.kind = Kind::Sphere;
    shape.center = sphere->WorldCenter();
    shape.radius = sphere->WorldRadius();
  }
  return shape;
}

Bounds WorldShape::WorldBounds() const {
  switch (kind) {
    case Kind::Box: {
      const glm::vec3 r =
          glm::abs(axes[0]) * half.x + glm::abs(axes[1]) * half.y + glm::abs(axes[2]) * half.z;
      return Bounds(center, r * 2.0f);
    }
    case Kind::Sphere:
      return Bounds(center, glm::vec3(2.0f * radius));
    case Kind::Other:
      break;
  }
  return collider->WorldBounds();
}

glm::vec3 WorldShape::ClosestPoint(const glm::vec3& world) const {
  switch (kind) {
    case Kind::Box: {
      const glm::vec3 d = world - center;
      glm::vec3 q = center;
      for (int i = 0; i < 3; ++i)
        q += axes[i] * std::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
      return q;
    }
    case Kind::Sphere: {
      const glm::vec3 d = world - center;
      const float len = glm::length(d);
      return len <= radius ? world : center + d * (radius / len);
    }
    case Kind::Other:
      break;
  }
  return collider->ClosestPoint(world);
}

namespace {

bool BoxBox(const WorldShape& p, const WorldShape& q) {
  const glm::vec3* a = p.axes;
  const glm::vec3* b = q.axes;
  const glm::vec3& ea = p.half;
  const glm::vec3& eb = q.half;
  const glm::vec3 t = q.center - p.center;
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

bool ShapeSphere(const WorldShape& shape, const WorldShape& s) {
  const glm::vec3 d = shape.ClosestPoint(s.center) - s.center;
  return glm::dot(d, d) <= s.radius * s.radius;
}

}  // namespace

bool WorldShape::Overlaps(const WorldShape& other) const {
  if (other.kind == Kind::Sphere)
    return ShapeSphere(*this, other);
  if (kind == Kind::Sphere)
    return ShapeSphere(other, *this);
  if (kind == Kind::Box && other.kind == Kind::Box)
    return BoxBox(*this, other);
  return WorldBounds().Intersects(other.WorldBounds());
}

bool Collider::Overlaps(const Collider& other) const {
  return WorldShape::Of(*this).Overlaps(WorldShape::Of(other));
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
