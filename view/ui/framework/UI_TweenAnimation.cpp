/*
 * Runs the tween its subclass creates: OnPlay applies easing and delay and ties the tween's end to
 * Complete, and OnStop kills it. The duration is not applied here; CreateTween must build it in.
 */
#include "view/ui/framework/UI_TweenAnimation.h"

#include "core/events/WeakRef.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Ease.h"

namespace CoreGame {

UI_TweenAnimation::~UI_TweenAnimation() {
  // Its callbacks point at this component.
  if (Engine::Tween* t = tween.Get())
    t->Kill();
}

void UI_TweenAnimation::Describe(Engine::FieldVisitor& visitor) {
  UI_Animation::Describe(visitor);
  visitor.Field("ease", ease);
  visitor.Field("delay", delay);
  visitor.Field("duration", duration);
}

void UI_TweenAnimation::OnPlay() {
  UI_Animation::OnPlay();
  tween = CreateTween();
  Engine::Tween* t = tween.Get();
  // Without a tween no completion is hooked up, so Complete is not called from here.
  if (t == nullptr)
    return;
  if (ease != 0)
    t->SetEase(static_cast<Engine::Ease>(ease));
  t->SetDelay(delay);
  t->OnComplete([self = WeakRef<UI_TweenAnimation>(this)] {
    if (UI_TweenAnimation* animation = self.Target())
      animation->Complete();
  });
}

void UI_TweenAnimation::OnStop() {
  UI_Animation::OnStop();
  if (Engine::Tween* t = tween.Get())
    t->Kill();
  tween.Reset();
}

}  // namespace CoreGame
