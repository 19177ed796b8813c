/*
 * Runs a character by its goals: a list sorted by falling priority, one current goal, and the
 * behaviour that carries out the goal's active task. Each frame OnUpdate advances the behaviour,
 * then UpdateGoals drops, replaces or completes goals and starts an interaction, then the agent's
 * speed goes to the visual controller. UpdateGoals starts an interaction only while
 * currentBehaviour is empty. Code that switches currentGoal therefore also breaks the running
 * behaviour, or the character would carry on with the old goal's work.
 */
#include "simulation/ai/BM_CharacterInteractionObject.h"

#include <algorithm>
#include <array>

#include "engine/platform/Clock.h"
#include "engine/scene/CachedComponent.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/IBM_LevelArea.h"
#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/motion/BM_NavigationAgent.h"
#include "simulation/motion/V_CharacterVisualController.h"

namespace {
constexpr std::array<Engine::EnumName, 7> kRoleNames{{{"None", 0},
                                                      {"Cook", 1},
                                                      {"Waiter", 2},
                                                      {"Customer", 3},
                                                      {"Story", 4},
                                                      {"Delivery", 5},
                                                      {"FoodTruck", 6}}};
}  // namespace

// Each list entry is described under the same field name, with the name table translating between
// the written role and its number.
void BM_CharacterInteractionObject::RolesField::DescribeAt(size_t index,
                                                           Engine::FieldVisitor& visitor) {
  visitor.Field("role", list_.at(index), kRoleNames);
}

void BM_CharacterInteractionObject::Describe(Engine::FieldVisitor& v) {
  BM_InteractionObject::Describe(v);
  v.Field("roles", rolesField);
  v.Field("equipment", equipment);
}

BM_CharacterInteractionObject::BM_CharacterInteractionObject() {
  // The inventory is given the address of a member of this object, so the destructor has to take
  // it back before that member is gone.
  inventory.SetHooks(&equipmentHooks);
}

BM_CharacterInteractionObject::~BM_CharacterInteractionObject() {
  KillLifeToken();
  inventory.SetHooks(nullptr);
}

void BM_CharacterInteractionObject::EnableEquipmentGroups(bool enable,
                                                          const std::vector<std::string>& groups) {
  equipmentHooks.EnableEquipmentGroups(enable, groups);
}

void BM_CharacterInteractionObject::AddSimpleItem(const std::string& itemTypeId,
                                                  const std::string& dataId) {
  AddToInventory(std::make_shared<BM_SimpleItem>(itemTypeId, dataId), 1);
}

void BM_CharacterInteractionObject::SetCarryAnimationType(eCarryAnimationType type) {
  if (auto* controller = GetComponent<V_CharacterVisualController>())
    controller->SetCarryAnimationType(static_cast<int>(type));
}

void BM_CharacterInteractionObject::EmitAreaChangeEvent(IBM_LevelArea* activeArea) {
  changeActiveAreaEvent.Invoke(activeArea);
}

// Ties the navigation agent to the visual controller's CanMove value. A character without a visual
// controller gets no such link. The agent is looked up at each change rather than captured, so the
// listener holds no pointer to it and does nothing while there is none.
void BM_CharacterInteractionObject::OnConstructed() {
  BM_InteractionObject::OnConstructed();
  V_CharacterVisualController* visual = GetComponent<V_CharacterVisualController>();
  if (visual == nullptr)
    return;
  visual->Init(this);
  visual->CanMove().InstantChangeEvent().AddListener(WeakCallbacks(), [this](auto* canMove) {
    BM_NavigationAgent* agent = GetComponent<BM_NavigationAgent>();
    if (agent == nullptr)
      return;
    if (canMove->Value())
      agent->EnableAgent();
    else
      agent->DisableAgent();
  });
}

void BM_CharacterInteractionObject::ResetAfterSpawn() {
  BM_InteractionObject::ResetAfterSpawn();
  V_CharacterVisualController* visual = GetComponent<V_CharacterVisualController>();
  if (visual == nullptr)
    return;
  // States are reset before the visual's own items are put into the inventory one by one; the
  // agent then takes its walk and run limits from the same controller.
  visual->ResetStates();
  for (const V_CharacterVisualController::ItemData& item : visual->VisualItems())
    AddSimpleItem(item.TypeId, item.DataId);
  if (BM_NavigationAgent* agent = GetComponent<BM_NavigationAgent>())
    agent->SetMaxSpeed(visual->WalkSpeed(), visual->RunSpeed());
}

