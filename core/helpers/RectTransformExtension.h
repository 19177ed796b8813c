#pragma once
// RectTransformExtension: snapshots and conversions on a UI rectangle `me`.
//
// Snapshots use the anchored position (three components), the local
// rotation and scale, and the alpha of the group-alpha component on `me`'s
// own object (1 and left alone when there is none).
// AnchoredPositionInRectTransform goes through the overlay UI's screen
// space (no camera): `from`'s world position as a screen point, then that
// point in `to`'s local space (its pivot at the origin). Main thread only.
#include <glm/glm.hpp>

#include "core/helpers/V_GoPropertiesSnapShot.h"
#include "engine/scene/RectTransform.h"

namespace CoreGame {

class RectTransformExtension {
 public:
  static V_GoPropertiesSnapShot CreateSnapShot(const Engine::RectTransform& me);
  static void ApplySnapShot(Engine::RectTransform& me, const V_GoPropertiesSnapShot& snapShot);
  static glm::vec2 AnchoredPositionInRectTransform(const Engine::RectTransform& from,
                                                   const Engine::RectTransform& to);
};

}  // namespace CoreGame
