/*
 * Holds the part of an animation's life that its kinds share: keeping the completion callback,
 * handing it out once, and passing the actual playing, stopping and disposal to the virtual
 * methods.
 */
#include "view/world/toolkit/VA_Anim.h"

namespace CoreGame {

void VA_Anim::SetAnimSettings(std::string animName_, bool isAutoDestroy_) {
  animName = std::move(animName_);
  isAutoDestroy = isAutoDestroy_;
}

bool VA_Anim::Play(std::optional<CompleteCallback> endPlayCallback) {
  completeCallback = std::move(endPlayCallback);
  return PlayImpl();
}

bool VA_Anim::Play(WeakCallbacksStorage& callbacksStorage, Callback<VA_Anim&> endPlayCallback) {
  completeCallback = CompleteCallback(callbacksStorage, std::move(endPlayCallback));
  return PlayImpl();
}

void VA_Anim::InvokeComplete() {
  if (!completeCallback)
    return;
  // Copied out and cleared before the call, so a callback that stores a new one on this animation
  // does not have it wiped afterwards.
  const CompleteCallback callback = *completeCallback;
  completeCallback.reset();
  callback.Invoke(*this);
}

void VA_Anim::Stop(bool withCompleteCallback) {
  if (withCompleteCallback)
    InvokeComplete();
  StopImpl();
}

void VA_Anim::Remove(bool withCompleteCallback) {
  Stop(withCompleteCallback);
  Dispose();
}

}  // namespace CoreGame
