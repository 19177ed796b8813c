/*
 * Turns a character's state into animator parameters and puts props into its hand, at once or
 * later. Parameter writes pass through the SetControllerParam methods, which also record them for
 * OnEnable to replay. Timed prop uses become queue entries with absolute times, which UpdateProps
 * works off. SetUsedObject supplies the props and the height that UseObjProps and
 * ForcePlayAnimation rely on, so it has to run before them. The registry at the top maps an
 * animator's instance id to its controller.
 */
#include "simulation/motion/V_CharacterVisualController.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/LifeToken.h"
#include "schemas/view_rules/AiItemViews.h"

// ---------------------------------------------------------------- registry

VisualControllerRegistry::Map& VisualControllerRegistry::Entries() {
  // Built on first use, so the map exists however early the first registration comes.
  static Map entries;
  return entries;
}

void VisualControllerRegistry::Register(int64_t id, V_CharacterVisualController* c) {
  // A later controller with the same id takes the entry over from the earlier one.
  Entries()[id] = c;
}

void VisualControllerRegistry::Unregister(int64_t id, const V_CharacterVisualController* c) {
  auto it = Entries().find(id);
  // Erases the entry only if it still belongs to this controller or its target is gone. If A and
  // then B registered under 7, a late Unregister(7, A) leaves B in place.
  if (it != Entries().end() && (it->second.Get() == c || it->second.Get() == nullptr))
    Entries().erase(it);
}

V_CharacterVisualController* VisualControllerRegistry::Find(int64_t id) {
  auto it = Entries().find(id);
  return it != Entries().end() ? it->second.Get() : nullptr;
}

// ---------------------------------------------------------------- controller

V_CharacterVisualController::V_CharacterVisualController() = default;

V_CharacterVisualController::~V_CharacterVisualController() {
  // Covers destruction without a despawn; after ClearBeforeDespawn the flag is down and nothing is
  // removed twice.
  if (registered)
    VisualControllerRegistry::Unregister(instanceId, this);
}

void V_CharacterVisualController::Describe(Engine::FieldVisitor& v) {
  CoreGame::GameBehaviour::Describe(v);
  v.Field("animator", animator, Engine::FieldFlag::Required);
  v.Field("usePropsBone", usePropsBone);
  v.Field("inventoryProps", inventoryProps);
}

double V_CharacterVisualController::Now() {
  return Engine::Time::TimeSinceStart();
}

void V_CharacterVisualController::Attach(IBM_Character* owner) {
  Engine::Animator* a = animator.Get();
  // The id is cached so that Unregister later uses the same key even if the animator is gone by
  // then. Without an animator it falls back to 0.
  instanceId = a != nullptr ? a->InstanceId() : 0;
  character = owner;
  if (BM_ObjectPropsGroup* inv = inventoryProps.Get())
    inv->Show();
  VisualControllerRegistry::Register(instanceId, this);
  registered = true;
}

void V_CharacterVisualController::ClearBeforeDespawn() {
  CoreGame::GameBehaviour::ClearBeforeDespawn();
  // Stops the props while the list still holds them and puts the recorded height back to 0 for the
  // next use.
  ResetUsedObject();
  if (registered) {
    VisualControllerRegistry::Unregister(instanceId, this);
    registered = false;
  }
}

void V_CharacterVisualController::OnEnable() {
  CoreGame::GameBehaviour::OnEnable();
  Engine::Animator* a = animator.Get();
  if (a == nullptr)
    return;
  // Type tells which of the three value fields counts. The values go straight to the animator,
  // since they are already recorded.
  for (const auto& [name, p] : controllerParams) {
    switch (p.Type) {
      case ParamType::Int:
        a->SetInteger(name, p.Int);
        break;
      case ParamType::Float:
        a->SetFloat(name, p.Float);
        break;
      case ParamType::Bool:
        a->SetBool(name, p.Bool);
        break;
    }
  }
}

// A name seen for the first time gets an entry of type Int and value 0, which the caller then
// overwrites. Map nodes do not move, so the reference survives later insertions.
V_CharacterVisualController::ParamValueData& V_CharacterVisualController::ParamEntry(
    std::string_view name) {
  const auto found = controllerParams.find(name);
  if (found != controllerParams.end())
    return found->second;
  return controllerParams.emplace(std::string(name), ParamValueData{}).first->second;
}

