#pragma once
// Colliders: shapes that ray casts hit (Physics.h). A collider takes part
// while it is active-and-enabled. Shapes are given in the object's local
// space and follow its world placement (position, rotation, scale).
//
// - BoxCollider: center and size in local space; rotated and scaled with
//   the object (any scale, including non-uniform).
// - SphereCollider: center and radius in local space; the radius scales by
//   the largest absolute world scale component, so it stays a sphere.
// A ray that starts inside a shape does not hit it. A trigger collider is
// hit unless the query excludes triggers.
#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace Engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  int triangleIndex = -1;  // primitive shapes have no triangles
  glm::vec2 textureCoord{0.0f};
  Collider* collider = nullptr;
};

class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on) { isTrigger_ = on; }

  // Nearest entry point within maxDistance; false when missed.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

  // Editor fields: isTrigger, then the shape's.
  void Describe(FieldVisitor& visitor) override;

 private:
  bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
 public:
  glm::vec3 Center() const { return center_; }
  void SetCenter(const glm::vec3& c) { center_ = c; }
  glm::vec3 Size() const { return size_; }
  void SetSize(const glm::vec3& s) { size_ = s; }

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  // center, size
  void Describe(FieldVisitor& visitor) override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
 public:
  glm::vec3 Center() const { return center_; }
  void SetCenter(const glm::vec3& c) { center_ = c; }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  // center, radius
  void Describe(FieldVisitor& visitor) override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace Engine
