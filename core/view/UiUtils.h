#pragma once
// UiUtils: UI re-parenting that keeps the screen position, and the screen
// rectangle of a world box.
//
// ChangeParentWithSavePosition moves `target` under `parent` so that it stays
// where it was on the screen (the form with a screen point places it there
// instead): the screen point of target's world position through the UI
// camera (CameraManager::UiCamera; none means the overlay UI), the move
// without keeping the world placement, the point converted into parent's
// rectangle through the same camera, and target's local position set to
// (x, y, 0). When the conversion fails (parent's plane edge-on or behind
// the camera) it raises NotImplementedException with target already under
// parent. The nearest group-alpha component on target or its ancestors is
// then switched off and on again so that it re-applies. The first form
// returns the screen point it kept.
//
// CalcScreenBoundsFrom3d projects all eight corners of the world box
// through CameraManager::MainCamera and gives the component-wise minimum and
// maximum of their screen x/y. Under a perspective camera that is turned
// about its view axis, any corner can be the extreme one, so none is left
// out. Main thread only.
#include <glm/glm.hpp>

#include "engine/scene/RectTransform.h"

namespace CoreGame {

class UiUtils {
 public:
  static glm::vec2 ChangeParentWithSavePosition(Engine::RectTransform& target,
                                                Engine::RectTransform& parent);
  static void ChangeParentWithSavePosition(Engine::RectTransform& target,
                                           Engine::RectTransform& parent,
                                           glm::vec2 specificScreenPos);

  static void CalcScreenBoundsFrom3d(const glm::vec3& boundsMin,
                                     const glm::vec3& boundsMax,
                                     glm::vec2& min,
                                     glm::vec2& max);
};

}  // namespace CoreGame
