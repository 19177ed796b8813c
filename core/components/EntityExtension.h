#pragma once
// EntityExtension: operations on a scene object `me`.
//
// AddComponentAndInit adds a game component and runs the three-pass
// initialiser (create, construct, init) on it alone before returning it.
// The run-time form takes a type registered in the engine's component
// registry; a type that is no game component (or that the registry cannot
// make) raises NotImplementedException before anything is added.
// GetRectTransform / TryGetRectTransform are a type test. Main thread only.
#include <type_traits>
#include <typeindex>

#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace CoreGame {

class EntityExtension {
 public:
  template <class T, class... Args>
  requires std::is_base_of_v<GameBehaviour, T>
  static T& AddComponentAndInit(Engine::SceneObject& me, Args&&... args) {
    T& component = me.AddComponent<T>(std::forward<Args>(args)...);
    BaseUtils::TryInitialize(component);
    return component;
  }

  static GameBehaviour& AddComponentAndInit(Engine::SceneObject& me, std::type_index componentType);

  static Engine::RectTransform* GetRectTransform(const Engine::SceneObject& me) {
    return me.GetRectTransform();
  }
  // Null for no object or a destroyed one.
  static Engine::RectTransform* TryGetRectTransform(const Engine::SceneObject* me) {
    return Engine::Object::Alive(me) ? me->GetRectTransform() : nullptr;
  }
};

}  // namespace CoreGame
