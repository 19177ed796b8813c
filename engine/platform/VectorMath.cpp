#include "engine/platform/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace Engine::Math {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (!(len > 1e-12f))
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 z = forward / len;
  glm::vec3 x = glm::cross(up, z);
  if (glm::dot(x, x) < 1e-12f) {
    // Forward along up: any right vector will do; take one off the x axis.
    x = glm::cross(glm::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
    x = glm::cross(glm::cross(z, x), z);
  }
  x = glm::normalize(x);
  const glm::vec3 y = glm::cross(z, x);
  // Columns are the images of +x, +y, +z.
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
  // glm's Euler constructor composes qz * qy * qx.
  return glm::quat(glm::radians(degrees));
}

float Angle(const glm::quat& a, const glm::quat& b) {
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // Rotations within float noise of each other read as equal.
  if (d > 1.0f - 1e-6f)
    return 0.0f;
  return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f)
    return to;
  const float t = std::min(1.0f, maxDegrees / angle);
  if (t >= 1.0f)
    return to;
  // slerp takes the shorter arc; t < 0 turns away.
  return glm::normalize(glm::slerp(from, to, std::max(t, -1.0f)));
}

float SignedAngle(const glm::vec2& from, const glm::vec2& to) {
  if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f)
    return 0.0f;
  const float cross = from.x * to.y - from.y * to.x;
  const float dot = glm::dot(from, to);
  return glm::degrees(std::atan2(cross, dot));
}

}  // namespace Engine::Math
