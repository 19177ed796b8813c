#pragma once
// VA_AnimController: runs one animation at a time for its owner.
//
// Playing an animation first stops the current one without its callback
// (disposing it when it was auto-destroy), makes the new one current and
// replaces its completion callback with one of the controller's own (in the
// controller's callback storage) that runs the caller's callback once and
// clears the current animation. StopAnim(true) runs that callback at once;
// StopAnim(false) runs nothing. Dispose ends the storage: a current
// animation that completes afterwards logs "Try invoke not alive
// WeakDelegate." and calls nothing. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "view/world/toolkit/VA_Anim.h"
#include "view/world/toolkit/V_EntityPropertiesSnapShot.h"

namespace Engine {
class SceneObject;
}

namespace CoreGame {

class VA_AnimData;

class VA_AnimController {
 public:
  using PlayCallback = std::function<void(VA_Anim&)>;

  VA_AnimController();
  VA_AnimController(const VA_AnimController&) = delete;
  VA_AnimController& operator=(const VA_AnimController&) = delete;
  ~VA_AnimController();

  std::shared_ptr<VA_Anim> PlayAnim(
      const std::string& animName,
      Engine::SceneObject& target,
      bool isAutoDestroy,
      PlayCallback completePlayCallback = {},
      const std::optional<V_EntityPropertiesSnapShot>& snapshot = std::nullopt);
  std::shared_ptr<VA_Anim> PlayAnim(
      VA_AnimData& animData,
      Engine::SceneObject& target,
      bool isAutoDestroy,
      PlayCallback completePlayCallback = {},
      const std::optional<V_EntityPropertiesSnapShot>& snapshot = std::nullopt);
  std::shared_ptr<VA_Anim> PlayAnim(std::shared_ptr<VA_Anim> anim,
                                    PlayCallback completePlayCallback = {});

  void StopAnim(bool withCompleteCallback);
  void Dispose();

  const std::shared_ptr<VA_Anim>& CurrentAnim() const { return currentAnim; }

 private:
  void PlayAnimImpl(const std::shared_ptr<VA_Anim>& anim, PlayCallback completePlayCallback);

  std::shared_ptr<VA_Anim> currentAnim;
  // The caller's callback of the animation last played, kept here rather
  // than in its completion delegate so that a play allocates nothing.
  PlayCallback pendingCallback;
  const VA_Anim* pendingAnim = nullptr;
  std::optional<VA_Anim::CompleteCallback> completeDelegate;
  std::unique_ptr<WeakCallbacksStorage> weakCallbacks;
};

}  // namespace CoreGame
