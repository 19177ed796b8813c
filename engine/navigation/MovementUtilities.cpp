#include "engine/navigation/MovementUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/VectorMath.h"

namespace Engine::MovementUtilities {

namespace {

// Complex product with the conjugate of `b` (rotate `a` into b's frame) and
// the plain product (back out of it); b is a unit facing.
glm::vec2 ToLocal(const glm::vec2& a, const glm::vec2& b) {
  return {a.x * b.x + a.y * b.y, a.y * b.x - a.x * b.y};
}
glm::vec2 ToWorld(const glm::vec2& a, const glm::vec2& b) {
  return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

glm::vec2 ClampToEllipse(glm::vec2 a, float fx, float fy) {
  const float m = a.x * a.x * fx + a.y * a.y * fy;
  if (m > 1.0f)
    a /= std::sqrt(m);
  return a;
}

}  // namespace

AccelerationFrame MakeAccelerationFrame(float forwardsAcceleration,
                                        const glm::vec2& forwardsVector) {
  AccelerationFrame f;
  f.forwardsAcceleration = forwardsAcceleration;
  if (forwardsAcceleration <= 0.0f)
    return f;
  glm::vec2 forwards = forwardsVector;
  const float flen = glm::length(forwards);
  f.forwards = flen > 1e-6f ? forwards / flen : glm::vec2(1.0f, 0.0f);
  f.fx = 1.0f / (forwardsAcceleration * forwardsAcceleration);
  return f;
}

glm::vec2 CalculateAccelerationToReachPoint(const glm::vec2& deltaPosition,
                                            const glm::vec2& targetVelocity,
                                            const glm::vec2& currentVelocity,
                                            float forwardsAcceleration,
                                            float rotationSpeed,
                                            float maxSpeed,
                                            const glm::vec2& forwardsVector) {
  return CalculateAccelerationToReachPoint(
      deltaPosition, targetVelocity, currentVelocity,
      MakeAccelerationFrame(forwardsAcceleration, forwardsVector), rotationSpeed, maxSpeed);
}

glm::vec2 CalculateAccelerationToReachPoint(const glm::vec2& deltaPosition,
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
  const glm::vec2 delta = ToLocal(deltaPosition, forwards);
  const glm::vec2 target = ToLocal(targetVelocity, forwards);
  const glm::vec2 current = ToLocal(currentVelocity, forwards);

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
  return ToWorld(ClampToEllipse(accel, fx, fy), forwards);
}

glm::vec2 ClampVelocity(const glm::vec2& velocity,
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
    const bool still = facing && SameBits(angle, 0.0f);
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
