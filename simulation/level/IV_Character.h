#pragma once
// IV_Character: the world view's character (one AI character's view) as the
// simulation calls it. The view implements it on its component; the level
// holds it weakly, so the interface exposes the component's life token.
#include <memory>
#include <optional>
#include <string>

#include "core/events/IWeakEvent.h"
#include "core/events/WeakDelegate.h"
#include "engine/scene/LifeToken.h"

namespace Engine {
class SceneObject;
}
namespace GameModels::Base::Tasks {
class BM_Task;
}
namespace client_view_data {
class ViewData_Icons;
}
class BM_Order_Fake;
class IBM_Character;

class IV_Character {
 public:
  // Called once the task shows on the character; none: no callback.
  using ReadyCallback = std::optional<CoreGame::WeakDelegate<>>;

  virtual ~IV_Character() = default;
  virtual const Engine::LifeToken& GetLifeToken() const = 0;

  virtual const std::string& InstanceUid() const = 0;
  virtual const std::string& CharacterName() const = 0;
  // The small icon of the character's icons data.
  virtual std::string SmallIconName() const = 0;
  virtual Engine::SceneObject& SceneNode() = 0;
  // The character's interaction object; null while it has none.
  virtual IBM_Character* CharacterInteraction() = 0;
  virtual void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task,
                       bool isUpdateHud,
                       ReadyCallback readyCallback) = 0;
  virtual void SetFakeOrder(BM_Order_Fake& fakeOrder) = 0;
  // The HUD's current interaction bubble is an order bubble.
  virtual bool HudShowsOrderBubble() const = 0;
  // The HUD's interaction bubble while one shows; null otherwise.
  virtual Engine::SceneObject* ShownInteractionBubble() { return nullptr; }
  // The character's shadows move to the inside / outside layer (a level
  // area's trigger volume calls them).
  virtual void OnEnterArea() = 0;
  virtual void OnLeaveArea() = 0;

  // ---- what the spawner calls ----
  // Once, when the character's resources are ready: tags the character
  // "Character_{0}" with the uid, attaches the HUD (the loaded HUD object),
  // initialises the interaction object and registers with the level manager.
  virtual void Init(const std::string& characterInstanceUid,
                    Engine::SceneObject& hud,
                    const std::string& characterName,
                    const client_view_data::ViewData_Icons& iconsData) = 0;
  // Activate / deactivate the character's scene object.
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  // Take the AI's free will away for scripted steps / give it back.
  virtual void EnableControl() = 0;
  virtual void DisableControl() = 0;
  // The character holds one unit of its group's spawn resource.
  virtual bool IsLockedSpawnResource() const = 0;
  virtual void SetIsLockedSpawnResource(bool value) = 0;
  // Raised with the character when its task or fake order frees the unit.
  virtual CoreGame::IWeakEventArgs1<IV_Character*>& TaskTimeComeEvent() = 0;
};
