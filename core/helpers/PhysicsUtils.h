#pragma once
// PhysicsUtils: the shared ray-cast hit buffer and geometry helpers.
//
// NonAllocRayCastBuffer is one class-wide buffer of cRayCastBufferCapacity
// (100) hits, made before its first use; the tap handling and the
// placement editor cast into it and pick from it, one cast at a time.
// PopNearestRaycastHit returns the nearest hit among the first hitCount
// (clamped to the buffer's capacity) whose mark is clear and marks it;
// equal distances go lowest position first. With hitCount 0 or below, or
// every hit taken, it raises NullReferenceException.
// CalcClosestPointFromLineSegment: the point of the segment closest to
// `point`; a segment shorter than sqrt(0.001) counts as the point limit1.
// isOutOfSegment is true when the foot of `point` falls outside the segment
// (or the segment is degenerate). Main thread only, nothing allocates.
#include <cstddef>

#include <glm/glm.hpp>

#include "core/helpers/FastNonAllocRayCastBuffer.h"
#include "engine/physics/Collider.h"

namespace CoreGame {

class PhysicsUtils {
 public:
  static constexpr std::size_t cRayCastBufferCapacity = 100;

  static FastNonAllocRayCastBuffer& NonAllocRayCastBuffer();
  static const Engine::RaycastHit& PopNearestRaycastHit(int hitCount,
                                                        FastNonAllocRayCastBuffer& resultsBuffer);

  static glm::vec3 CalcClosestPointFromLineSegment(const glm::vec3& limit1,
                                                   const glm::vec3& limit2,
                                                   const glm::vec3& point,
                                                   bool& isOutOfSegment);
  static glm::vec3 CalcClosestPointFromLineSegment(const glm::vec3& limit1,
                                                   const glm::vec3& limit2,
                                                   const glm::vec3& point);
};

}  // namespace CoreGame
