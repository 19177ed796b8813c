#pragma once
// VA_Anim: one playable animation built from a VA_AnimData.
//
// Play stores the completion callback (a weak delegate: a dead one logs
// "Try invoke not alive WeakDelegate." instead of running) and runs
// PlayImpl. The callback runs at most once per play, with the animation:
// when the animation completes, or at Stop(true). Stop(false) stops without
// it. Remove is Stop then Dispose. With IsAutoDestroy the animation disposes
// itself when it completes. Dispose is idempotent; a disposed animation
// cannot play again.
//
// Animations are shared (std::shared_ptr, made by their data asset); while
// one plays it keeps itself alive, so a one-shot nobody holds still runs to
// its end. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakDelegate.h"

namespace CoreGame {

class VA_Anim : public std::enable_shared_from_this<VA_Anim> {
 public:
  using CompleteCallback = WeakDelegateArgs1<VA_Anim&>;

  VA_Anim() = default;
  VA_Anim(const VA_Anim&) = delete;
  VA_Anim& operator=(const VA_Anim&) = delete;
  virtual ~VA_Anim() = default;

  const std::string& AnimName() const { return animName; }
  bool IsPlaying() const { return isPlaying; }
  bool IsAutoDestroy() const { return isAutoDestroy; }

  void SetAnimSettings(std::string animName_, bool isAutoDestroy_);
  bool Play(std::optional<CompleteCallback> endPlayCallback = std::nullopt);
  bool Play(WeakCallbacksStorage& callbacksStorage, Callback<VA_Anim&> endPlayCallback);
  void Stop(bool withCompleteCallback);
  void Remove(bool withCompleteCallback);

  // Replaces the stored completion callback (the controller installs its own).
  void SetCompleteCallback(std::optional<CompleteCallback> callback) {
    completeCallback = std::move(callback);
  }
  bool HasCompleteCallback() const { return completeCallback.has_value(); }

  virtual float AnimTime() const = 0;
  virtual bool PlayImpl() = 0;
  virtual bool StopImpl() = 0;
  virtual void Dispose() = 0;

 protected:
  // The stored callback, once, then forgotten.
  void InvokeComplete();

  std::string animName;
  bool isPlaying = false;
  bool isAutoDestroy = false;
  std::optional<CompleteCallback> completeCallback;
};

}  // namespace CoreGame
