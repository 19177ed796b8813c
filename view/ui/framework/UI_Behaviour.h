#pragma once
// UI_Behaviour: the base of every UI component. A game component with
// visibility: an alpha fade over every graphic of its subtree, four events
// and a timed show.
//
// - Show/Hide fade the render alpha of the active graphics (their colours are
//   untouched) to 1 or 0 and switch their hit-testing; they never change the
//   scene object's activity. Show answers false when already visible.
// - A fade is instant when asked or when the object is inactive in the
//   hierarchy; an animated one lasts |CurrentAlpha - target| x 0.2 s. At most
//   one fade runs: a new one completes the old one first (its completion
//   event fires). With an instant fade the completion event (ShownEvent,
//   HiddenEvent) fires before ShowEvent/HideEvent.
// - ShowTemporary shows and hides again after the stay time of server time;
//   a later Show, Hide or ShowTemporary cancels or restarts that hide.
// - Enabled again: an invisible element is set to alpha 0 at once, a
//   visible one below alpha 1 to 1. Disabled: a running fade is completed.
// Main thread only.
#include <memory>
#include <vector>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakDelegate.h"
#include "core/events/WeakEvent.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Graphic;
class RectTransform;
class FieldVisitor;
}  // namespace Engine

namespace CoreGame {

class TimeStamp;
class UI_Style;

class UI_Behaviour : public GameBehaviour {
 public:
  // A full fade (0 to 1) takes this long.
  static constexpr float cFullFadeSeconds = 0.2f;

  UI_Behaviour();
  ~UI_Behaviour() override;

  void Describe(Engine::FieldVisitor& visitor) override;

  virtual void SetStyle(UI_Style* style) { (void)style; }
  virtual bool Show(bool isInstant);
  virtual void Hide(bool isInstant);
  void ShowTemporary(float stayTime, bool isInstant);

  bool IsVisible() const { return visible; }
  float CurrentAlpha() const { return currentAlpha; }
  void SetCurrentAlpha(float alpha) { currentAlpha = alpha; }
  IWeakEventArgs0& ShowEvent() { return showEvent; }
  IWeakEventArgs0& HideEvent() { return hideEvent; }
  IWeakEventArgs0& ShownEvent() { return shownEvent; }
  IWeakEventArgs0& HiddenEvent() { return hiddenEvent; }
  Engine::RectTransform* RectTransform() const;

  // Editor setting: false hides the element instantly at construction.
  bool isVisible = true;

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CollectGraphics(bool raycast);
  void ChangeAlpha(float target, bool isInstant, WeakEventArgs0& completeEvent);
  void ApplyAlpha(float alpha);
  void CompleteFade();

  bool visible = true;
  float currentAlpha = 1.0f;
  WeakEventArgs0 showEvent;
  WeakEventArgs0 hideEvent;
  WeakEventArgs0 shownEvent;
  WeakEventArgs0 hiddenEvent;
  Engine::TweenRef<Engine::Tween> alphaFade;
  std::unique_ptr<TimeStamp> autoHideStamp;
  WeakDelegate<TimeStamp*> autoHideListener;
  std::vector<Engine::Graphic*> graphics;
};

}  // namespace CoreGame
