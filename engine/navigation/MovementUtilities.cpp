/*
 * Derives the unit facing and ellipse factor that the inline acceleration routine reads, and
 * offers a one-call form that builds them afresh on each call.
 */
#include "engine/navigation/MovementUtilities.h"

namespace Engine::MovementUtilities {

AccelerationFrame MakeAccelerationFrame(float forwardsAcceleration,
                                        const glm::vec2& forwardsVector) {
  AccelerationFrame f;
  f.forwardsAcceleration = forwardsAcceleration;
  // A limit of zero or less keeps the default frame: nothing divides by zero, and the steering
  // routine returns zero acceleration for it.
  if (forwardsAcceleration <= 0.0f)
    return f;
  glm::vec2 forwards = forwardsVector;
  const float flen = glm::length(forwards);
  f.forwards = flen > 1e-6f ? forwards / flen : glm::vec2(1.0f, 0.0f);
  // Acceleration 4 gives 1/16: a purely forward demand of 8 then scores 64/16 = 4 and is divided
  // by its root 2, back to 4.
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

}  // namespace Engine::MovementUtilities
