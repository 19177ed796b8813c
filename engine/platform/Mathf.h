#pragma once
// Scalar helpers that camera and motion code share, single precision.
//
// - Approximately(a, b): |b - a| < max(1e-6 * max(|a|, |b|), 8 * the
//   smallest positive float). ApproximatelyZero(a) is Approximately(a, 0).
// - Repeat(t, length): t wrapped into [0, length).
// - DeltaAngle(current, target): the shortest signed difference in degrees,
//   in (-180, 180].
// - SmoothDamp: critically damped smoothing of `current` towards `target`
//   with the caller's velocity, smoothing time (at least 0.0001) and time
//   step, without a speed limit; it never passes the target (landing on it
//   zeroes the velocity). SmoothDampAngle first moves the target to the
//   current value plus DeltaAngle, so it turns the short way.
namespace Engine::Mathf {

bool Approximately(float a, float b);
inline bool ApproximatelyZero(float a) {
  return Approximately(a, 0.0f);
}
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float SmoothDampAngle(float current,
                      float target,
                      float& velocity,
                      float smoothTime,
                      float deltaTime);

}  // namespace Engine::Mathf
