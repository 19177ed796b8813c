#pragma once
// Physics: ray casts against the colliders of every scene of a manager
// (loaded scenes in order, then the persistent scene).
//
// RaycastNonAlloc writes hits into the caller's buffer and allocates
// nothing. The hits are sorted nearest first (equal distances keep scene
// walk order); when there are more hits than the buffer holds, the nearest
// ones are kept. Returns the number written (0 for an empty buffer or a
// zero direction). Objects inactive in the hierarchy, disabled colliders and
// objects whose layer is not in layerMask are skipped; triggers only with
// queryTriggers. Main thread only.
#include <limits>
#include <span>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

class Physics {
 public:
  static constexpr int kAllLayers = ~0;

  static int RaycastNonAlloc(const SceneManager& scenes,
                             const Ray& ray,
                             std::span<RaycastHit> results,
                             float maxDistance = std::numeric_limits<float>::infinity(),
                             int layerMask = kAllLayers,
                             bool queryTriggers = true);
  // On the current Runtime's scenes (0 when none runs).
  static int RaycastNonAlloc(const Ray& ray,
                             std::span<RaycastHit> results,
                             float maxDistance = std::numeric_limits<float>::infinity(),
                             int layerMask = kAllLayers,
                             bool queryTriggers = true);
  // The nearest hit, if any.
  static bool Raycast(const SceneManager& scenes,
                      const Ray& ray,
                      RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kAllLayers,
                      bool queryTriggers = true);
};

}  // namespace Engine
