/*
 * Passes state names down to the animator set in the scene and clip events back up to listeners;
 * the constructor registers the handler under a string name, the one clip events are sent to.
 */
#include "view/world/visual/V_AnimatorController.h"

#include "engine/scene/FieldVisitor.h"

V_AnimatorController::V_AnimatorController() {
  RegisterNamedOperation("OnAnimationEvent",
                         [this](const std::string& id) { OnAnimationEvent(id); });
}

void V_AnimatorController::Describe(Engine::FieldVisitor& visitor) {
  GameBehaviour::Describe(visitor);
  visitor.Field("animator", animator);
}

void V_AnimatorController::Play(const std::string& animStateName) {
  if (Engine::Animator* a = animator.Get())
    a->Play(animStateName);
}

void V_AnimatorController::OnAnimationEvent(const std::string& eventId) {
  animationEvent.Invoke(eventId);
}
