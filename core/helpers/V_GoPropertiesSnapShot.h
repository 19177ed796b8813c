#pragma once
// V_GoPropertiesSnapShot: the presentation state of one scene node, as the
// snapshot helpers (TransformExtension, RectTransformExtension) take and
// restore it. A plain record; a new one is the neutral state: position zero,
// identity rotation, scale one, alpha 1.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace CoreGame {

struct V_GoPropertiesSnapShot {
  glm::vec3 Position{0.0f};
  glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z: identity
  glm::vec3 Scale{1.0f};
  float Alpha = 1.0f;
};

}  // namespace CoreGame
