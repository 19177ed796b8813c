/*
 * Runs showing and hiding as two phases that share one tween handle, so at most one of them is
 * animating. A finished show with a positive stayTime asks for the hide itself, and the stay is
 * simply the delay of the hide tween. Instant requests skip the tween and call the completion step
 * directly.
 */
#include "view/ui/controls/UI_NotificationWidget.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

namespace CoreGame {

UI_NotificationWidget::~UI_NotificationWidget() {
  MarkDestroyed();
  if (Engine::Sequence* seq = tween.Get())
    seq->Kill();
}

void UI_NotificationWidget::Describe(Engine::FieldVisitor& visitor) {
  UI_Widget::Describe(visitor);
  visitor.Field("stayTime", stayTime);
  visitor.Field("showTime", showTime);
  visitor.Field("hideTime", hideTime);
}

void UI_NotificationWidget::ClearTween(bool withComplete) {
  Engine::Sequence* seq = tween.Get();
  // The member is emptied before the tween is touched, so a tween stored by a completion callback
  // is not wiped afterwards.
  tween.Reset();
  if (seq == nullptr)
    return;
  if (withComplete)
    seq->Complete();
  seq->Kill();
}

void UI_NotificationWidget::ClearBeforeDespawn() {
  UI_Widget::ClearBeforeDespawn();
  ClearTween(false);
}

void UI_NotificationWidget::OnStartShowing(bool isInstant) {
  ClearTween(false);
  if (isInstant) {
    Instant_ShowImpl();
    OnCompleteShowing();
    return;
  }
  tween = CreateTween_ShowImpl();
  if (Engine::Sequence* seq = tween.Get())
    seq->OnComplete([self = WeakRef<UI_NotificationWidget>(this)] {
      if (UI_NotificationWidget* w = self.Target()) {
        // Must precede OnCompleteShowing, which may start the hide and store its tween here; a
        // later reset would lose that handle.
        w->tween.Reset();
        w->OnCompleteShowing();
      }
    });
}

void UI_NotificationWidget::OnCompleteShowing() {
  UI_Widget::OnCompleteShowing();
  if (stayTime > 0.0f)
    ShowElement(false);
}

void UI_NotificationWidget::OnStartHiding(bool isInstant) {
  onStartHidding.Invoke();
  ClearTween(false);
  if (isInstant) {
    Instant_HideImpl();
    OnCompleteHiding();
    return;
  }
  tween = CreateTween_HideImpl();
  if (Engine::Sequence* seq = tween.Get()) {
    // With stayTime 1.5 and hideTime 1.0, the start event has fired at 0, shrinking begins at 1.5
    // s and completion comes at 2.5 s.
    seq->SetDelay(stayTime);
    seq->OnComplete([self = WeakRef<UI_NotificationWidget>(this)] {
      if (UI_NotificationWidget* w = self.Target()) {
        w->tween.Reset();
        w->OnCompleteHiding();
      }
    });
  }
}

void UI_NotificationWidget::HideAtOnce() {
  ShowElement(false);
  // No tween left means there is no stay or animation to cut short. Otherwise the killed tween
  // will not report its end, so the final scale and the completion are applied by hand.
  if (tween.Get() == nullptr)
    return;
  ClearTween(false);
  Instant_HideImpl();
  OnCompleteHiding();
}

void UI_NotificationWidget::OnCompleteHiding() {
  UI_Widget::OnCompleteHiding();
  onCompleteHidding.Invoke();
}

Engine::TweenRef<Engine::Sequence> UI_NotificationWidget::CreateTween_ShowImpl() {
  GetTransform().SetLocalScale(glm::vec3(0.0f));
  auto seq = Engine::Tweens::NewSequence();
  seq->Append(*Engine::Tweens::Scale(GetTransform(), glm::vec3(1.0f), showTime));
  return seq;
}

void UI_NotificationWidget::Instant_ShowImpl() {
  GetTransform().SetLocalScale(glm::vec3(1.0f));
}

Engine::TweenRef<Engine::Sequence> UI_NotificationWidget::CreateTween_HideImpl() {
  // Starts from full size even if a show was cut short: a widget caught at scale 0.4 jumps to 1
  // before its stay.
  GetTransform().SetLocalScale(glm::vec3(1.0f));
  auto seq = Engine::Tweens::NewSequence();
  seq->Append(*Engine::Tweens::Scale(GetTransform(), glm::vec3(0.0f), hideTime));
  return seq;
}

void UI_NotificationWidget::Instant_HideImpl() {
  GetTransform().SetLocalScale(glm::vec3(0.0f));
}

}  // namespace CoreGame
