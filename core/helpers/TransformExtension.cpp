/*
 * Reparents, searches and snapshots scene objects through their transforms, reaching the hierarchy
 * by way of the SceneObject behind each one. Creating and applying a snapshot both pick the
 * position kind with AsRect, so a snapshot fits only a transform of the kind it came from. Nothing
 * is kept between calls.
 */
#include "core/helpers/TransformExtension.h"

#include <string>

#include "core/Exceptions.h"

namespace CoreGame {

// The local values are read before the parent changes and written back after it, so the world pose
// may move. With unrotated, unscaled parents, a child at local x 2 going from a parent at x 0 to
// one at x 10 shifts from world 2 to 12. A null parent makes the object a root.
void TransformExtension::SetParentSaveLocal(Engine::Transform& me, Engine::Transform* parent) {
  const glm::vec3 position = me.LocalPosition();
  const glm::quat rotation = me.LocalRotation();
  const glm::vec3 scale = me.LocalScale();
  me.GetSceneObject().SetParent(parent != nullptr ? &parent->GetSceneObject() : nullptr, false);
  me.SetLocalPosition(position);
  me.SetLocalRotation(rotation);
  me.SetLocalScale(scale);
}

void TransformExtension::SetActiveChilds(Engine::Transform& me, bool state) {
  Engine::SceneObject& object = me.GetSceneObject();
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    object.Child(i).SetActive(state);
}

// Tests all direct children before descending, then searches each child's subtree in full. With
// children A and B, a match at A/C/D therefore wins over one at B/D. The starting object's own
// name is not tested.
Engine::Transform* TransformExtension::FindRecursive(const Engine::Transform& me,
                                                     std::string_view name) {
  const Engine::SceneObject& object = me.GetSceneObject();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    Engine::SceneObject& child = object.Child(i);
    if (child.IsAlive() && child.Name() == name)
      return &child.GetTransform();
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (Engine::Transform* found = FindRecursive(object.Child(i).GetTransform(), name))
      return found;
  }
  return nullptr;
}

bool TransformExtension::IsHaveParentWithMe(const Engine::Transform& me,
                                            const Engine::Transform& parent) {
  // The walk starts at the object itself, so a transform counts as its own parent here.
  for (const Engine::SceneObject* o = &me.GetSceneObject(); o != nullptr; o = o->Parent()) {
    if (o == &parent.GetSceneObject())
      return true;
  }
  return false;
}

glm::vec3 TransformExtension::GetDirection(const Engine::Transform& me,
                                           eDirectionType directionType) {
  switch (directionType) {
    case eDirectionType::ByX:
      return me.Right();
    case eDirectionType::ByY:
      return me.Up();
    case eDirectionType::ByZ:
      return me.Forward();
    case eDirectionType::ByNegativeX:
      return -me.Right();
    case eDirectionType::ByNegativeY:
      return -me.Up();
    case eDirectionType::ByNegativeZ:
      return -me.Forward();
  }
  throw NotImplementedException(
      "Direction type " + std::to_string(static_cast<int>(directionType)) + " is not implemented.");
}

V_GoPropertiesSnapShot TransformExtension::CreateSnapShot(const Engine::Transform& me) {
  return CreateSnapShot(me, nullptr);
}

V_GoPropertiesSnapShot TransformExtension::CreateSnapShot(const Engine::Transform& me,
                                                          const Engine::CanvasGroup* canvasGroup) {
  V_GoPropertiesSnapShot snapShot;
  if (const Engine::RectTransform* rect = me.AsRect()) {
    snapShot.Position = rect->AnchoredPosition3D();
  } else {
    snapShot.Position = me.LocalPosition();
  }
  snapShot.Rotation = me.LocalRotation();
  snapShot.Scale = me.LocalScale();
  // Without a group the snapshot carries alpha 1, so applying it later with a group sets that
  // group to 1.
  snapShot.Alpha = canvasGroup != nullptr ? canvasGroup->Alpha() : 1.0f;
  return snapShot;
}

void TransformExtension::ApplySnapShot(Engine::Transform& me,
                                       const V_GoPropertiesSnapShot& snapShot,
                                       Engine::CanvasGroup* canvasGroup) {
  if (Engine::RectTransform* rect = me.AsRect()) {
    rect->SetAnchoredPosition3D(snapShot.Position);
  } else {
    me.SetLocalPosition(snapShot.Position);
  }
  me.SetLocalRotation(snapShot.Rotation);
  me.SetLocalScale(snapShot.Scale);
  if (canvasGroup != nullptr)
    canvasGroup->SetAlpha(snapShot.Alpha);
}

Engine::RectTransform* TransformExtension::TryGetRectTransform(const Engine::Component* component) {
  // The liveness test comes first, so IsAttached is not called on a null or destroyed component.
  if (!Engine::Object::Alive(component) || !component->IsAttached())
    return nullptr;
  return component->GetTransform().AsRect();
}

}  // namespace CoreGame
