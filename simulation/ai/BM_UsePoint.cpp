/*
 * Derives a standing position and a facing from a scene node, and names the records' fields for a
 * visitor.
 */
#include "simulation/ai/BM_UsePoint.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

glm::vec3 UsePointPosition(const Engine::SceneObject* point) {
  glm::vec3 position = point != nullptr ? point->GetTransform().Position() : glm::vec3(0.0f);
  position.y = 0.1f;
  return position;
}

glm::vec3 UsePointLookDirection(const Engine::SceneObject* point) {
  glm::vec3 forward =
      point != nullptr ? point->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
  // Flattening shortens a tilted vector: (0, 0.6, 0.8) becomes (0, 0, 0.8), and a vertical one
  // becomes zero.
  forward.y = 0.0f;
  return forward;
}

void BM_SimpleUsePoint::Describe(Engine::FieldVisitor& v) {
  v.Field("point", point);
}

void BM_CircleUsePoint::Describe(Engine::FieldVisitor& v) {
  v.Field("point", point);
  v.Field("radius", radius);
}
