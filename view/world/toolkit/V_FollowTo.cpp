/*
 * Places the component's object from the target's current world position, recomputed in full on
 * each call with no smoothing or stored offset.
 */
#include "view/world/toolkit/V_FollowTo.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

void V_FollowTo::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("target", target);
  visitor.Field("ignoreY", ignoreY);
  visitor.Field("invertY", invertY);
}

void V_FollowTo::Follow() {
  Engine::Transform* t = target.Get();
  if (t == nullptr)
    return;
  Engine::Transform& own = GetSceneObject().GetTransform();
  const glm::vec3 at = t->Position();
  float y = own.Position().y;
  // invertY counts only while ignoreY is off: a target at height 2 then gives 2, or -2 when
  // inverted.
  if (!ignoreY)
    y = invertY ? -at.y : at.y;
  own.SetPosition({at.x, y, at.z});
}

void V_LookAtCamera::Describe(Engine::FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("useAxis", useAxis);
}

}  // namespace CoreGame
