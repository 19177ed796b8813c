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

glm::quat LookRotationFlat(float fx, float fz) {
  // LookRotation's operations with up = +y and forward.y = +0, written out
  // on their scalars so that the results are its own: the terms that are
  // zero are still computed where their sign could carry on.
  const float len = std::sqrt(fx * fx + fz * fz);
  if (!(len > 1e-12f))
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float zx = fx / len, zz = fz / len;
  constexpr float zy = 0.0f;
  // x = cross(up, z), normalised.
  const float cx = zz - zy * 0.0f;
  const float cy = 0.0f * zx - zz * 0.0f;
  const float cz = 0.0f * zy - zx;
  const float d = (cx * cx + cy * cy) + cz * cz;
  if (d < 1e-12f)
    return LookRotation({fx, 0.0f, fz});
  const float r = 1.0f / std::sqrt(d);
  const float px = cx * r, py = cy * r, pz = cz * r;
  // y = cross(z, x).
  const float yx = zy * pz - py * zz;
  const float yy = zz * px - pz * zx;
  const float yz = zx * py - px * zy;
  // The quaternion of the columns (x, y, z), as glm::quat_cast finds it.
  const float m00 = px, m11 = yy, m22 = zz;
  const float m01 = py, m02 = pz, m10 = yx, m12 = yz, m20 = zx, m21 = zy;
  const float fourX = m00 - m11 - m22;
  const float fourY = m11 - m00 - m22;
  const float fourZ = m22 - m00 - m11;
  const float fourW = m00 + m11 + m22;
  int biggest = 0;
  float four = fourW;
  if (fourX > four) {
    four = fourX;
    biggest = 1;
  }
  if (fourY > four) {
    four = fourY;
    biggest = 2;
  }
  if (fourZ > four) {
    four = fourZ;
    biggest = 3;
  }
  const float value = std::sqrt(four + 1.0f) * 0.5f;
  const float mult = 0.25f / value;
  glm::quat q;
  switch (biggest) {
    case 0:
      q = glm::quat(value, (m12 - m21) * mult, (m20 - m02) * mult, (m01 - m10) * mult);
      break;
    case 1:
      q = glm::quat((m12 - m21) * mult, value, (m01 + m10) * mult, (m20 + m02) * mult);
      break;
    case 2:
      q = glm::quat((m20 - m02) * mult, (m01 + m10) * mult, value, (m12 + m21) * mult);
      break;
    default:
      q = glm::quat((m01 - m10) * mult, (m20 + m02) * mult, (m12 + m21) * mult, value);
      break;
  }
  // glm::normalize.
  const float length = std::sqrt((q.w * q.w + q.x * q.x) + (q.y * q.y + q.z * q.z));
  if (length <= 0.0f)
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float inv = 1.0f / length;
  return glm::quat(q.w * inv, q.x * inv, q.y * inv, q.z * inv);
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
  // Angle's steps, keeping its arc cosine: glm::slerp would take it again.
  const float cosine = glm::dot(from, to);
  const float d = std::min(std::abs(cosine), 1.0f);
  if (d > 1.0f - 1e-6f)
    return to;
  const float half = std::acos(d);
  const float angle = glm::degrees(2.0f * half);
  if (angle == 0.0f)
    return to;
  const float t = std::min(1.0f, maxDegrees / angle);
  if (t >= 1.0f)
    return to;
  // glm::slerp(from, to, a) on the shorter arc (t < 0 turns away). Its
  // cosine is |cosine| = d, short of its linear branch (1 - float epsilon)
  // by the test above, so its arc cosine is `half`.
  const float a = std::max(t, -1.0f);
  const glm::quat z = cosine < 0.0f ? -to : to;
  return glm::normalize((std::sin((1.0f - a) * half) * from + std::sin(a * half) * z) /
                        std::sin(half));
}

float SignedAngle(const glm::vec2& from, const glm::vec2& to) {
  if (glm::dot(from, from) == 0.0f || glm::dot(to, to) == 0.0f)
    return 0.0f;
  const float cross = from.x * to.y - from.y * to.x;
  const float dot = glm::dot(from, to);
  return glm::degrees(std::atan2(cross, dot));
}

}  // namespace Engine::Math
