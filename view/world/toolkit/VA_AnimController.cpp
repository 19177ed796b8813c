#include "view/world/toolkit/VA_AnimController.h"

#include "core/events/WeakDelegate.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimManager.h"

namespace CoreGame {

VA_AnimController::VA_AnimController() : weakCallbacks(std::make_unique<WeakCallbacksStorage>()) {}

VA_AnimController::~VA_AnimController() {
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
  if (!anim)
    return;
  StopAnim(false);
  currentAnim = anim;
  if (weakCallbacks) {
    auto once = std::make_shared<PlayCallback>(std::move(completePlayCallback));
    anim->SetCompleteCallback(weakCallbacks->CreateDelegate<VA_Anim&>([this, once](VA_Anim& a) {
      PlayCallback callback = std::move(*once);
      *once = nullptr;
      if (callback)
        callback(a);
      if (currentAnim.get() == &a)
        currentAnim.reset();
    }));
  } else {
    // Disposed: the animation plays, and its end reaches a dead delegate.
    anim->SetCompleteCallback(VA_Anim::CompleteCallback());
  }
  anim->PlayImpl();
}

void VA_AnimController::StopAnim(bool withCompleteCallback) {
  if (!currentAnim)
    return;
  const std::shared_ptr<VA_Anim> anim = currentAnim;
  const bool autoDestroy = anim->IsAutoDestroy();
  anim->Stop(withCompleteCallback);
  if (autoDestroy)
    anim->Dispose();
  currentAnim.reset();
}

void VA_AnimController::Dispose() {
  if (weakCallbacks) {
    weakCallbacks->Dispose();
    weakCallbacks.reset();
  }
}

}  // namespace CoreGame
