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
//
// Overlap tests are exact for boxes (oriented, separating axes) and spheres,
// faces included. WorldBounds is the axis-aligned box around the shape in
// world space. An active-and-enabled collider takes part in the trigger pass
// of the current runtime (TriggerSystem.h).
#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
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
  virtual Bounds WorldBounds() const = 0;
  // The point of the shape nearest to a world point (the point itself when inside).
  virtual glm::vec3 ClosestPoint(const glm::vec3& world) const = 0;
  bool Overlaps(const Collider& other) const;

  // Editor fields: isTrigger, then the shape's.
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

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
  Bounds WorldBounds() const override;
  glm::vec3 ClosestPoint(const glm::vec3& world) const override;
  // The box in world space: centre, unit axes and half extents along them.
  void WorldBox(glm::vec3& center, glm::vec3 axes[3], glm::vec3& halfExtents) const;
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
  Bounds WorldBounds() const override;
  glm::vec3 ClosestPoint(const glm::vec3& world) const override;
  glm::vec3 WorldCenter() const;
  float WorldRadius() const;
  // center, radius
  void Describe(FieldVisitor& visitor) override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace Engine