void V_CharacterVisualController::SetControllerParam_Int(std::string_view name, int value) {
  if (Engine::Animator* a = animator.Get())
    a->SetInteger(name, value);
  // Recorded even without an animator, so that a later OnEnable can still deliver the value.
  ParamValueData& d = ParamEntry(name);
  d.Type = ParamType::Int;
  d.Int = value;
}

void V_CharacterVisualController::SetControllerParam_Float(std::string_view name, float value) {
  if (Engine::Animator* a = animator.Get())
    a->SetFloat(name, value);
  // Tested after the animator write: the speed gets through but stays out of the replay.
  if (name == BM_AnimationConstants::cSpeedParamName)
    return;  // refreshed every frame anyway
  ParamValueData& d = ParamEntry(name);
  d.Type = ParamType::Float;
  d.Float = value;
}

void V_CharacterVisualController::SetControllerParam_Bool(std::string_view name, bool value) {
  if (Engine::Animator* a = animator.Get())
    a->SetBool(name, value);
  ParamValueData& d = ParamEntry(name);
  d.Type = ParamType::Bool;
  d.Bool = value;
}

void V_CharacterVisualController::SetSpeed(float speed) {
  SetControllerParam_Float(BM_AnimationConstants::cSpeedParamName, speed);
}

// Asks the animator itself rather than the recorded parameters; without one the answer is no.
bool V_CharacterVisualController::CanDrive() {
  Engine::Animator* a = animator.Get();
  return a != nullptr && a->GetBool(BM_AnimationConstants::cCanDriveParamName);
}

void V_CharacterVisualController::ChangeState(eAnimationStateType state,
                                              eAnimationSubStateType sub) {
  SetControllerParam_Int(BM_AnimationConstants::cStateTypeParamName, static_cast<int>(state));
  ChangeSubState(sub);
}

void V_CharacterVisualController::ChangeSubState(eAnimationSubStateType sub) {
  SetControllerParam_Int(BM_AnimationConstants::cSubStateTypeParamName, static_cast<int>(sub));
}

// Looks at the state the main layer is in, not at the parameter ChangeState wrote, so the two can
// differ until the animator has made the transition.
bool V_CharacterVisualController::IsCurrentState(eAnimationStateType state) {
  Engine::Animator* a = animator.Get();
  return a != nullptr && a->GetCurrentAnimatorStateInfo(BM_AnimationConstants::cMainLayerIndex)
                             .IsName(StateName(state));
}

// Jumps to a named state instead of waiting for a transition. Without an animator it returns early
// and records no parameters either.
void V_CharacterVisualController::ForcePlayAnimation(const std::string& stateName,
                                                     eAnimationStateType state,
                                                     eAnimationSubStateType sub) {
  Engine::Animator* a = animator.Get();
  if (a == nullptr)
    return;
  const int height = a->GetInteger(BM_AnimationConstants::cInteractionHeightTypeParamName);
  // The height is the one SetUsedObject wrote. Sit with height 1 gives the high layer weight 1 and
  // the low layer 0; Sit with height 0, or Stay with height 1, gives the reverse.
  const bool high = state == eAnimationStateType::Sit && height == 1;
  a->SetLayerWeight(BM_AnimationConstants::cHighSitLayerIndex, high ? 1.0f : 0.0f);
  a->SetLayerWeight(BM_AnimationConstants::cLowSitLayerIndex, high ? 0.0f : 1.0f);
  // The parameters must agree with the state played below, or the graph's own conditions could
  // lead away from it again.
  ChangeState(state, sub);
  a->Play(stateName, BM_AnimationConstants::cMainLayerIndex);
}

// Forces idle at once and bars walking through CanMove. The visual variant stays as it is, unlike
// in ResetStates.
void V_CharacterVisualController::SetDefaultState() {
  SetSpeed(0.0f);
  SetMovementState(false);
  ForcePlayAnimation("Idle_Idle", eAnimationStateType::Stay, eAnimationSubStateType::Idle);
}

