#pragma once
// VA_AnimManager: makes and plays animations straight from their assets,
// with no controller: several such animations may run on one target.
// Creating from a name with no asset raises a null-reference error naming
// the asset; nothing is created. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/V_EntityPropertiesSnapShot.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame {

class VA_AnimData;

class VA_AnimManager {
 public:
  static std::shared_ptr<VA_Anim> CreateAnim(
      Engine::SceneObject& target,
      const std::string& animName,
      bool isAutoDestroy,
      const std::optional<V_EntityPropertiesSnapShot>& snapshot = std::nullopt);

  static std::shared_ptr<VA_Anim> PlayAnim(
      Engine::SceneObject& target,
      VA_AnimData& animData,
      bool isAutoDestroy,
      std::optional<VA_Anim::CompleteCallback> completePlayCallback = std::nullopt,
      const std::optional<V_EntityPropertiesSnapShot>& snapshot = std::nullopt);
  static std::shared_ptr<VA_Anim> PlayAnim(
      Engine::SceneObject& target,
      const std::string& animName,
      bool isAutoDestroy,
      std::optional<VA_Anim::CompleteCallback> completePlayCallback = std::nullopt,
      const std::optional<V_EntityPropertiesSnapShot>& snapshot = std::nullopt);
};

}  // namespace CoreGame
