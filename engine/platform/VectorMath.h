#pragma once
// The rotation and vector conventions of the whole client, written once.
//
// Axes: y is up, +z is forward, +x is right (Transform::Forward() is +z).
// Angles at this interface are degrees.
//
// - LookRotation(forward, up): the rotation that turns +z onto `forward`
//   and +y as close to `up` as possible. glm's quatLookAt looks along -z,
//   so this is not it. A zero forward gives the identity; a forward
//   parallel to `up` keeps the turn about the forward axis arbitrary but
//   fixed (another up is taken).
// - LookRotationFlat(x, z): LookRotation((x, 0, z)) with the default up, to
//   the bit, made without the matrix: the facing of a walker on the floor.
// - EulerToQuat(degrees): applies the x turn first, then y, then z, each
//   about the world (parent) axes: q = qz * qy * qx. Transform's local Euler
//   angles and template rotations use this one order.
// - RotateTowards(from, to, maxDegrees): turns `from` towards `to` by at
//   most maxDegrees along the shorter arc; reaches `to` exactly once
//   within reach. A negative maxDegrees turns away, never past the opposite.
// - Angle(a, b): the angle between two rotations in degrees, [0, 180].
// - SignedAngle(from, to): planar angle in degrees, (-180, 180], positive
//   counter-clockwise (from +x towards +y); 0 when either is zero.
// - ClampMagnitude(v, max): v scaled down to length max when longer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Math {

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
glm::quat LookRotationFlat(float x, float z);
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b);
float SignedAngle(const glm::vec2& from, const glm::vec2& to);

inline glm::vec2 ClampMagnitude(const glm::vec2& v, float maxLength) {
  const float sq = glm::dot(v, v);
  if (sq > maxLength * maxLength && sq > 0.0f)
    return v * (maxLength / std::sqrt(sq));
  return v;
}
inline glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
  const float sq = glm::dot(v, v);
  if (sq > maxLength * maxLength && sq > 0.0f)
    return v * (maxLength / std::sqrt(sq));
  return v;
}

}  // namespace Engine::Math
