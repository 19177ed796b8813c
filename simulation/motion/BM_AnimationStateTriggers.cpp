/*
 * Implements behaviours attached to animator states, which turn state entry, update and exit into
 * calls on the character's visual controller or into animator parameters and layer weights.
 * RegisterAnimationStateTriggers binds each behaviour name to a factory that makes an object with
 * default settings and overwrites those present in the JSON. At run time the callbacks find the
 * controller through the animator's instance id, and do nothing to it when none is registered. The
 * driving, sit layer and signal behaviours work on the animator alone.
 */
#include "simulation/motion/BM_AnimationStateTriggers.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/platform/VectorMath.h"
#include "simulation/motion/V_CharacterVisualController.h"

namespace {

// Looked up again on each callback rather than stored, so the result may be null and callers have
// to check it.
V_CharacterVisualController* ControllerOf(Engine::Animator& a) {
  return VisualControllerRegistry::Find(a.InstanceId());
}

// Settings readers: an absent key keeps the default; a wrong type throws
// (the controller's load error names the behaviour).
void Read(const nlohmann::json& s, const char* key, bool& out) {
  // A key that is present with a JSON null still counts as present, so it fails the type check
  // instead of keeping the default.
  if (!s.contains(key))
    return;
  if (!s.at(key).is_boolean())
    throw std::invalid_argument(std::string("'") + key + "' must be true or false");
  out = s.at(key).get<bool>();
}
void Read(const nlohmann::json& s, const char* key, int& out) {
  if (!s.contains(key))
    return;
  // A number written with a fraction, even 3.0, is stored as floating point by the JSON library
  // and is refused here.
  if (!s.at(key).is_number_integer())
    throw std::invalid_argument(std::string("'") + key + "' must be a whole number");
  out = s.at(key).get<int>();
}
void Read(const nlohmann::json& s, const char* key, float& out) {
  if (!s.contains(key))
    return;
  // Whole numbers pass too: 2 is read as 2.0.
  if (!s.at(key).is_number())
    throw std::invalid_argument(std::string("'") + key + "' must be a number");
  out = s.at(key).get<float>();
}
void Read(const nlohmann::json& s, const char* key, std::string& out) {
  if (!s.contains(key))
    return;
  if (!s.at(key).is_string())
    throw std::invalid_argument(std::string("'") + key + "' must be a text");
  out = s.at(key).get<std::string>();
}
void Read(const nlohmann::json& s, const char* key, std::vector<std::string>& out) {
  if (!s.contains(key))
    return;
  const auto& v = s.at(key);
  if (!v.is_array())
    throw std::invalid_argument(std::string("'") + key + "' must be a list of texts");
  // The list replaces the default rather than adding to it, and an empty list clears it. A bad
  // element throws after earlier ones were stored, so the target must not be used after an error.
  out.clear();
  for (const auto& e : v) {
    if (!e.is_string())
      throw std::invalid_argument(std::string("'") + key + "' must be a list of texts");
    out.push_back(e.get<std::string>());
  }
}
void Read(const nlohmann::json& s, const char* key, glm::vec3& out) {
  if (!s.contains(key))
    return;
  const auto& v = s.at(key);
  // The size is tested before the elements are indexed, so a shorter list gives the error below
  // and not an invalid access.
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw std::invalid_argument(std::string("'") + key + "' must be three numbers");
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace

// applyOnEnter chooses which edge of the state sets the movement flag; entry and exit never both
// set it.
void BM_CanMoveTrigger::OnStateEnter(Engine::Animator& a, int) {
  if (applyOnEnter)
    if (auto* c = ControllerOf(a))
      c->SetMovementState(enableMovement);
}
void BM_CanMoveTrigger::OnStateExit(Engine::Animator& a, int) {
  if (!applyOnEnter)
    if (auto* c = ControllerOf(a))
      c->SetMovementState(enableMovement);
}

// While the state is still blending in, CanDrive stays false; the updates raise it once the
// transition is over and lower it again when the blend out begins.
void BM_DrivingTrigger::OnStateEnter(Engine::Animator& a, int layer) {
  a.SetBool("CanDrive", !a.IsInTransition(layer));
}
void BM_DrivingTrigger::OnStateUpdate(Engine::Animator& a, int layer) {
  a.SetBool("CanDrive", !a.IsInTransition(layer));
}
void BM_DrivingTrigger::OnStateExit(Engine::Animator& a, int) {
  // Cleared outright, so that the flag can't stay raised after the state has ended.
  a.SetBool("CanDrive", false);
}

// With isAutoCancel the entry changes nothing, whatever applyOnEnter says, and the exit applies
// the opposite of enable. Without it, enable is applied once, on entry or on exit as applyOnEnter
// chooses.
void BM_EquipmentGroupViewTrigger::OnStateEnter(Engine::Animator& a, int) {
  if (!applyOnEnter || isAutoCancel)
    return;
  // Equipment groups need a character as well as a controller, so a controller without one is
  // passed over.
  if (auto* c = ControllerOf(a); c != nullptr && c->Character() != nullptr)
    c->EnableEquipmentGroups(enable, equipmentGroups);
}
void BM_EquipmentGroupViewTrigger::OnStateExit(Engine::Animator& a, int) {
  auto* c = ControllerOf(a);
  if (c == nullptr || c->Character() == nullptr)
    return;
  if (isAutoCancel)
    c->EnableEquipmentGroups(!enable, equipmentGroups);
  else if (!applyOnEnter)
    c->EnableEquipmentGroups(enable, equipmentGroups);
}

// The end weights are set exactly, 0 on entry when disabling and 1 on exit when enabling, so the
// layer does not depend on where the last blended update stopped.
void BM_SitLayerTrigger::OnStateEnter(Engine::Animator& a, int) {
  if (!enableLayer)
    a.SetLayerWeight(layerIndex_, 0.0f);
}
void BM_SitLayerTrigger::OnStateUpdate(Engine::Animator& a, int layer) {
  if (!a.IsInTransition(layer))
    return;
  // Only the transition named by transitionName_ moves the weight; other blends through this state
  // leave it alone. A zero duration is skipped, as it would divide by zero.
  a.GetAnimatorTransitionInfo(layer, transition_);
  const Engine::AnimatorTransitionInfo& t = transition_;
  // The weight is the progress divided by the duration, as the assets were made for.
  if (t.name == transitionName_ && t.duration > 0.0f)
    a.SetLayerWeight(layerIndex_, t.normalizedTime / t.duration);
}
void BM_SitLayerTrigger::OnStateExit(Engine::Animator& a, int) {
  if (enableLayer)
    a.SetLayerWeight(layerIndex_, 1.0f);
}

// Movement is allowed at once on entry, then each update withdraws it while a transition runs.
// Unlike the driving behaviour, the entry does not look at the transition.
void BM_MovementTrigger::OnStateEnter(Engine::Animator& a, int) {
  if (auto* c = ControllerOf(a))
    c->SetMovementState(true);
}
void BM_MovementTrigger::OnStateUpdate(Engine::Animator& a, int layer) {
  if (auto* c = ControllerOf(a))
    c->SetMovementState(!a.IsInTransition(layer));
}
void BM_MovementTrigger::OnStateExit(Engine::Animator& a, int) {
  if (auto* c = ControllerOf(a))
    c->SetMovementState(false);
}

// Makes the signal one-shot: when both parameters still hold the configured pair, the sub state
// returns to 0. If another state or sub state was requested meanwhile, the newer request is kept.
void BM_SignalTrigger::OnStateEnter(Engine::Animator& a, int) {
  if (a.GetInteger("StateType") == signalState && a.GetInteger("SubStateType") == signalSubState)
    a.SetInteger("SubStateType", 0);
}

void BM_UsePropsTrigger::OnStateEnter(Engine::Animator& a, int) {
  auto* c = ControllerOf(a);
  if (c == nullptr)
    return;
  // Settings hold Euler angles because they are easy to write in JSON, while the controller calls
  // take a quaternion.
  const glm::quat rotation = Engine::Math::EulerToQuat(eulerRotation);
  if (fromInventory)
    c->UseInventoryProps(propsTypeId, position, rotation, startUseTimeOffset, duration);
  else
    c->UseObjProps(propsTypeId, position, rotation, startUseTimeOffset, duration);
}
// Without isAutoCancel the exit makes no stop call. The stop goes through the same source as the
// start, so fromInventory must not change while the state is active.
void BM_UsePropsTrigger::OnStateExit(Engine::Animator& a, int) {
  if (!isAutoCancel)
    return;
  auto* c = ControllerOf(a);
  if (c == nullptr)
    return;
  if (fromInventory)
    c->StopUseInventoryProps(propsTypeId);
  else
    c->StopUseObjProps(propsTypeId);
}

// The behaviour names and setting keys are the data format of the controllers, so renaming one
// here means changing the data too. A misspelt key raises no error: Read does not find its own key
// and keeps the default.
void RegisterAnimationStateTriggers() {
  using Engine::StateBehaviourRegistry;
  StateBehaviourRegistry::Register("BM_CanMoveTrigger", [](const nlohmann::json& s) {
    auto b = std::make_unique<BM_CanMoveTrigger>();
    // The field's type selects the Read overload, so changing that type also changes which JSON
    // values are accepted.
    Read(s, "enableMovement", b->enableMovement);
    Read(s, "applyOnEnter", b->applyOnEnter);
    return b;
  });
  // Takes no settings, so whatever the JSON holds is ignored.
  StateBehaviourRegistry::Register("BM_DrivingTrigger", [](const nlohmann::json&) {
    return std::make_unique<BM_DrivingTrigger>();
  });
  StateBehaviourRegistry::Register("BM_EquipmentGroupViewTrigger", [](const nlohmann::json& s) {
    auto b = std::make_unique<BM_EquipmentGroupViewTrigger>();
    Read(s, "equipmentGroups", b->equipmentGroups);
    Read(s, "enable", b->enable);
    Read(s, "isAutoCancel", b->isAutoCancel);
    Read(s, "applyOnEnter", b->applyOnEnter);
    return b;
  });
  StateBehaviourRegistry::Register("BM_HighSitTrigger", [](const nlohmann::json& s) {
    auto b = std::make_unique<BM_HighSitTrigger>();
    Read(s, "highSitLayerState", b->highSitLayerState);
    Read(s, "myNameLayerState", b->myNameLayerState);
    return b;
  });
  StateBehaviourRegistry::Register("BM_HighSitTrigger_2", [](const nlohmann::json& s) {
    auto b = std::make_unique<BM_HighSitTrigger_2>();
    Read(s, "enableHighSitLayer", b->enableHighSitLayer);
    return b;
  });
  StateBehaviourRegistry::Register("BM_HighSitTrigger_3", [](const nlohmann::json& s) {
    auto b = std::make_unique<BM_HighSitTrigger_3>();
    Read(s, "enableLowSitLayer", b->enableLowSitLayer);
    return b;
  });
  StateBehaviourRegistry::Register("BM_MovementTrigger", [](const nlohmann::json&) {
    return std::make_unique<BM_MovementTrigger>();
  });
  StateBehaviourRegistry::Register("BM_SignalTrigger", [](const nlohmann::json& s) {
    auto b = std::make_unique<BM_SignalTrigger>();
    Read(s, "signalState", b->signalState);
    Read(s, "signalSubState", b->signalSubState);
    return b;
  });
  StateBehaviourRegistry::Register("BM_UsePropsTrigger", [](const nlohmann::json& s) {
    // If a Read below throws, the unique_ptr frees the half-filled behaviour and the error goes on
    // to the caller.
    auto b = std::make_unique<BM_UsePropsTrigger>();
    Read(s, "fromInventory", b->fromInventory);
    Read(s, "propsTypeId", b->propsTypeId);
    Read(s, "position", b->position);
    Read(s, "eulerRotation", b->eulerRotation);
    Read(s, "startUseTimeOffset", b->startUseTimeOffset);
    Read(s, "duration", b->duration);
    Read(s, "isAutoCancel", b->isAutoCancel);
    return b;
  });
}
