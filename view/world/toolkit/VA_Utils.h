#pragma once
// VA_Utils: the anchored position just outside the screen in a direction.
//
// W, H: the size of the UI manager's root rectangle; w, h, (px, py): the
// target's own size and pivot. X = W * 0.5 + w * px, Y = H * 0.5 + h * py.
// Left (-X, ty), Right (X, ty), Top (tx, Y), Bottom (tx, -Y), the corners
// and middles at (+-X or 0, +-Y or 0); z is the given position's. With no UI
// manager (or no root rectangle) a null-reference error; CustomPosition and
// values outside the table raise not-implemented. Main thread only.
#include <glm/glm.hpp>

#include "view/world/toolkit/VA_AnimTypes.h"

namespace Engine {
class RectTransform;
}

namespace CoreGame {

class VA_Utils {
 public:
  static glm::vec3 GetTargetOutPosition(const Engine::RectTransform& target,
                                        const glm::vec3& position,
                                        eAnimDirection direction);
};

}  // namespace CoreGame
