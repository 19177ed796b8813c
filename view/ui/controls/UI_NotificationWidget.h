#pragma once
// UI_NotificationWidget: a widget that pops in by scaling up, may stay a set
// time and then shrinks away by itself (stayTime > 0). Its own show and hide
// tweens replace the widget's open and close animations (no open sound or
// start event of the base). A hide - its own or from outside - waits
// stayTime before the shrinking starts, so OnStartHidding fires when the stay
// begins and OnCompleteHidding when the shrinking ends. Every new show or
// hide kills the tween of the phase before. Subclasses change the look
// through the four *Impl hooks. Main thread only.
#include "engine/tween/Sequence.h"
#include "view/ui/framework/UI_Widget.h"

namespace CoreGame {

class UI_NotificationWidget : public UI_Widget {
 public:
  ~UI_NotificationWidget() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  IWeakEventArgs0& OnStartHidding() { return onStartHidding; }
  IWeakEventArgs0& OnCompleteHidding() { return onCompleteHidding; }
  bool IsAutoHide() const { return stayTime > 0.0f; }
  void ClearTween(bool withComplete);
  // Hides without the stay and the hide animation, for a notification that
  // something covering it takes down.
  void HideAtOnce();

  float stayTime = 1.5f;
  float showTime = 1.0f;
  float hideTime = 1.0f;

 protected:
  void ClearBeforeDespawn() override;
  void OnStartShowing(bool isInstant) override;
  void OnStartHiding(bool isInstant) override;
  void OnCompleteShowing() override;
  void OnCompleteHiding() override;
  virtual Engine::TweenRef<Engine::Sequence> CreateTween_ShowImpl();
  virtual void Instant_ShowImpl();
  virtual Engine::TweenRef<Engine::Sequence> CreateTween_HideImpl();
  virtual void Instant_HideImpl();

 private:
  WeakEventArgs0 onStartHidding;
  WeakEventArgs0 onCompleteHidding;
  Engine::TweenRef<Engine::Sequence> tween;
};

}  // namespace CoreGame
