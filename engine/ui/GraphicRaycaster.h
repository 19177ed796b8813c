#pragma once
// GraphicRaycaster: every graphic under a screen point, topmost first.
//
// It walks the enabled root canvases of the current registry (or the ones
// given) in drawing order: pre-order through each canvas's tree, so a later
// sibling draws (and is hit) above an earlier one. A graphic is hit when it
// is active-and-enabled and a ray-cast target, its canvas groups block ray
// casts, the point is inside its rectangle (through the canvas's event
// camera) and inside every mask above it, and its own test passes (the
// image's alpha threshold). Results are ordered: overlay canvases above
// camera and world ones, then higher sorting order, then later drawn. The
// output vector is cleared and refilled (its capacity is kept, so a steady
// screen ray-casts without allocating). Main thread only.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/EventHandlers.h"

namespace Engine {

class Canvas;

class GraphicRaycaster {
 public:
  static void RaycastAll(const std::vector<Canvas*>& canvases,
                         glm::vec2 screen,
                         std::vector<RaycastResult>& out);
  // Over the current registry's canvases (none without a runtime).
  static void RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out);
};

}  // namespace Engine
