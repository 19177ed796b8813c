#pragma once
// WorldShape: a collider's shape placed in world space (ColliderShapes.cpp).
// The colliders' bounds, closest points and overlap tests are computed on it,
// so a pass that tests one collider against many others (the trigger pass)
// places each once instead of walking its transforms for every pair.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"

namespace Engine {

class Collider;

struct WorldShape {
  enum class Kind : uint8_t { Box, Sphere, Other };

  // As the collider stands now; it must outlive the shape.
  static WorldShape Of(const Collider& collider);

  Bounds WorldBounds() const;
  glm::vec3 ClosestPoint(const glm::vec3& world) const;
  bool Overlaps(const WorldShape& other) const;

  Kind kind = Kind::Other;
  glm::vec3 center{0.0f};
  glm::vec3 axes[3]{};   // a box's unit axes
  glm::vec3 half{0.0f};  // a box's half extents along them
  float radius = 0.0f;   // a sphere's
  const Collider* collider = nullptr;
};

}  // namespace Engine
