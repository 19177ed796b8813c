/*
 * Turns an asset, given directly or looked up by name in VA_AnimStorage, into an animation and
 * optionally starts it. It keeps no record of what it plays, so the returned pointer is the
 * caller's means of stopping the animation.
 */
#include "view/world/toolkit/VA_AnimManager.h"

#include "core/Exceptions.h"
#include "view/world/toolkit/VA_AnimData.h"
#include "view/world/toolkit/VA_AnimStorage.h"

namespace CoreGame {

std::shared_ptr<VA_Anim> VA_AnimManager::CreateAnim(
    Engine::SceneObject& target,
    const std::string& animName,
    bool isAutoDestroy,
    const std::optional<V_EntityPropertiesSnapShot>& snapshot) {
  const std::shared_ptr<VA_AnimData> data = VA_AnimStorage::LoadAnimData(animName);
  // Failing here with the name in the message spares callers a null check.
  if (!data)
    throw NullReferenceException("Not found animation data: '" + animName + "'");
  return data->CreateAnim(target, isAutoDestroy, snapshot);
}

std::shared_ptr<VA_Anim> VA_AnimManager::PlayAnim(
    Engine::SceneObject& target,
    VA_AnimData& animData,
    bool isAutoDestroy,
    std::optional<VA_Anim::CompleteCallback> completePlayCallback,
    const std::optional<V_EntityPropertiesSnapShot>& snapshot) {
  auto anim = animData.CreateAnim(target, isAutoDestroy, snapshot);
  // Set before PlayImpl, so an animation that ends during that call still finds its callback.
  anim->SetCompleteCallback(std::move(completePlayCallback));
  anim->PlayImpl();
  return anim;
}

std::shared_ptr<VA_Anim> VA_AnimManager::PlayAnim(
    Engine::SceneObject& target,
    const std::string& animName,
    bool isAutoDestroy,
    std::optional<VA_Anim::CompleteCallback> completePlayCallback,
    const std::optional<V_EntityPropertiesSnapShot>& snapshot) {
  // A missing asset throws here, before a callback is stored or anything plays.
  auto anim = CreateAnim(target, animName, isAutoDestroy, snapshot);
  anim->SetCompleteCallback(std::move(completePlayCallback));
  anim->PlayImpl();
  return anim;
}

}  // namespace CoreGame
