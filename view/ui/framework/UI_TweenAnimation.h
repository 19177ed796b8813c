#pragma once
// UI_TweenAnimation: a UI animation run by one tween, with the authored
// easing (the tween table's numbering; 0 keeps the default), delay and
// duration. The tween's end completes the animation; Stop kills the tween
// without its completion. The concrete kinds (UI_TweenAnimations.h) say
// what the tween moves and what Reset puts back. Main thread only.
#include "engine/tween/Tween.h"
#include "view/ui/framework/UI_Animation.h"

namespace CoreGame {

class UI_TweenAnimation : public UI_Animation {
 public:
  ~UI_TweenAnimation() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  int32_t ease = 0;
  float delay = 0.0f;
  float duration = 0.0f;

 protected:
  virtual Engine::TweenRef<Engine::Tween> CreateTween() = 0;
  void OnPlay() override;
  void OnStop() override;

 private:
  Engine::TweenRef<Engine::Tween> tween;
};

}  // namespace CoreGame
