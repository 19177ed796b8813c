#pragma once
// The steering routines an agent calls each frame, in plane coordinates
// (MovementPlane), single precision, allocation-free.
//
// CalculateAccelerationToReachPoint(delta, targetVelocity, currentVelocity,
//   acceleration, rotationSpeed, maxSpeed, forwards): the acceleration that
//   turns currentVelocity into targetVelocity within 0.1 s, aimed a little
//   ahead of `delta` (the offset to the point to reach) so corners are
//   rounded, and limited to an ellipse: `acceleration` along the facing
//   (forwards), max(acceleration, speed x rotationSpeed in radians) across
//   it, which is how fast a turning agent can change direction. A zero
//   target velocity brakes towards the point. Zero when acceleration <= 0.
//
// ClampVelocity(velocity, maxSpeed, slowdown, slowWhenNotFacingTarget,
//   forwards): clamps to maxSpeed x slowdown; when slowing while not facing
//   the movement, the limit shrinks with the facing (x clamp(dot + 0.707,
//   0.2, 1)) and the velocity is turned to within 20 degrees (plus more
//   while slowing) of the facing, so the agent turns before it walks off.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/glm.hpp>

#include "engine/platform/VectorMath.h"

namespace Engine::MovementUtilities {

glm::vec2 CalculateAccelerationToReachPoint(const glm::vec2& deltaPosition,
                                            const glm::vec2& targetVelocity,
                                            const glm::vec2& currentVelocity,
                                            float forwardsAcceleration,
                                            float rotationSpeed,
                                            float maxSpeed,
                                            const glm::vec2& forwardsVector);

// The facing and the along-facing limit the function above derives from its
// acceleration and facing arguments, for a caller that keeps them while
// those hold; the overload below taking them gives the same bits.
struct AccelerationFrame {
  float forwardsAcceleration = 0.0f;
  glm::vec2 forwards{1.0f, 0.0f};  // unit
  float fx = 0.0f;                 // 1 / acceleration^2
};
AccelerationFrame MakeAccelerationFrame(float forwardsAcceleration,
                                        const glm::vec2& forwardsVector);

// Below: the two an agent calls every frame, inlined into its step (forced:
// the compiler's own limits keep them out of a large unit) so that their
// values stay in registers.

namespace detail {

// Complex product with the conjugate of `b` (rotate `a` into b's frame) and
// the plain product (back out of it); b is a unit facing.
inline glm::vec2 ToLocal(const glm::vec2& a, const glm::vec2& b) {
  return {a.x * b.x + a.y * b.y, a.y * b.x - a.x * b.y};
}
inline glm::vec2 ToWorld(const glm::vec2& a, const glm::vec2& b) {
  return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

inline bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline glm::vec2 ClampToEllipse(glm::vec2 a, float fx, float fy) {
  const float m = a.x * a.x * fx + a.y * a.y * fy;
  if (m > 1.0f)
    a /= std::sqrt(m);
  return a;
}

}  // namespace detail

[[gnu::always_inline]] inline glm::vec2 CalculateAccelerationToReachPoint(
    const glm::vec2& deltaPosition,
    const glm::vec2& targetVelocity,
    const glm::vec2& currentVelocity,
    const AccelerationFrame& frame,
    float rotationSpeed,
    float maxSpeed) {
  const float forwardsAcceleration = frame.forwardsAcceleration;
  if (forwardsAcceleration <= 0.0f)
    return glm::vec2(0.0f);
  const glm::vec2 forwards = frame.forwards;
  const float currentSpeed = glm::length(currentVelocity);
  const float sideways = std::max(currentSpeed * glm::radians(rotationSpeed), forwardsAcceleration);
  const float fx = frame.fx;
  const float fy = 1.0f / (sideways * sideways);
  const glm::vec2 delta = detail::ToLocal(deltaPosition, forwards);
  const glm::vec2 target = detail::ToLocal(targetVelocity, forwards);
  const glm::vec2 current = detail::ToLocal(currentVelocity, forwards);

  constexpr float kTimeToReach = 0.1f;
  glm::vec2 accel;
  if (target.x == 0.0f && target.y == 0.0f) {
    accel = (-current) * (1.0f / kTimeToReach);
  } else {
    const float targetSpeed = glm::length(target);
    const glm::vec2 dir = target / targetSpeed;
    const float distance = glm::length(delta);
    // Aim short of the point along the wanted velocity: rounds corners.
    const float lead =
        std::min(0.5f * distance * targetSpeed / (currentSpeed + targetSpeed), maxSpeed * 1.5f);
    glm::vec2 aim = delta - dir * lead;
    const float aimLen = glm::length(aim);
    aim = aimLen > 1e-6f ? aim / aimLen : dir;
    accel = (aim * maxSpeed - current) * (1.0f / kTimeToReach);
  }
  return detail::ToWorld(detail::ClampToEllipse(accel, fx, fy), forwards);
}

[[gnu::always_inline]] inline glm::vec2 ClampVelocity(const glm::vec2& velocity,
                                                      float maxSpeed,
                                                      float slowdownFactor,
                                                      bool slowWhenNotFacingTarget,
                                                      const glm::vec2& forward) {
  float limit = maxSpeed * slowdownFactor;
  if (slowWhenNotFacingTarget && (forward.x != 0.0f || forward.y != 0.0f)) {
    const float speed = glm::length(velocity);
    if (speed <= 0.0f)
      return glm::vec2(0.0f);
    const glm::vec2 n = velocity / speed;
    const float dot = glm::dot(n, forward);
    limit *= std::clamp(dot + 0.707f, 0.2f, 1.0f);
    const float clampedSpeed = std::min(speed, limit);
    const float cosine = std::clamp(dot, -1.0f, 1.0f);
    // Facing the movement to the last bit (the common case of a straight
    // walk): acos(1), sin(+0) and cos(+0) are exactly +0, +0 and 1.
    const bool facing = cosine == 1.0f;
    float angle = facing ? 0.0f : std::acos(cosine);
    angle =
        std::min(angle, glm::radians(20.0f + 180.0f * (1.0f - slowdownFactor * slowdownFactor)));
    const bool still = facing && detail::SameBits(angle, 0.0f);
    float s = still ? 0.0f : std::sin(angle);
    const float c = still ? 1.0f : std::cos(angle);
    // Turn from the facing towards the velocity's side.
    const float side = n.x * forward.y - n.y * forward.x;
    s *= side > 0.0f ? 1.0f : (side < 0.0f ? -1.0f : 0.0f);
    return glm::vec2(forward.x * c + forward.y * s, -forward.x * s + forward.y * c) * clampedSpeed;
  }
  return Math::ClampMagnitude(velocity, limit);
}

}  // namespace Engine::MovementUtilities