void V_CharacterVisualController::ResetStates() {
  SetSpeed(0.0f);
  // Replaces the walk and run speeds and the item list, so callers should read those after
  // ResetStates, not before.
  RandomizeVisual();
  ChangeState(eAnimationStateType::Stay, eAnimationSubStateType::Idle);
}

void V_CharacterVisualController::RandomizeVisual() {
  // With no variants the speeds fall back to fixed values, and neither the variant index nor the
  // random animation parameter is touched.
  if (visualVariantsData.empty()) {
    walkSpeed = 1.0f;
    runSpeed = 3.0f;
    return;
  }
  // The result indexes the list directly, so the upper bound has to be exclusive: three variants
  // allow 0, 1 and 2.
  const int i = Engine::Random::Range(0, static_cast<int32_t>(visualVariantsData.size()));
  visualVariantValue = i;
  const VisualData& v = visualVariantsData[static_cast<size_t>(i)];
  walkSpeed = v.WalkSpeed;
  runSpeed = v.RunSpeed;
  SetControllerParam_Float(BM_AnimationConstants::cAnimationRandomName,
                           static_cast<float>(v.AnimationsVariant));
}

const std::vector<V_CharacterVisualController::ItemData>& V_CharacterVisualController::VisualItems()
    const {
  // Static, so the returned reference stays valid when no variant fits. The index starts at 0, so
  // before the first pick a filled list yields the first variant's items.
  static const std::vector<ItemData> none;
  if (visualVariantValue < 0 ||
      static_cast<size_t>(visualVariantValue) >= visualVariantsData.size())
    return none;
  return visualVariantsData[static_cast<size_t>(visualVariantValue)].Items;
}

void V_CharacterVisualController::SetUsedObject(const std::vector<IBM_ObjectProps*>& props,
                                                eInteractionHeightType heightType) {
  // The previous object's props are stopped before the list is refilled, otherwise they would stay
  // in use with nobody left to stop them.
  ResetCurrentObjProps();
  for (IBM_ObjectProps* p : props) {
    if (p == nullptr)
      continue;
    // A prop that is also an engine object brings its shared life state, which can still be read
    // after the prop is destroyed. Others get null and count as alive, so they must outlive their
    // place in this list.
    const auto* object = dynamic_cast<const Engine::Object*>(p);
    availableObjProps.emplace_back(p, object != nullptr ? object->GetLifeToken().State() : nullptr);
  }
  SetControllerParam_Int(BM_AnimationConstants::cInteractionHeightTypeParamName,
                         static_cast<int>(heightType));
}

void V_CharacterVisualController::ResetUsedObject() {
  ResetCurrentObjProps();
  SetControllerParam_Int(BM_AnimationConstants::cInteractionHeightTypeParamName, 0);
}

void V_CharacterVisualController::SetCarryAnimationType(int carryType) {
  const auto t = static_cast<client_ai_data::AIData_Item::eCarryAnimationType>(carryType);
  // One carry type sets two things, the blend parameter and the weight of the carry layer;
  // ViewRules holds both mappings.
  SetControllerParam_Float(BM_AnimationConstants::cCarryTypeParamName,
                           ViewRules::CarryTypeParameter(t));
  if (Engine::Animator* a = animator.Get())
    a->SetLayerWeight(BM_AnimationConstants::cCarryLayerIndex, ViewRules::CarryLayerWeight(t));
}

void V_CharacterVisualController::ResetCurrentObjProps() {
  // The life is tested before the pointer is used, as the prop may be gone. StopUse reaches each
  // living prop in the list, started or not.
  for (const auto& [p, life] : availableObjProps)
    if (life == nullptr || life->alive)
      p->StopUse();
  availableObjProps.clear();
}

// The first living prop with this type id wins when several share it.
IBM_ObjectProps* V_CharacterVisualController::FindObjProps(const std::string& id) const {
  for (const auto& [p, life] : availableObjProps)
    if ((life == nullptr || life->alive) && p->TypeId() == id)
      return p;
  return nullptr;
}

