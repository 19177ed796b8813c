#pragma once
// UI_ChestPacket: the root of a packet template: one reward of an opened
// chest. MountData flies it along a bent path to its end point, facing the
// given point all the way; a tap (its own gesture or the window's) opens it
// once ("Clicked"), and its animation then raises OpenEvent ("Opened") and
// CompleteOpenEvent ("CompleteOpen"). Idle animations start out of step
// ("IdleCycleOffset"). Main thread only.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "config_game/config_reward.pb.h"

#include "core/events/WeakCallbacksStorage.h"
#include "core/events/WeakEvent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "view/world/input/TapGameBehaviour.h"
#include "view/world/visual/V_AnimatorController.h"

namespace CoreGame {

class UI_ChestPacket : public TapGameBehaviour {
 public:
  static constexpr const char* cAnimParam_Click = "Clicked";
  static constexpr const char* cAnimParam_IdleCycleOffset = "IdleCycleOffset";

  ~UI_ChestPacket() override;
  void Describe(Engine::FieldVisitor& visitor) override;

  // ---- editor settings ----
  Engine::Ref<Engine::Transform> modelHolder;
  Engine::Ref<Engine::Transform> lootHolder;
  Engine::Ref<V_AnimatorController> animator;
  glm::vec3 curveAxis{0.0f, 1.0f, 0.0f};
  float moveDuration = 0.5f;
  float curveValue = 0.75f;
  Engine::Ease ease = Engine::cDefaultEase;

  void MountData(const config_game::Reward& reward,
                 const glm::vec3& finalPos,
                 const glm::vec3& finalScreenPos,
                 const glm::vec3& lookAtPos,
                 const glm::quat& modellocalRotation);
  bool IsReadyToTap() override { return !isOpened; }
  void OnTap() override;
  void OnAnimationEvent(const std::string& eventName);

  const config_game::Reward& RewardData() const { return rewardData; }
  bool IsOpened() const { return isOpened; }
  glm::vec3 RewardPosition() const;
  bool IsFlying() const;

  IWeakEventArgs1<UI_ChestPacket*>& OpenEvent() { return openEvent; }
  IWeakEventArgs1<UI_ChestPacket*>& CompleteOpenEvent() { return completeOpenEvent; }

 protected:
  void OnConstructed() override;

 private:
  void LookAt(const glm::vec3& point);

  config_game::Reward rewardData;
  bool isOpened = false;
  Engine::TweenRef<Engine::Tween> tween;
  WeakCallbacksStorage animatorCallbacks;
  WeakEventArgs1<UI_ChestPacket*> openEvent;
  WeakEventArgs1<UI_ChestPacket*> completeOpenEvent;
};

}  // namespace CoreGame
