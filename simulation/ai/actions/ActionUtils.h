#pragma once
// Small helpers the interaction actions share.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/IBM_InteractionObject.h"

namespace ActionUtils {

// The object's world position; the origin for an object without a node.
inline glm::vec3 PositionOf(const IBM_InteractionObject& object) {
  const Engine::SceneObject* node = object.SceneNode();
  return node != nullptr ? node->GetTransform().Position() : glm::vec3(0.0f);
}

// Distance on the floor (x, z).
inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace ActionUtils
