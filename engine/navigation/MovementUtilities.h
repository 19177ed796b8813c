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
#include <glm/glm.hpp>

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
glm::vec2 CalculateAccelerationToReachPoint(const glm::vec2& deltaPosition,
                                            const glm::vec2& targetVelocity,
                                            const glm::vec2& currentVelocity,
                                            const AccelerationFrame& frame,
                                            float rotationSpeed,
                                            float maxSpeed);

glm::vec2 ClampVelocity(const glm::vec2& velocity,
                        float maxSpeed,
                        float slowdownFactor,
                        bool slowWhenNotFacingTarget,
                        const glm::vec2& forward);

}  // namespace Engine::MovementUtilities