// Does nothing while no level manager exists. The behaviour runs before the goals, so the goals
// are judged on what this frame's behaviour has left, and the movement speed is read last.
void BM_CharacterInteractionObject::OnUpdate() {
  if (IBM_LevelManager::Instance() == nullptr)
    return;
  UpdateBehaviour(Engine::Time::DeltaTime());
  UpdateGoals();
  UpdateMovement();
}

void BM_CharacterInteractionObject::UpdateMovement() {
  const BM_NavigationAgent* agent = Engine::CachedComponent<BM_NavigationAgent>(GetSceneObject());
  V_CharacterVisualController* visual =
      Engine::CachedComponent<V_CharacterVisualController>(GetSceneObject());
  if (agent == nullptr || visual == nullptr)
    return;
  // A disabled agent counts as standing still, whatever its velocity still says.
  visual->SetSpeed(agent->IsEnabled() ? glm::length(agent->Velocity()) : 0.0f);
}

// With free will off, only goals from Outside may be chosen; the others stay in the list and
// become choosable again once it is switched on.
bool BM_CharacterInteractionObject::ChoosableSource(const BM_Goal& goal) const {
  return goal.Source() == eSource::Outside || freeWillEnabled;
}

bool BM_CharacterInteractionObject::ActiveTaskAvailable(BM_Goal& goal) {
  BM_Goal::AITask* task = goal.ActiveTask();
  return task != nullptr && task->IsAvailable(*this);
}

void BM_CharacterInteractionObject::ClearInvalidGoals() {
  std::erase_if(goals, [](const std::shared_ptr<BM_Goal>& goal) {
    return !goal->IsValid() || goal->IsCompleted();
  });
  // The current goal is checked apart from the list because it need not be in it: the default goal
  // is assigned without Insert. A current goal that is completed but still valid is left for
  // UpdateGoals to retire.
  if (currentGoal && !currentGoal->IsValid()) {
    currentGoal.reset();
    ResetCurrentBehaviour();
  }
}

void BM_CharacterInteractionObject::UpdateGoals() {
  ClearInvalidGoals();
  if (currentGoal) {
    // Priority None marks a goal that yields to any available goal with a real priority, without
    // waiting for its own end.
    if (currentGoal->Priority() == ePriority::None)
      TryFindAndSetNotDefaultGoal();
    // The copy keeps the goal alive through Update, which may lead to currentGoal being changed.
    // For the same reason currentGoal is cleared below only if it is still this goal.
    std::shared_ptr<BM_Goal> updated = currentGoal;
    updated->Update();
    if (updated->IsCompleted()) {
      std::erase(goals, updated);
      if (currentGoal == updated)
        currentGoal.reset();
    }
  }
  if (!currentGoal) {
    if (TrySetAvailableGoal()) {
      ResetCurrentBehaviour();
    } else if (freeWillEnabled) {
      // The default goal is only the fallback for free will; a character without free will and
      // without an available goal stays without one.
      if (IBM_LevelManager* level = IBM_LevelManager::Instance())
        currentGoal = level->CreateGoal_Default();
      ResetCurrentBehaviour();
    }
  }
  // A running behaviour is left alone. When the task is unavailable or finds no interaction,
  // nothing is stored, so the search is simply tried again on the next frame.
  if (currentBehaviour || !currentGoal || !ActiveTaskAvailable(*currentGoal))
    return;
  IBM_Interaction* interaction = currentGoal->ActiveTask()->TryFindInteraction(*this);
  if (interaction == nullptr)
    return;
  UseInteraction(*interaction, false);
}

// Needs a current goal with an active task, as both are dereferenced without a test; the callers
// check them first.
void BM_CharacterInteractionObject::UseInteraction(IBM_Interaction& interaction, bool forced) {
  // A forced use may warp straight into an action that takes the props.
  if (forced)
    SetUsedObject(interaction);
  currentBehaviour = interaction.Use(*this, *currentGoal->ActiveTask(), forced);
  if (!forced)
    SetUsedObject(interaction);
  // Emptied first, so an interaction without an object does not leave the former object remembered
  // as the one used last.
  lastUseTarget = CoreGame::WeakRef<IBM_InteractionObject>();
  if (IBM_InteractionObject* object = interaction.Object())
    lastUseTarget = CoreGame::WeakRef<IBM_InteractionObject>(object);
  lastUsePointName = interaction.UsePointName();
}

