#pragma once
// V_InteractionDummy: an invisible tap target that a cutscene step puts
// under a scene object so the player can tap that object. Always ready to
// tap; a tap goes through the icon button while it is enabled (the button's
// click raises the dummy's), else raises the dummy's click directly.
//
// MountData(icon, hudOffset) fits the tap collider to the union of the
// active renderers' world boxes under the dummy's parent (parent included):
// its centre is the union's centre in the dummy's local space, its size the
// union's size divided by the dummy's world scale and then turned by its
// world rotation. The turn is applied to the size vector as it stands, so a
// turned dummy can get negative size components; the collider takes that
// size as it is. Without a parent or without renderers the authored
// collider stays. The HUD anchor moves to hudOffset; a non-empty icon shows
// the button with that sprite from the common icons (IUI_CommonIcons; with
// none installed the image keeps its sprite), an empty one hides it; the
// button's tap target (its TapComponent) is switched on and off with it.
// Main thread only.
#include <string>

#include <glm/glm.hpp>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Ref.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace Engine {
class BoxCollider;
class Image;
}  // namespace Engine

class V_InteractionDummy : public CoreGame::GameBehaviour, public UI_TapHandlerBase {
 public:
  V_InteractionDummy();
  ~V_InteractionDummy() override;

  // IUI_TapHandler
  bool IsReadyToTap() override { return true; }
  void OnTap() override;

  void MountData(const std::string& icon, const glm::vec3& hudOffset);
  bool CalculateBounds();
  Engine::Bounds Bounds() const;
  const Engine::Bounds& RenderersBounds() const { return renderersBounds; }
  Engine::SceneObject* HudRectTransform() const { return hudRectTransform.Get(); }
  bool IsButtonEnabled() const { return buttonEnabled; }

  void Describe(Engine::FieldVisitor& v) override;

  // Template values.
  Engine::Ref<Engine::SceneObject> hudTransform;
  Engine::Ref<Engine::SceneObject> hudRectTransform;
  Engine::Ref<Engine::BoxCollider> worldCollider;
  Engine::Ref<Engine::Image> icon;
  // The node of the icon button (the UI layer's system button).
  Engine::Ref<Engine::SceneObject> button;

 protected:
  void InitialPrepare() override;

 private:
  void EnableButton(bool enable);

  Engine::Bounds renderersBounds;
  bool buttonEnabled = false;
};
