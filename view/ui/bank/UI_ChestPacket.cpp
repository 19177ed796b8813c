/*
 * Flies one reward to its place and lets a single tap open it. MountData starts the flight from
 * wherever the transform stands, so the caller positions the packet before calling it. OnTap only
 * sets an animator parameter; the opening itself is reported later, when the animation sends its
 * events through OnAnimationEvent.
 */
#include "view/ui/bank/UI_ChestPacket.h"

#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweeners.h"
#include "view/world/visual/V_VisualSystem.h"

namespace CoreGame {

namespace {
constexpr int cPathWayPoints = 20;
}  // namespace

UI_ChestPacket::~UI_ChestPacket() {
  MarkDestroyed();
  // The flight's callbacks capture this object directly, so the tween has to stop before the
  // object is gone.
  if (Engine::Tween* running = tween.Get())
    running->Kill();
}

void UI_ChestPacket::Describe(Engine::FieldVisitor& visitor) {
  TapGameBehaviour::Describe(visitor);
  visitor.Field("modelHolder", modelHolder);
  visitor.Field("lootHolder", lootHolder);
  visitor.Field("animator", animator);
  visitor.Field("curveAxis", curveAxis);
  visitor.Field("moveDuration", moveDuration);
  visitor.Field("curveValue", curveValue);
  visitor.Field("ease", ease);
}

void UI_ChestPacket::OnConstructed() {
  TapGameBehaviour::OnConstructed();
  isOpened = false;
  animatorCallbacks.Clear();
  if (V_AnimatorController* controller = animator.Get()) {
    // The random idle offset is optional: a template without an animator, a controller or that
    // parameter just starts unshifted.
    if (Engine::Animator* a = controller->Animator();
        a != nullptr && a->HasController() && a->HasParameter(cAnimParam_IdleCycleOffset))
      a->SetFloat(cAnimParam_IdleCycleOffset, Engine::Random::Range(0.0f, 1.0f));
    controller->AnimEvent().AddListener(
        animatorCallbacks, {this, [this](const std::string& name) { OnAnimationEvent(name); }});
  }
}

void UI_ChestPacket::OnAnimationEvent(const std::string& eventName) {
  if (eventName == "Opened")
    openEvent.Invoke(this);
  else if (eventName == "CompleteOpen")
    completeOpenEvent.Invoke(this);
}

void UI_ChestPacket::MountData(const config_game::Reward& reward,
                               const glm::vec3& finalPos,
                               const glm::vec3& finalScreenPos,
                               const glm::vec3& lookAtPos,
                               const glm::quat& modellocalRotation) {
  (void)finalScreenPos;
  rewardData = reward;
  if (Engine::Transform* model = modelHolder.Get())
    model->SetLocalRotation(modellocalRotation);
  // An earlier flight is stopped first, or two tweens would move the same transform.
  if (Engine::Tween* running = tween.Get())
    running->Kill();
  Engine::Transform& self = GetTransform();
  Engine::PathPoints path;
  V_VisualSystem::GetBezier2Path(self.Position(), finalPos, curveValue, curveAxis, cPathWayPoints,
                                 path);
  auto flight = Engine::Tweens::Path(self, std::move(path), moveDuration);
  flight->SetEase(ease);
  flight->SetLink(GetSceneObject());
  // The packet turns again after each move because its direction to the point changes along the
  // curve. The direct call below covers the time before the first update.
  flight->OnUpdate([this, lookAtPos] { LookAt(lookAtPos); });
  flight->OnComplete([this, lookAtPos] { LookAt(lookAtPos); });
  tween = flight;
  LookAt(lookAtPos);
}

void UI_ChestPacket::LookAt(const glm::vec3& point) {
  Engine::Transform& self = GetTransform();
  const glm::vec3 direction = point - self.Position();
  // The squared length is compared, so 1e-12 means a distance of 1e-6. Normalizing a zero vector
  // would give an invalid rotation; the packet keeps its last one instead.
  if (glm::dot(direction, direction) <= 1e-12f)
    return;
  self.SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void UI_ChestPacket::OnTap() {
  if (isOpened)
    return;
  // Set before the animator is looked at, so a second tap is dropped even when the template has no
  // animator to play.
  isOpened = true;
  if (V_AnimatorController* controller = animator.Get())
    if (Engine::Animator* a = controller->Animator();
        a != nullptr && a->HasController() && a->HasParameter(cAnimParam_Click))
      a->SetBool(cAnimParam_Click, true);
}

// The lootbox window projects this world position to the screen to place the reward card.
glm::vec3 UI_ChestPacket::RewardPosition() const {
  const Engine::Transform* loot = lootHolder.Get();
  return loot != nullptr ? loot->Position() : GetTransform().Position();
}

bool UI_ChestPacket::IsFlying() const {
  return tween.Get() != nullptr;
}

}  // namespace CoreGame
