/*
 * Projects a rectangle's world corners to screen points and counts those inside the current
 * screen. The header's two tests read this count: 4 is fully visible, above 0 is visible. The
 * screen size is read on each call, so a resize needs no refresh.
 */
#include "view/ui/framework/UI_RectExtensions.h"

#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace CoreGame {

int UI_RectExtensions::CountCornersVisibleFrom(const Engine::RectTransform& rect,
                                               const Engine::Camera* camera) {
  const float width = static_cast<float>(Engine::Screen::Width());
  const float height = static_cast<float>(Engine::Screen::Height());
  int count = 0;
  for (const glm::vec3& corner : rect.GetWorldCorners()) {
    const glm::vec2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, corner);
    if (p.x >= 0.0f && p.x < width && p.y >= 0.0f && p.y < height)
      ++count;
  }
  return count;
}

}  // namespace CoreGame
