#pragma once
// VA_AnimData: a named animation data asset (loaded from "Animations/Data/"
// by VA_AnimStorage, through the static-data reader: Describe lists
// "AnimName" and each family its records). CreateAnim builds one playable
// animation from it for a target; each asset family overrides it, the base
// raises not-implemented.
// Assets are shared (std::shared_ptr): every animation built from one keeps
// it. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/SettingsAsset.h"
#include "engine/assets/StaticDataObject.h"
#include "view/world/toolkit/V_EntityPropertiesSnapShot.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame {

class VA_Anim;

class VA_AnimData : public Engine::SettingsAsset,
                    public Engine::StaticDataObject,
                    public std::enable_shared_from_this<VA_AnimData> {
 public:
  std::string AnimName;

  ~VA_AnimData() override { KillLifeToken(); }

  virtual std::shared_ptr<VA_Anim> CreateAnim(
      Engine::SceneObject& target,
      bool isAutoDestroy,
      const std::optional<V_EntityPropertiesSnapShot>& snapshot = std::nullopt);

  void Describe(Engine::FieldVisitor& visitor) override;
};

}  // namespace CoreGame
