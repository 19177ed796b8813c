#pragma once
// Tweens: values that move over time, in one of two shapes.
//
// - A tweener moves one value from a start to an end over a duration
//   (ValueTween, PunchTween, PathTween; TweenShortcuts.h makes them for
//   transforms, rect transforms, graphics, canvas groups and plain values
//   through a getter and a setter).
// - A Sequence plays other tweens on one timeline (Sequence.h).
//
// Ownership: the TweenManager of the runtime owns every top-level tween; a
// sequence owns the tweens put into it. Callers hold TweenRef, a weak handle
// that reads gone from the moment the tween is killed.
//
// Timing. A tween waits its delay, then plays its duration `loops` times
// (-1: without end) in one of three loop kinds: Restart (every loop from the
// start), Yoyo (every second loop backwards), Incremental (every loop goes
// on from where the last one ended). A new tween plays at once: the first
// frame step after its creation starts it (its start value is read then,
// unless it was given one), and OnStart runs. Every step advances it by the
// frame's scaled delta; a step that crosses loop ends runs OnStepComplete
// once per loop ended, and the step that reaches the end of the last loop
// applies the end value exactly, runs OnComplete and, with auto-kill on
// (the default), kills the tween. An endless tween never completes.
// The one tick per frame is TweenManager::Step, called by the runtime.
//
// The ease: the numbered table of Ease.h, or a keyed curve (SetEase with an
// AnimationCurve, read at normalised time 0..1). A tween whose ease is not
// set uses the default ease, OutQuad.
//
// Control:
//   Pause / Play        stop and go on where it was (Play on a completed
//                       tween does nothing: Restart it);
//   Restart             back to the start (its start values applied again,
//                       a sequence's tweens rewound last to first), then
//                       plays, its delay waited again unless told otherwise;
//   Complete            jumps to the end: end values, OnStepComplete and
//                       OnComplete run, auto-kill applies; endless tweens
//                       ignore it;
//   Kill                stops it where it is (no completion; Kill(true)
//                       completes first), runs OnKill, and every TweenRef
//                       reads gone at once; the memory goes at the end of
//                       the next frame step.
// A tween linked to a scene object or component (SetLink; the shortcuts link
// their target) is killed when the target is destroyed: it does not
// complete, only OnKill runs.
// Tweens inside a sequence are driven by it: their own Play, Pause, Kill and
// Restart are ignored, their delay became their place on the timeline.
// Errors thrown by callbacks are reported (ErrorReporter) and the tween goes
// on. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/platform/RecycledBlocks.h"
#include "engine/scene/LifeToken.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Object;
class Sequence;
class TweenManager;

enum class LoopType : int32_t { Restart = 0, Yoyo = 1, Incremental = 2 };
// Rotations: the shortest way to the end angles, or the angles as given
// (turning beyond 360 degrees where they say so).
enum class RotateMode : int32_t { Fast = 0, FastBeyond360 = 1 };

// The ease of one tween: a numbered ease with its parameters, or a curve.
struct TweenEase {
  Ease ease = Ease::Unset;
  float overshootOrAmplitude = cDefaultOvershoot;
  float period = cDefaultPeriod;
  std::shared_ptr<const AnimationCurve> curve;

  float Evaluate(float time, float duration) const;
};

// Tweens are made and dropped all the time: their storage is recycled.
class Tween : public WeakReferenceable, public RecycledStorage {
 public:
  using Callback = std::function<void()>;

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  ~Tween() override;

  // Settings; each returns the tween for chaining.
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease,
                 float overshootOrAmplitude = cDefaultOvershoot,
                 float period = cDefaultPeriod);
  Tween& SetEase(AnimationCurve curve);
  Tween& SetAutoKill(bool autoKill);
  Tween& SetLink(const Object& target);
  Tween& OnStart(Callback callback);
  Tween& OnUpdate(Callback callback);
  Tween& OnStepComplete(Callback callback);
  Tween& OnComplete(Callback callback);
  Tween& OnKill(Callback callback);

  void Play();
  void Pause();
  void Restart(bool includeDelay = true);
  void Rewind(bool includeDelay = true);
  void Complete();
  void Kill(bool complete = false);
  // Jumps to `position` (seconds over all loops, delay not counted).
  void Goto(float position, bool andPlay = false);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !killed_; }
  bool IsComplete() const { return complete_; }
  bool IsStarted() const { return started_; }
  bool IsNested() const { return parent_ != nullptr; }
  bool AutoKill() const { return autoKill_; }
  float Delay() const { return delay_; }
  // One loop, or all loops (infinity when endless).
  float Duration(bool includeLoops = true) const;
  // Time played since the start (delay not counted), within the current
  // loop or over all loops.
  float Elapsed(bool includeLoops = true) const;
  int Loops() const { return loops_; }
  int CompletedLoops() const { return completedLoops_; }
  LoopType GetLoopType() const { return loopType_; }
  const TweenEase& GetEase() const { return ease_; }

 protected:
  explicit Tween(float duration);

  // Once, the first time the tween is applied: read start values here.
  virtual void Startup() {}
  // Applies the value at `time` (0..one loop's duration, yoyo already
  // folded) of loop `loopIndex` (0-based).
  virtual void Apply(int loopIndex, float time) = 0;
  // Back to the start: the default applies time 0 of the first loop.
  virtual void RewindImpl() { Apply(0, 0.0f); }
  // A new loop of the Restart or Incremental kind begins.
  virtual void OnLoopBegin() {}
  virtual void OnKilled() {}
  void SetDuration(float duration) { duration_ = duration; }
  float Evaluate(float time) const { return ease_.Evaluate(time, duration_); }
  void Invoke(const Callback& callback);

 private:
  friend class TweenManager;
  friend class Sequence;

  float FullDuration() const;
  void Update(float delta);
  void GotoPosition(float position);
  void ApplyLoop(int loopIndex, float time);
  void RewindAll(bool includeDelay);
  void MarkKilled(bool withCallback);
  bool TargetGone() const;

  TweenManager* manager_ = nullptr;
  Sequence* parent_ = nullptr;
  float duration_;
  float delay_ = 0.0f;
  float elapsedDelay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  TweenEase ease_;
  std::shared_ptr<const LifeState> link_;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
  float position_ = 0.0f;  // over all loops
  int loopIndex_ = 0;
  int completedLoops_ = 0;
  bool autoKill_ = true;
  bool playing_ = true;
  bool delayComplete_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
};

// A weak handle to a tween: null once it is killed or freed.
template <class T>
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(T& tween) : raw_(&tween), life_(tween.GetLifeToken().State()) {}

  T* Get() const { return life_ && life_->alive ? raw_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    raw_ = nullptr;
    life_.reset();
  }
  template <class U>
  operator TweenRef<U>() const {  // NOLINT(google-explicit-constructor): up-cast
    T* t = Get();
    return t != nullptr ? TweenRef<U>(static_cast<U&>(*t)) : TweenRef<U>();
  }

 private:
  T* raw_ = nullptr;
  std::shared_ptr<const LifeState> life_;
};

}  // namespace Engine
