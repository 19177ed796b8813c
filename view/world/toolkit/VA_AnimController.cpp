/*
 * Keeps one current animation and routes its end back to the caller. Each PlayAnim overload ends
 * in PlayAnimImpl, which stops the old animation, stores the caller's callback beside the new
 * animation's address, and installs one shared delegate. When the animation completes, that
 * delegate matches the address, runs the callback and clears the current animation.
 */
#include "view/world/toolkit/VA_AnimController.h"

#include "core/events/WeakDelegate.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimManager.h"

namespace CoreGame {

VA_AnimController::VA_AnimController() : weakCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

VA_AnimController::~VA_AnimController() {
  // The delegate captures this, so its storage must end before the controller does; an animation
  // may outlive both.
  Dispose();
}

std::shared_ptr<VA_Anim> VA_AnimController::PlayAnim(
    const std::string& animName,
    Engine::SceneObject& target,
    bool isAutoDestroy,
    PlayCallback completePlayCallback,
    const std::optional<V_EntityPropertiesSnapShot>& snapshot) {
  auto anim = VA_AnimManager::CreateAnim(target, animName, isAutoDestroy, snapshot);
  PlayAnimImpl(anim, std::move(completePlayCallback));
  return anim;
}

std::shared_ptr<VA_Anim> VA_AnimController::PlayAnim(
    VA_AnimData& animData,
    Engine::SceneObject& target,
    bool isAutoDestroy,
    PlayCallback completePlayCallback,
    const std::optional<V_EntityPropertiesSnapShot>& snapshot) {
  auto anim = animData.CreateAnim(target, isAutoDestroy, snapshot);
  PlayAnimImpl(anim, std::move(completePlayCallback));
  return anim;
}

std::shared_ptr<VA_Anim> VA_AnimController::PlayAnim(std::shared_ptr<VA_Anim> anim,
                                                     PlayCallback completePlayCallback) {
  PlayAnimImpl(anim, std::move(completePlayCallback));
  return anim;
}

void VA_AnimController::PlayAnimImpl(const std::shared_ptr<VA_Anim>& anim,
                                     PlayCallback completePlayCallback) {
  // A null animation leaves the current one playing and drops the callback.
  if (!anim)
    return;
  StopAnim(false);
  currentAnim = anim;
  if (weakCallbacks) {
    pendingCallback = std::move(completePlayCallback);
    pendingAnim = anim.get();
    // One delegate serves every play, so plays leave no records behind.
    if (!completeDelegate)
      completeDelegate = weakCallbacks->CreateDelegate<VA_Anim&>([this](VA_Anim& a) {
        // Only the animation last played owns the pending callback, and once.
        PlayCallback callback;
        // The callback is moved out first because it may start another play, which fills the
        // pending fields anew. The check on currentAnim below likewise keeps such a new animation
        // from being cleared.
        if (pendingAnim == &a) {
          callback = std::move(pendingCallback);
          pendingCallback = nullptr;
          pendingAnim = nullptr;
        }
        if (callback)
          callback(a);
        if (currentAnim.get() == &a)
          currentAnim.reset();
      });
    anim->SetCompleteCallback(*completeDelegate);
  } else {
    // Disposed: the animation plays, and its end reaches a dead delegate.
    anim->SetCompleteCallback(VA_Anim::CompleteCallback());
  }
  // PlayImpl is called directly because Play without arguments would replace the delegate just
  // installed with none.
  anim->PlayImpl();
}

void VA_AnimController::StopAnim(bool withCompleteCallback) {
  if (!currentAnim)
    return;
  // The local copy keeps the animation alive, since the completion delegate run inside Stop resets
  // currentAnim.
  const std::shared_ptr<VA_Anim> anim = currentAnim;
  const bool autoDestroy = anim->IsAutoDestroy();
  anim->Stop(withCompleteCallback);
  // After a stop without callback the pending one is still here; dropping it keeps a late
  // completion of this animation from running it.
  if (pendingAnim == anim.get()) {
    pendingCallback = nullptr;
    pendingAnim = nullptr;
  }
  if (autoDestroy)
    anim->Dispose();
  currentAnim.reset();
}

void VA_AnimController::Dispose() {
  // The storage pointer doubles as the disposed mark that PlayAnimImpl tests. The current
  // animation is not stopped here.
  if (weakCallbacks) {
    weakCallbacks->Dispose();
    weakCallbacks.reset();
  }
  completeDelegate.reset();
  pendingCallback = nullptr;
  pendingAnim = nullptr;
}

}  // namespace CoreGame
