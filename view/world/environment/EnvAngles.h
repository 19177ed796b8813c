#pragma once
// The angle between two directions, shared by the environment sources that
// turn objects through a using-declaration in their anonymous namespace.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace CoreGame::EnvAngles {

// Degrees in [0, 180]; 0 for a zero-length direction.
inline float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f)
    return 0.0f;
  const float cosine = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}

}  // namespace CoreGame::EnvAngles
