#pragma once
// V_AnimatorController: switches its animator (a scene setting) to states by
// name and forwards the animator's clip events ("OnAnimationEvent") as
// AnimEvent. Without an animator Play does nothing. Main thread only.
#include <string>

#include "core/components/GameBehaviour.h"
#include "core/events/WeakEvent.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Ref.h"

class V_AnimatorController : public CoreGame::GameBehaviour {
 public:
  V_AnimatorController();

  Engine::Ref<Engine::Animator> animator;

  void Play(const std::string& animStateName);
  void OnAnimationEvent(const std::string& eventId);

  Engine::Animator* Animator() const { return animator.Get(); }
  CoreGame::IWeakEventArgs1<std::string>& AnimEvent() { return animationEvent; }

  // Editor fields: animator.
  void Describe(Engine::FieldVisitor& visitor) override;

 private:
  CoreGame::WeakEventArgs1<std::string> animationEvent;
};
