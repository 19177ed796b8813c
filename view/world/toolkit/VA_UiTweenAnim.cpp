/*
 * Runs one tween sequence as a playable animation and settles who keeps it alive. The sequence's
 * callbacks reach the animation through weak pointers, and while it plays the cell they share
 * holds a strong one, so the caller may drop its own. Play fills the cell; stop, completion, kill
 * and dispose empty it. SetAnimSettings must come first, on an animation already held by a
 * shared_ptr, or the weak pointers are empty.
 */
#include "view/world/toolkit/VA_UiTweenAnim.h"

#include "view/world/toolkit/VA_UiTweenAnimData.h"

namespace CoreGame {

VA_UiTweenAnim::~VA_UiTweenAnim() {
  if (Engine::Sequence* s = tweenSequence.Get())
    s->Kill();
}

void VA_UiTweenAnim::SetAnimSettings(std::shared_ptr<const VA_UiTweenAnimData> animData_,
                                     Engine::RectTransform& target,
                                     Engine::Sequence& tweenSequence_,
                                     bool isAutoDestroy_) {
  VA_Anim::SetAnimSettings(animData_ ? animData_->AnimName : std::string(), isAutoDestroy_);
  animData = std::move(animData_);
  animTarget.Set(&target);
  tweenSequence = Engine::TweenRef<Engine::Sequence>(tweenSequence_);
  // Weak: the sequence must not keep a stopped animation alive.
  std::weak_ptr<VA_Anim> weak = weak_from_this();
  auto cell = std::make_shared<std::shared_ptr<VA_Anim>>();
  keepCell = cell;
  tweenSequence_.OnComplete([weak, cell] {
    if (auto self = weak.lock())
      static_cast<VA_UiTweenAnim&>(*self).OnSequenceComplete();
  });
  tweenSequence_.OnKill([weak, cell] {
    if (auto self = weak.lock()) {
      auto& anim = static_cast<VA_UiTweenAnim&>(*self);
      anim.isPlaying = false;
      anim.tweenSequence.Reset();
      anim.KeepWhilePlaying(false);
    }
  });
}

void VA_UiTweenAnim::OnSequenceComplete() {
  // Emptying the cell may drop the last strong reference, so this one keeps the members valid to
  // the end of the method.
  const std::shared_ptr<VA_Anim> keep = weak_from_this().lock();
  isPlaying = false;
  InvokeComplete();
  if (isAutoDestroy)
    Dispose();
  KeepWhilePlaying(false);
}

void VA_UiTweenAnim::KeepWhilePlaying(bool keep) {
  if (auto cell = keepCell.lock())
    *cell = keep ? weak_from_this().lock() : nullptr;
}

float VA_UiTweenAnim::AnimTime() const {
  const Engine::Sequence* s = tweenSequence.Get();
  return s != nullptr ? s->Elapsed(true) : 0.0f;
}

bool VA_UiTweenAnim::PlayImpl() {
  Engine::Sequence* s = tweenSequence.Get();
  if (s == nullptr)
    return false;  // disposed, or its target is gone
  isPlaying = true;
  // Filled before the restart, so that a sequence ending at once still finds the cell to empty.
  KeepWhilePlaying(true);
  s->Restart(true);
  return true;
}

bool VA_UiTweenAnim::StopImpl() {
  const std::shared_ptr<VA_Anim> keep = weak_from_this().lock();
  isPlaying = false;
  if (Engine::Sequence* s = tweenSequence.Get())
    s->Pause();
  KeepWhilePlaying(false);
  return true;
}

void VA_UiTweenAnim::Dispose() {
  // The kill below may drop the last other holder.
  const std::shared_ptr<VA_Anim> keep = weak_from_this().lock();
  isPlaying = false;
  Engine::Sequence* s = tweenSequence.Get();
  // Cleared before the kill, so code run by the kill's callback already finds no sequence here.
  tweenSequence.Reset();
  if (s != nullptr)
    s->Kill();
  KeepWhilePlaying(false);
}

}  // namespace CoreGame
