#pragma once
// UI_CanvasGroupControl: shows, hides, enables and disables a canvas group
// with timed alpha fades, keeping its interactable and ray-blocking flags
// consistent.
//
// States: visible, hidden, disabled; hidden wins over disabled for the
// alpha, and either makes the group inert to touches. Show, Hide, Enable and
// Disable act only from the opposite state. The alpha goes to 0 when hidden
// (over disappearTime; Hide(true) at once), to disabledAlpha when disabled
// (over disableTime), else back to Alpha (over appearTime after Show,
// enableTime after Enable). ChangeAlpha(target, time) sets Alpha at once for
// a time of 0 or less or while hidden, else fades to it; a fade to the
// target already aimed at does nothing. A fade moves the alpha by
// |target - current| / time per second of scaled frame time, in the
// engine's per-frame pass, and lands exactly on the target. While the
// object is inactive a new target is taken at once; a fade interrupted by
// deactivation goes on when the component is enabled again.
//
// Start-up (when the component is created): the wanted flags are read from
// the group, and, unless a fade target was set before, Alpha and the fade
// take the group's alpha. Editor fields: "canvasGroup", "appearTime",
// "disappearTime", "disableTime", "enableTime", "disabledAlpha". Main thread
// only.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace CoreGame {

class UI_CanvasGroupControl : public Engine::Component {
 public:
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  float appearTime = 1.0f;
  float disappearTime = 1.0f;
  float disableTime = 1.0f;
  float enableTime = 1.0f;
  float disabledAlpha = 0.1f;

  ~UI_CanvasGroupControl() override { MarkDestroyed(); }
  void Describe(Engine::FieldVisitor& visitor) override;

  bool IsHide() const { return isHide; }
  bool IsDisable() const { return isDisable; }
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool IsInteractable() const { return isInteractable; }
  void SetIsInteractable(bool on);
  bool IsBlockRaycast() const { return isBlockRaycast; }
  void SetIsBlockRaycast(bool on);
  bool IsFading() const { return fadeRunning; }
  float CurrentAlpha() const { return currentAlpha; }
  float TargetAlpha() const { return targetAlpha; }

  void Show();
  void Hide(bool isInstant = false);
  void Enable();
  void Disable();
  void ChangeAlpha(float target, float changeTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnFrameUpdate() override;

 private:
  void InitCanvasStartState();
  void InteractableStatusUpdate();
  void UpdateViewState(float returnAlphaTime);
  void ChangeAlphaImpl(float target, float time);
  void SetGroupAlpha(float alpha);
  void StartFade();
  void StopFade();

  bool isHide = false;
  bool isDisable = false;
  float _alpha = 1.0f;
  bool isInteractable = true;
  bool isBlockRaycast = true;
  float alphaChangeSpeed = 1.0f;
  float currentAlpha = 1.0f;
  float targetAlpha = 1.0f;
  bool fadeRunning = false;
  bool isAlphaStateWasChanged = false;
  bool isCanvasStateWasChanged = false;
};

}  // namespace CoreGame
