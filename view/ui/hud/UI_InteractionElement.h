#pragma once
// UI_InteractionElement: a bubble the player can tap (a tap target).
//
// - Show / Hide fade its canvas group (UI_CanvasGroupControl; Hide is never
//   instant) instead of playing clips; Enable / Disable dim the group and
//   make it inert to touches.
// - OnTap (the tap router, and owners forwarding taps on themselves):
//   ignored while any element holds the UI manager's click latch; without
//   a click animation StartInteract runs at once, then ClickEvent; with one
//   the latch takes this element's cycle id, the animation plays, and at
//   its end the latch is freed (if still held by this element),
//   StartInteract runs and ClickEvent fires.
// - The click animation ("Ui/Tweens/Punch/Scale/ClickInNormal2") exists
//   only when the object has an "animTarget" part.
// - Pointer clicks on the element's own event trigger play "ButtonClick"
//   and call StartInteract, without the latch or the animation.
// - Disabling or despawning the element frees the latch it holds.
// - ExternSubscribeOnClickEvent is never raised here: the tap router raises
//   it for outside listeners.
// StartInteract plays clickAudioType; the concrete bubbles extend it.
// Main thread only.
#include <memory>
#include <string_view>

#include "engine/ui/EventTrigger.h"
#include "view/ui/hud/UI_InfoElement.h"
#include "view/world/services/V_AudioEventStorage.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace CoreGame {

class UpdatableObject;
class VA_Anim;

class UI_InteractionElement : public UI_InfoElement, public UI_TapHandlerBase {
 public:
  static constexpr std::string_view cInteractionHudTag = "UI_InteractionHud_";
  static constexpr std::string_view cClickAnimName = "Ui/Tweens/Punch/Scale/ClickInNormal2";
  static constexpr std::string_view cAnimTargetPart = "animTarget";

  UI_InteractionElement();
  ~UI_InteractionElement() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  bool Show(bool isInstant) override;
  void Hide(bool isInstant) override;
  void Enable();
  void Disable();

  // IUI_TapHandler
  bool IsReadyToTap() override { return IsReadyToInteract(); }
  void OnTap() override;

  virtual bool IsActualModel(const UpdatableObject* model) const {
    (void)model;
    return false;
  }
  virtual void StartInteract();
  virtual bool IsReadyToInteract() { return false; }

  UI_CanvasGroupControl* CanvasGroupControl() const { return canvasGroupControl.Get(); }
  bool HasClickAnimation() const { return clickAnim != nullptr; }

  eAudioEventType clickAudioType = eAudioEventType::ButtonClick;

 protected:
  void OnConstructed() override;
  void OnDisable() override;
  void ClearBeforeDespawn() override;

 private:
  void FreeLatchIfHeld();
  void OnClickAnimationEnd(uint32_t id);

  Engine::Ref<UI_CanvasGroupControl> canvasGroupControl;
  Engine::Ref<Engine::EventTrigger> eventTrigger;
  std::shared_ptr<VA_Anim> clickAnim;
  bool constructedOnce = false;
};

}  // namespace CoreGame
