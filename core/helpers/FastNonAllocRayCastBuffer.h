#pragma once
// FastNonAllocRayCastBuffer: a fixed array of ray-cast hits and one taken
// mark per hit, so that hits can be picked nearest first without sorting or
// allocating (PhysicsUtils::PopNearestRaycastHit). Both arrays have the
// capacity given at construction and never grow. PrepareToIteration clears
// the marks of the first hitCount hits (clamped to the capacity).
// Main thread only.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

#include "engine/physics/Collider.h"

namespace CoreGame {

class FastNonAllocRayCastBuffer {
 public:
  explicit FastNonAllocRayCastBuffer(std::size_t bufferCapacity)
      : capacity(bufferCapacity),
        castResultBuffer(std::make_unique<Engine::RaycastHit[]>(bufferCapacity)),
        iterationData(std::make_unique<bool[]>(bufferCapacity)) {}

  std::size_t Capacity() const { return capacity; }
  std::span<Engine::RaycastHit> CastResultBuffer() { return {castResultBuffer.get(), capacity}; }
  std::span<const Engine::RaycastHit> CastResultBuffer() const {
    return {castResultBuffer.get(), capacity};
  }
  std::span<bool> IterationData() { return {iterationData.get(), capacity}; }
  std::span<const bool> IterationData() const { return {iterationData.get(), capacity}; }

  void PrepareToIteration(int hitCount) {
    const std::size_t count =
        hitCount <= 0 ? 0 : std::min(static_cast<std::size_t>(hitCount), capacity);
    std::fill_n(iterationData.get(), count, false);
  }

 private:
  std::size_t capacity;
  std::unique_ptr<Engine::RaycastHit[]> castResultBuffer;
  std::unique_ptr<bool[]> iterationData;
};

}  // namespace CoreGame
