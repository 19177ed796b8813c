#pragma once
// Conversions between world, screen and rectangle-local points for UI
// rectangles. A null camera means the overlay UI: world x/y are screen
// pixels, and a screen point lies on every rectangle's plane.
//
// ScreenPointToWorldPointInRectangle casts the screen point's ray (the
// camera's, or straight along +z for the overlay) onto the rectangle's
// plane; false when the ray is parallel to the plane or (with a camera) the
// plane is behind it. The local form then expresses that point in the
// rectangle's own space (its pivot at the origin). ScreenBounds is the
// screen rectangle that covers the rectangle's four corners.
#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class RectTransformUtility {
 public:
  static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                 const glm::vec2& screen,
                                                 const Camera* camera,
                                                 glm::vec3& world);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                 const glm::vec2& screen,
                                                 const Camera* camera,
                                                 glm::vec2& local);
  static bool RectangleContainsScreenPoint(const RectTransform& rect,
                                           const glm::vec2& screen,
                                           const Camera* camera);
  static ClipRect ScreenBounds(const RectTransform& rect, const Camera* camera);
};

}  // namespace Engine
