#pragma once
// TransformExtension: operations on a scene-graph node `me`.
//
// - Walks are depth first in child order, `me` first (pre-order); they
//   re-read the child count at every step, so an action may add children.
// - Component searches up the parent chain take live components only (a
//   destroyed one counts as not found and the search goes on); the
//   activity of the objects on the chain does not matter.
// - FindRecursive prefers a direct child over any deeper match.
// - Snapshots: a UI rectangle is placed by its anchored position, a plain
//   node by its local position; rotation and scale are local. Alpha comes
//   from, and goes into, the given group-alpha component only.
// - GetDirection raises NotImplementedException for a value outside the
//   enumeration.
// - GetRectTransform / TryGetRectTransform are a type test, not a search.
// Main thread only.
#include <cstddef>
#include <string_view>

#include <glm/glm.hpp>

#include "core/helpers/V_GoPropertiesSnapShot.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace CoreGame {

enum class eDirectionType : int {
  ByX = 0,
  ByY = 1,
  ByZ = 2,
  ByNegativeX = 3,
  ByNegativeY = 4,
  ByNegativeZ = 5,
};

class TransformExtension {
 public:
  // Moves `me` under `parent` (null: to the roots of its scene) and gives it
  // back its local position, rotation and scale.
  static void SetParentSaveLocal(Engine::Transform& me, Engine::Transform* parent);

  // Sets the active flag of every direct child's object, in child order.
  static void SetActiveChilds(Engine::Transform& me, bool state);

  template <class F>
  static void ForEachWithMeChildren(Engine::Transform& me, F&& action) {
    action(me);
    ForEachOnlyChildren(me, action);
  }

  template <class F>
  static void ForEachOnlyChildren(Engine::Transform& me, F&& action) {
    Engine::SceneObject& object = me.GetSceneObject();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      ForEachWithMeChildren(object.Child(i).GetTransform(), action);
    }
  }

  // The first live T on the parent, else on the parent's parent, up to the
  // root; null when none has one.
  template <class T>
  static T* GetComponentInParentRecursive(const Engine::Transform& me) {
    for (const Engine::SceneObject* o = me.GetSceneObject().Parent(); o != nullptr;
         o = o->Parent()) {
      if (T* found = o->GetComponent<T>())
        return found;
    }
    return nullptr;
  }

  // A live T on `me` itself, else GetComponentInParentRecursive.
  template <class T>
  static T* GetComponentInParentWithMeRecursive(const Engine::Transform& me) {
    if (T* found = me.GetSceneObject().GetComponent<T>())
      return found;
    return GetComponentInParentRecursive<T>(me);
  }

  static Engine::Transform* FindRecursive(const Engine::Transform& me, std::string_view name);

  // True when `parent` is `me` or one of its ancestors.
  static bool IsHaveParentWithMe(const Engine::Transform& me, const Engine::Transform& parent);

  // The node's local axis in world space.
  static glm::vec3 GetDirection(const Engine::Transform& me, eDirectionType directionType);

  static V_GoPropertiesSnapShot CreateSnapShot(const Engine::Transform& me);
  // Alpha from `canvasGroup` when given, else 1.
  static V_GoPropertiesSnapShot CreateSnapShot(const Engine::Transform& me,
                                               const Engine::CanvasGroup* canvasGroup);
  // Also sets `canvasGroup`'s alpha when given.
  static void ApplySnapShot(Engine::Transform& me,
                            const V_GoPropertiesSnapShot& snapShot,
                            Engine::CanvasGroup* canvasGroup = nullptr);

  static Engine::RectTransform* GetRectTransform(Engine::Transform& me) { return me.AsRect(); }
  // The component's node as a UI rectangle; null for no component, a
  // destroyed one or a plain node.
  static Engine::RectTransform* TryGetRectTransform(const Engine::Component* component);
};

}  // namespace CoreGame