void BM_CharacterInteractionObject::SetUsedObject(IBM_Interaction& interaction) {
  V_CharacterVisualController* visual = GetComponent<V_CharacterVisualController>();
  if (visual == nullptr)
    return;
  // usedProps is a member that is cleared and refilled, so its storage is reused from one
  // interaction to the next.
  usedProps.clear();
  for (const auto& props : interaction.AvailableProps().items)
    usedProps.push_back(props.Get());
  const IBM_InteractionObject* object = interaction.Object();
  visual->SetUsedObject(usedProps, object != nullptr ? object->InteractionHeightType()
                                                     : eInteractionHeightType::Default);
}

void BM_CharacterInteractionObject::ResetUsedObject() {
  if (V_CharacterVisualController* visual = GetComponent<V_CharacterVisualController>())
    visual->ResetUsedObject();
}

// The list is sorted by falling priority, so the first goal that passes is the highest available
// one. Failure clears currentGoal. The running behaviour is not touched here; breaking it is up to
// the caller.
bool BM_CharacterInteractionObject::TrySetAvailableGoal() {
  for (const auto& goal : goals)
    if (ChoosableSource(*goal) && ActiveTaskAvailable(*goal)) {
      currentGoal = goal;
      return true;
    }
  currentGoal.reset();
  return false;
}

// Unlike TrySetAvailableGoal, this keeps the current goal when nothing better is found, and breaks
// the behaviour itself when it switches.
void BM_CharacterInteractionObject::TryFindAndSetNotDefaultGoal() {
  for (const auto& goal : goals)
    if (goal->Priority() != ePriority::None && ChoosableSource(*goal) &&
        ActiveTaskAvailable(*goal)) {
      currentGoal = goal;
      ResetCurrentBehaviour();
      return;
    }
}

void BM_CharacterInteractionObject::Insert(const std::shared_ptr<BM_Goal>& goal) {
  goal->SetOwner(CoreGame::WeakRef<IBM_Character>(this));
  // After every goal of equal or higher priority: arrivals keep their order.
  auto at = std::find_if(goals.begin(), goals.end(), [&](const std::shared_ptr<BM_Goal>& g) {
    return g->Priority() < goal->Priority();
  });
  goals.insert(at, goal);
}

// The goal is filed even if it cannot take over now, so UpdateGoals can pick it later. A current
// goal of equal priority is not interrupted.
void BM_CharacterInteractionObject::AddGoal(std::shared_ptr<BM_Goal> goal) {
  Insert(goal);
  if (currentGoal && currentGoal->Priority() >= goal->Priority())
    return;
  if (ActiveTaskAvailable(*goal)) {
    currentGoal = std::move(goal);
    ResetCurrentBehaviour();
  }
}

// Makes the goal current without comparing priorities or asking whether its task is available. If
// no object is to be used, or no interaction is found, the goal stays current and UpdateGoals
// takes it from there.
void BM_CharacterInteractionObject::ForceAddGoal(std::shared_ptr<BM_Goal> goal,
                                                 bool useObject,
                                                 bool warpToUsePoint) {
  Insert(goal);
  currentGoal = goal;
  ResetCurrentBehaviour();
  if (!useObject || goal->ActiveTask() == nullptr)
    return;
  IBM_Interaction* interaction = goal->ActiveTask()->TryFindInteraction(*this);
  if (interaction == nullptr)
    return;
  // Use point and queue positions come from BM_Interaction; for another kind of interaction the
  // cast gives null and the teleports are skipped, while the use itself still takes place.
  auto* placed = dynamic_cast<BM_Interaction*>(interaction);
  IBM_NavigationAgent* agent = NavAgent();
  if (warpToUsePoint) {
    IBM_InteractionObject* object = interaction->Object();
    // The character enters the object's area before being moved to its use point; an object
    // outside has no area to enter.
    if (object != nullptr && !object->IsOutsideObject())
      if (IBM_LevelArea* area = object->CurrentLevelArea())
        area->ComeIn(*this);
    if (agent != nullptr && placed != nullptr)
      agent->TeleportTo(placed->GetUsePointPosition(), placed->GetUsePointLookDirection());
  }
  UseInteraction(*interaction, true);
  // The queue is asked only after the use. A character found waiting in it is moved from the use
  // point to its queue place, facing the use point.
  if (warpToUsePoint && agent != nullptr && placed != nullptr && placed->IsUserInQueue(*this)) {
    const glm::vec3 usePoint = placed->GetUsePointPosition();
    const glm::vec3 queuePoint =
        placed->GetQueuePoint(*this, GetSceneObject().GetTransform().Position());
    const glm::vec3 towards = usePoint - queuePoint;
    const float length = glm::length(towards);
    // From queue point (0, 0, 0) to use point (3, 0, 4) the length is 5 and the direction (0.6, 0,
    // 0.8). If both points coincide, the zero vector is passed on instead of being divided by
    // zero.
    agent->TeleportTo(queuePoint, length > 0.0f ? towards / length : towards);
  }
}

