#pragma once
// IUI_CharacterHUD: a character's HUD (its order, mission and wait bubbles
// and the AI's message bubble) as the character view needs it. The HUD
// template's component implements it; the spawner finds it on the loaded
// HUD and hands it to V_Character::Init, which holds it weakly.
//
// IUI_MessageElement: the HUD's message bubble. ShowRawMessage shows a text
// for a lifetime in seconds and, while it shows, calls the update callback
// every frame (the callback may rewrite the text through SetText);
// HideEvent fires when the bubble hides.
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
class V_Character;

class IUI_MessageElement {
 public:
  using UpdateCallback = std::optional<CoreGame::WeakDelegate<>>;

  virtual ~IUI_MessageElement() = default;
  virtual void ShowRawMessage(const std::string& text,
                              float lifetimeSeconds,
                              UpdateCallback updateCallback) = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void Show() = 0;
  virtual CoreGame::IWeakEvent<>& HideEvent() = 0;
};

class IUI_CharacterHUD {
 public:
  using ReadyCallback = std::optional<CoreGame::WeakDelegate<>>;

  virtual ~IUI_CharacterHUD() = default;
  virtual const Engine::LifeToken& GetLifeToken() const = 0;
  virtual Engine::SceneObject& SceneNode() = 0;

  // Binds the message bubble to the character's HUD anchor and starts
  // showing the AI's messages.
  virtual void Init(V_Character& character) = 0;
  virtual void SetTask(const std::shared_ptr<GameModels::Base::Tasks::BM_Task>& task,
                       V_Character& character,
                       ReadyCallback readyCallback) = 0;
  virtual bool IsReadyToTap() = 0;
  virtual void OnTap() = 0;
  // The current interaction bubble is an order bubble.
  virtual bool ShowsOrderBubble() const = 0;
  // The current interaction bubble's object while it shows; null otherwise.
  virtual Engine::SceneObject* ShownInteractionBubble() { return nullptr; }
  virtual IUI_MessageElement& MessageHUD() = 0;
};
