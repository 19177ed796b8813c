/*
 * Turns time into values: the setters store settings, and Update, Goto and Complete lead to
 * GotoPosition, which maps one position in seconds over all loops to a loop index and a time and
 * hands them to the subclass through Apply. User callbacks run in the middle of this path and may
 * kill the tween, so killed_ is tested again after them. The public controls do nothing while
 * parent_ is set, which leaves a nested tween to its sequence.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/platform/ErrorReporter.h"
#include "engine/scene/Object.h"
#include "engine/tween/Sequence.h"

namespace Engine {

float TweenEase::Evaluate(float time, float duration) const {
  // A zero duration reads the curve at its end, 1, instead of dividing by zero.
  if (curve)
    return curve->Evaluate(duration > 0.0f ? time / duration : 1.0f);
  return EvaluateEase(ease, time, duration, overshootOrAmplitude, period);
}

Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

Tween::~Tween() {
  KillLifeToken();
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0.0f ? seconds : 0.0f;
  // Time already waited counts: after 0.5 s of waiting, SetDelay(2) leaves 1.5 s to go and
  // SetDelay(0.3) ends the wait.
  delayComplete_ = delay_ <= 0.0f || elapsedDelay_ >= delay_;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  ease_ = TweenEase{ease, overshootOrAmplitude, period, nullptr};
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  ease_ = TweenEase{Ease::InternalCustom, cDefaultOvershoot, cDefaultPeriod,
                    std::make_shared<const AnimationCurve>(std::move(curve))};
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::SetLink(const Object& target) {
  link_ = target.GetLifeToken().State();
  return *this;
}

Tween& Tween::OnStart(Callback callback) {
  onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
  onStepComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(Callback callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(Callback callback) {
  onKill_ = std::move(callback);
  return *this;
}

float Tween::FullDuration() const {
  if (loops_ < 0)
    return duration_ > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
  return duration_ * static_cast<float>(loops_);
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops)
    return duration_;
  return loops_ < 0 ? std::numeric_limits<float>::infinity() : FullDuration();
}

float Tween::Elapsed(bool includeLoops) const {
  if (includeLoops)
    return position_;
  return position_ - duration_ * static_cast<float>(loopIndex_);
}

void Tween::Invoke(const Callback& callback) {
  if (callback)
    ErrorReporter::Guard("Tween callback", [&] { callback(); });
}

bool Tween::TargetGone() const {
  return link_ && !link_->alive;
}

void Tween::Play() {
  if (parent_ == nullptr && !killed_ && !complete_)
    playing_ = true;
}

void Tween::Pause() {
  if (parent_ == nullptr)
    playing_ = false;
}

void Tween::Restart(bool includeDelay) {
  if (parent_ != nullptr || killed_)
    return;
  RewindAll(includeDelay);
  playing_ = true;
}

void Tween::Rewind(bool includeDelay) {
  if (parent_ != nullptr || killed_)
    return;
  RewindAll(includeDelay);
  playing_ = false;
}

void Tween::Complete() {
  if (parent_ != nullptr || killed_ || complete_ || loops_ < 0)
    return;
  delayComplete_ = true;
  GotoPosition(FullDuration());
}

void Tween::Kill(bool complete) {
  if (parent_ != nullptr || killed_)
    return;
  if (complete)
    Complete();
  // Complete may have auto-killed the tween already; it does nothing for an endless one, which is
  // killed here.
  if (!killed_)
    MarkKilled(true);
}

void Tween::Goto(float position, bool andPlay) {
  if (parent_ != nullptr || killed_)
    return;
  delayComplete_ = true;
  elapsedDelay_ = delay_;
  GotoPosition(position);
  if (!killed_)
    playing_ = andPlay && !complete_;
}

void Tween::MarkKilled(bool withCallback) {
  if (killed_)
    return;
  // Set first, so that a Kill from a callback below returns at once and OnKill runs once.
  killed_ = true;
  playing_ = false;
  OnKilled();
  if (withCallback)
    Invoke(onKill_);
  KillLifeToken();
}

void Tween::RewindAll(bool includeDelay) {
  // started_ stays set through a rewind, so Startup and OnStart do not run again; before the first
  // start there is nothing to undo.
  if (started_ && !TargetGone())
    RewindImpl();
  position_ = 0.0f;
  loopIndex_ = 0;
  completedLoops_ = 0;
  complete_ = false;
  if (includeDelay) {
    elapsedDelay_ = 0.0f;
    delayComplete_ = delay_ <= 0.0f;
  }
}

void Tween::Update(float delta) {
  if (!playing_ || killed_ || complete_)
    return;
  if (TargetGone()) {
    MarkKilled(true);
    return;
  }
  if (!delayComplete_) {
    elapsedDelay_ += delta;
    if (elapsedDelay_ < delay_)
      return;
    // The overshoot is played, not lost: with a delay of 1, 0.9 waited and a delta of 0.25, 0.15
    // goes to the tween.
    delta = elapsedDelay_ - delay_;
    elapsedDelay_ = delay_;
    delayComplete_ = true;
  }
  GotoPosition(position_ + delta);
}

void Tween::ApplyLoop(int loopIndex, float time) {
  // Odd yoyo loops run the clock down: 0.5 s into loop 1 of 2 s, Apply gets 1.5.
  const bool backwards = loopType_ == LoopType::Yoyo && loopIndex % 2 != 0;
  Apply(loopIndex, backwards ? duration_ - time : time);
}

void Tween::GotoPosition(float position) {
  if (killed_)
    return;
  if (TargetGone()) {
    if (parent_ == nullptr)
      MarkKilled(true);
    return;
  }
  if (!started_) {
    // Set before Startup and OnStart, so a Goto from the callback does not start the tween twice.
    started_ = true;
    Startup();
    Invoke(onStart_);
    if (killed_)
      return;
  }
  const float full = FullDuration();
  if (position < 0.0f)
    position = 0.0f;
  const bool finite = loops_ >= 0;
  const bool reachedEnd = finite && position >= full;
  if (reachedEnd) {
    if (complete_)
      return;  // already applied at its end
    position = full;
  }
  complete_ = false;

  int loop = 0;
  float time = 0.0f;
  if (duration_ <= 0.0f) {
    loop = finite ? loops_ - 1 : 0;
  } else if (reachedEnd) {
    // Dividing would give loop 3 at time 0 for three 2 s loops at 6 s; the end value needs loop 2
    // at time 2.
    loop = loops_ - 1;
    time = duration_;
  } else if (std::isinf(duration_)) {
    time = position;  // an endless sequence: one loop without end
  } else {
    const float whole = std::floor(position / duration_);
    // Clamped because casting a float beyond the int range is undefined. Normally 5 s in 2 s loops
    // gives loop 2, time 1.
    loop = whole >= static_cast<float>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(whole);
    time = position - duration_ * static_cast<float>(loop);
  }

  const int previousLoop = loopIndex_;
  const int previousCompleted = completedLoops_;
  const bool restarting = loopType_ != LoopType::Yoyo;
  // A jump over several loops applies the end of the loop being left, not the ends of those in
  // between.
  if (loop != previousLoop && started_ && duration_ > 0.0f) {
    if (loop > previousLoop) {
      // Finish the loop being left, then begin the new one from its start.
      ApplyLoop(previousLoop, duration_);
      if (restarting)
        OnLoopBegin();
    } else if (restarting) {
      OnLoopBegin();
    }
  }
  loopIndex_ = loop;
  position_ = position;
  completedLoops_ = reachedEnd ? loops_ : loop;
  ApplyLoop(loop, time);
  Invoke(onUpdate_);
  if (killed_)
    return;
  // Only with a listener: a tiny duration may cross a great many loop ends.
  if (onStepComplete_) {
    // completedLoops_ is read anew each round, so a Restart from the callback, which sets it to 0,
    // ends the calls.
    for (int i = previousCompleted; i < completedLoops_ && !killed_; ++i)
      Invoke(onStepComplete_);
  }
  if (killed_ || !reachedEnd)
    return;
  // Settled before OnComplete, so with auto-kill off a Restart from that callback holds.
  complete_ = true;
  if (parent_ == nullptr)
    playing_ = false;
  Invoke(onComplete_);
  if (parent_ == nullptr && autoKill_ && !killed_)
    MarkKilled(true);
}

}  // namespace Engine
