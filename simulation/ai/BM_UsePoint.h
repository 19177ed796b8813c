#pragma once
// Use points: where a user stands and which way it faces. An interaction's
// own use point and the stand-alone records below read a scene node the same
// way: its world position with the height fixed at 0.1 (the floor the agents
// walk on), and its forward direction flattened (not normalised). A missing
// node stands at the origin and faces +z.
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace Engine {
class FieldVisitor;
class SceneObject;
}  // namespace Engine

glm::vec3 UsePointPosition(const Engine::SceneObject* point);
glm::vec3 UsePointLookDirection(const Engine::SceneObject* point);

struct BM_SimpleUsePoint {
  Engine::Ref<Engine::SceneObject> point;

  glm::vec3 GetPosition() const { return UsePointPosition(point.Get()); }
  glm::vec3 GetLookDirection() const { return UsePointLookDirection(point.Get()); }
  void Describe(Engine::FieldVisitor& v);
};

// The radius takes no part in where the user stands.
struct BM_CircleUsePoint {
  Engine::Ref<Engine::SceneObject> point;
  float radius = 0.0f;

  glm::vec3 GetPosition() const { return UsePointPosition(point.Get()); }
  glm::vec3 GetLookDirection() const { return UsePointLookDirection(point.Get()); }
  void Describe(Engine::FieldVisitor& v);
};