// Turns relative times into absolute ones. Called at 10 with offset 0.5 and duration 2, it queues
// a start at 10.5 and a stop at 12.5. Without a positive duration no stop is queued, and the prop
// stays in use until something else stops it.
void V_CharacterVisualController::Schedule(const std::string& id,
                                           const glm::vec3& pos,
                                           const glm::quat& rot,
                                           float startUseTimeOffset,
                                           float duration,
                                           bool fromInventory) {
  const double now = Now();
  if (startUseTimeOffset > 0.0f)
    startUseActions.push_back({id, pos, rot, now + startUseTimeOffset, fromInventory});
  // A negative offset counts as zero, so it cannot shorten the use.
  if (duration > 0.0f)
    stopUseActions.push_back(
        {id, pos, rot, now + duration + std::max(0.0f, startUseTimeOffset), fromInventory});
}

void V_CharacterVisualController::UseObjProps(const std::string& id,
                                              const glm::vec3& pos,
                                              const glm::quat& rot,
                                              float startUseTimeOffset,
                                              float duration) {
  // An id that is not among the current props queues nothing.
  IBM_ObjectProps* p = FindObjProps(id);
  if (p == nullptr)
    return;
  // The exact opposite of the test in Schedule, so a use starts either here or from the queue, not
  // both.
  if (startUseTimeOffset <= 0.0f)
    p->StartUse(usePropsBone.Get(), pos, rot);
  Schedule(id, pos, rot, startUseTimeOffset, duration, false);
}

void V_CharacterVisualController::StartInventory(const std::string& id,
                                                 const glm::vec3& pos,
                                                 const glm::quat& rot) {
  BM_ObjectPropsGroup* inv = inventoryProps.Get();
  // The group has to be selected first, because StartUse names no id of its own.
  if (inv != nullptr && inv->SetActiveGroup(id))
    inv->StartUse(usePropsBone.Get(), pos, rot);
}

void V_CharacterVisualController::UseInventoryProps(const std::string& id,
                                                    const glm::vec3& pos,
                                                    const glm::quat& rot,
                                                    float startUseTimeOffset,
                                                    float duration) {
  if (inventoryProps.Get() == nullptr)
    return;
  if (startUseTimeOffset <= 0.0f)
    StartInventory(id, pos, rot);
  // The id is not checked beforehand. If its group could not be selected, the queued stop is
  // harmless, since StopUseInventoryProps ignores an id that is not current.
  Schedule(id, pos, rot, startUseTimeOffset, duration, true);
}

void V_CharacterVisualController::StopUseObjProps(const std::string& id) {
  if (IBM_ObjectProps* p = FindObjProps(id))
    p->StopUse();
}

void V_CharacterVisualController::StopUseInventoryProps(const std::string& id) {
  BM_ObjectPropsGroup* inv = inventoryProps.Get();
  if (inv == nullptr)
    return;
  const std::string* current = inv->CurrentActiveGroupId();
  // A timed stop may arrive after another group was taken in hand; comparing ids keeps it from
  // putting down the newer one.
  if (current != nullptr && *current == id) {
    inv->StopUse();
    inv->SetActiveGroup("");
  }
}

void V_CharacterVisualController::UpdateProps() {
  const double now = Now();
  for (size_t i = 0; i < startUseActions.size();) {
    if (startUseActions[i].Time > now) {
      ++i;
      continue;
    }
    // Copied and erased before acting, so the entry stays usable if the call changes the queue.
    // The index stays put because the next entry slides into its place.
    const UsePropsPostponedActionInfo a = startUseActions[i];
    startUseActions.erase(startUseActions.begin() + static_cast<std::ptrdiff_t>(i));
    if (a.FromInventory)
      StartInventory(a.PropsTypeId, a.PositionOffset, a.RotationOffset);
    else if (IBM_ObjectProps* p = FindObjProps(a.PropsTypeId))
      p->StartUse(usePropsBone.Get(), a.PositionOffset, a.RotationOffset);
  }
  for (size_t i = 0; i < stopUseActions.size();) {
    if (stopUseActions[i].Time > now) {
      ++i;
      continue;
    }
    // Same order as above: copy, erase, then act.
    const UsePropsPostponedActionInfo a = stopUseActions[i];
    stopUseActions.erase(stopUseActions.begin() + static_cast<std::ptrdiff_t>(i));
    if (a.FromInventory)
      StopUseInventoryProps(a.PropsTypeId);
    else
      StopUseObjProps(a.PropsTypeId);
  }
}
