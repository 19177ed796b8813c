#pragma once
// A half-line: origin plus a unit direction (normalised on construction;
// a zero direction stays zero and hits nothing).
#include <glm/glm.hpp>

namespace Engine {

struct Ray {
  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d)
      : origin(o), direction(glm::length(d) > 0.0f ? glm::normalize(d) : d) {}

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace Engine
