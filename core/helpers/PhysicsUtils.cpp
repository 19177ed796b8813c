#include "core/helpers/PhysicsUtils.h"

#include <algorithm>
#include <limits>

#include "core/Exceptions.h"

namespace CoreGame {

FastNonAllocRayCastBuffer& PhysicsUtils::NonAllocRayCastBuffer() {
  // Made on first use, so no other static initialiser can see it unbuilt.
  static FastNonAllocRayCastBuffer buffer(cRayCastBufferCapacity);
  return buffer;
}

const Engine::RaycastHit& PhysicsUtils::PopNearestRaycastHit(
    int hitCount,
    FastNonAllocRayCastBuffer& resultsBuffer) {
  const std::size_t count =
      hitCount <= 0 ? 0 : std::min(static_cast<std::size_t>(hitCount), resultsBuffer.Capacity());
  std::span<Engine::RaycastHit> hits = resultsBuffer.CastResultBuffer();
  std::span<bool> taken = resultsBuffer.IterationData();
  float nearest = std::numeric_limits<float>::max();
  std::size_t found = count;
  // Only a strictly smaller distance replaces, so the lowest position wins a
  // tie.
  for (std::size_t i = 0; i < count; ++i) {
    if (!taken[i] && hits[i].distance < nearest) {
      nearest = hits[i].distance;
      found = i;
    }
  }
  // A hit at no finite distance is still a hit: taken after all the others.
  for (std::size_t i = 0; i < count && found == count; ++i) {
    if (!taken[i])
      found = i;
  }
  if (found == count)
    throw NullReferenceException("No ray-cast hit left to take.");
  taken[found] = true;
  return hits[found];
}

glm::vec3 PhysicsUtils::CalcClosestPointFromLineSegment(const glm::vec3& limit1,
                                                        const glm::vec3& limit2,
                                                        const glm::vec3& point,
                                                        bool& isOutOfSegment) {
  const glm::vec3 d = limit2 - limit1;
  const float q = glm::dot(d, d);
  isOutOfSegment = true;
  if (q < 0.001f)
    return limit1;
  float t = glm::dot(d, point - limit1) / q;
  if (t < 0.0f) {
    t = 0.0f;
  } else if (t > 1.0f) {
    t = 1.0f;
  } else {
    isOutOfSegment = false;
  }
  return limit1 + d * t;
}

glm::vec3 PhysicsUtils::CalcClosestPointFromLineSegment(const glm::vec3& limit1,
                                                        const glm::vec3& limit2,
                                                        const glm::vec3& point) {
  bool isOutOfSegment = false;
  return CalcClosestPointFromLineSegment(limit1, limit2, point, isOutOfSegment);
}

}  // namespace CoreGame
