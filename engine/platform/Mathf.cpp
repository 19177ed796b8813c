/*
 * Stateless float helpers; the angle functions build on Repeat, and SmoothDampAngle on SmoothDamp.
 */
#include "engine/platform/Mathf.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::Mathf {

bool Approximately(float a, float b) {
  // The comparison is strict, so without this floor two zeros would not count as equal.
  const float floor = std::numeric_limits<float>::denorm_min() * 8.0f;
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), floor);
}

float Repeat(float t, float length) {
  // Flooring wraps negatives upwards: Repeat(-90, 360) is -90 + 360 = 270.
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 exceeds 180 and becomes -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f)
    delta -= 360.0f;
  return delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap approximation of exp(-x), the decay over this step.
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  float result = target + (change + temp) * k;
  // True when the result lies beyond the target on the side it was moving to, or when current
  // already equals target and the result is not above it.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

float SmoothDampAngle(float current,
                      float target,
                      float& velocity,
                      float smoothTime,
                      float deltaTime) {
  // The result is not wrapped: going from 350 to 10 heads for 370.
  return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime,
                    deltaTime);
}

}  // namespace Engine::Mathf
