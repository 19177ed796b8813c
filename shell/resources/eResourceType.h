#pragma once
// eResourceType: how a requested type T is served. EntityObject: T is the scene
// object type itself; Behaviour: T is a script component type; anything
// else is Unknown and refused by the resource manager.
#include <cstdint>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace CoreGameImpl {

using EntityObject = Engine::SceneObject;

enum class eResourceType : int32_t { Unknown = 0, Entity = 1, Behaviour = 2 };

class ResourceType {
 public:
  template <class T>
  static constexpr eResourceType GetResourceType() {
    if constexpr (std::is_same_v<T, EntityObject>)
      return eResourceType::Entity;
    else if constexpr (std::is_base_of_v<Engine::Component, T>)
      return eResourceType::Behaviour;
    else
      return eResourceType::Unknown;
  }
};

}  // namespace CoreGameImpl
