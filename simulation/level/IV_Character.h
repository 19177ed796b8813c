#pragma once
// IV_Character: the world view's character (one AI character's view) as the
// simulation calls it. The view implements it on its component; the level
// holds it weakly, so the interface exposes the component's life token.
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakDelegate.h"
#include "engine/scene/LifeToken.h"

namespace Engine {
class SceneObject;
}
namespace GameModels::Base::Tasks {
class BM_Task;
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
  // The character's shadows move to the inside / outside layer (a level
  // area's trigger volume calls them).
  virtual void OnEnterArea() = 0;
  virtual void OnLeaveArea() = 0;
};
