#pragma once
// VA_UiTweenAnim: the animation the UI tween data builds: one paused tween
// sequence over a UI rectangle.
//
// PlayImpl restarts the sequence from its beginning, delays included (also
// while it plays); StopImpl pauses it where it is (the target keeps its
// values); the sequence's completion (an endless loop never completes)
// clears IsPlaying, runs the stored callback once and, with IsAutoDestroy,
// disposes the animation. Dispose kills the sequence without completing it.
// A sequence killed from outside (its target destroyed) ends the play
// without a callback. Main thread only.
#include <memory>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "view/world/toolkit/VA_Anim.h"

namespace CoreGame {

class VA_UiTweenAnimData;

class VA_UiTweenAnim final : public VA_Anim {
 public:
  VA_UiTweenAnim() = default;
  ~VA_UiTweenAnim() override;

  void SetAnimSettings(std::shared_ptr<const VA_UiTweenAnimData> animData_,
                       Engine::RectTransform& target,
                       Engine::Sequence& tweenSequence_,
                       bool isAutoDestroy_);

  float AnimTime() const override;
  bool PlayImpl() override;
  bool StopImpl() override;
  void Dispose() override;

  Engine::RectTransform* AnimTarget() const { return animTarget.Get(); }
  const std::shared_ptr<const VA_UiTweenAnimData>& AnimData() const { return animData; }
  Engine::Sequence* TweenSequence() const { return tweenSequence.Get(); }

 private:
  void OnSequenceComplete();

  Engine::Ref<Engine::RectTransform> animTarget;
  std::shared_ptr<const VA_UiTweenAnimData> animData;
  Engine::TweenRef<Engine::Sequence> tweenSequence;
  // While it plays the animation is held by a cell that only its
  // sequence's callbacks own: it lives while it plays, and goes with the
  // sequence (stopped, ended, killed or freed with the tween manager).
  std::weak_ptr<std::shared_ptr<VA_Anim>> keepCell;
  void KeepWhilePlaying(bool keep);
};

}  // namespace CoreGame