bool BM_CharacterInteractionObject::CanAddGoal(BM_Goal& goal) {
  // The role first: both tests only read, and the role is the cheaper one
  // (the level offers every pool goal to every character each frame).
  if (goal.AvailableForRole() != eRole::None &&
      std::find(roles.begin(), roles.end(), goal.AvailableForRole()) == roles.end())
    return false;
  if (!goal.IsValid())
    return false;
  BM_Goal::AITask* task = goal.ActiveTask();
  return task != nullptr && task->IsValid(this);
}

void BM_CharacterInteractionObject::EnableFreeWill(bool enable) {
  if (freeWillEnabled == enable)
    return;
  freeWillEnabled = enable;
  // Only switching off acts at once, and only on a current goal of the character's own will. The
  // flag is already false here, so the new choice passes over such goals; after switching on, the
  // next UpdateGoals does the choosing.
  if (!enable && currentGoal && currentGoal->Source() == eSource::FreeWill) {
    ResetCurrentBehaviour();
    TrySetAvailableGoal();
  }
}

void BM_CharacterInteractionObject::RemoveGoals(const std::function<bool(const BM_Goal&)>& match) {
  std::erase_if(goals, [&](const std::shared_ptr<BM_Goal>& goal) { return match(*goal); });
  // The current goal is matched again by itself, since it may not be in the list, and it survives
  // the erase through its own shared pointer. `match` can thus be called twice for one goal and
  // must answer the same both times.
  if (currentGoal && match(*currentGoal)) {
    currentGoal.reset();
    ResetCurrentBehaviour();
  }
}

// Resets unfinished goals before dropping them. The running behaviour is not broken here, so a
// caller that wants it ended does that first.
void BM_CharacterInteractionObject::ResetGoals() {
  for (const auto& goal : goals)
    if (!goal->IsCompleted())
      goal->Reset();
  goals.clear();
  currentGoal.reset();
}

void BM_CharacterInteractionObject::ResetCurrentBehaviour() {
  if (!currentBehaviour)
    return;
  // Moved out before Reset, so currentBehaviour is already empty if the reset leads back here, and
  // that inner call returns at once. The behaviour itself is destroyed when this function ends.
  std::unique_ptr<IBM_Behaviour> broken = std::move(currentBehaviour);
  broken->Reset();
  ResetUsedObject();
}

void BM_CharacterInteractionObject::OnCurrentBehaviourComplete() {
  ResetUsedObject();
  // Normal completion ends here. A behaviour that reports itself broken also puts the visual back
  // to its default state and has the level create the StayAngry goal for this character.
  if (!currentBehaviour || !currentBehaviour->IsBreaked())
    return;
  if (V_CharacterVisualController* visual = GetComponent<V_CharacterVisualController>())
    visual->SetDefaultState();
  if (IBM_LevelManager* level = IBM_LevelManager::Instance())
    level->CreateGoal_StayAngry(*this);
}

void BM_CharacterInteractionObject::ClearBeforeDespawn() {
  BM_InteractionObject::ClearBeforeDespawn();
  // The behaviour is broken while its goals still exist and before the area clears the character;
  // the goals go last.
  ResetCurrentBehaviour();
  if (IBM_LevelArea* area = CurrentLevelArea())
    area->ClearCharacter(*this);
  ResetGoals();
}

IBM_NavigationAgent* BM_CharacterInteractionObject::NavAgent() const {
  return GetComponent<BM_NavigationAgent>();
}

IV_CharacterVisualController* BM_CharacterInteractionObject::VisualController() const {
  return GetComponent<V_CharacterVisualController>();
}
