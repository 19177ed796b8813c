/*
 * Lets a test run AI goals and behaviours against objects whose answers it sets through public
 * fields, then read what was called from a journal of strings. Plain state is answered straight
 * from fields, while questions with a scripted answer go through Scripted, where an unset answer
 * becomes a test failure. The level manager puts itself in place as the global instance while it
 * lives. The navigation, visual, behaviour and interaction fakes write to a journal passed in by
 * reference, so several of them can share one list that shows the order of calls across objects.
 */
#pragma once
// Strict recording fakes of the AI's seams: the character, an interaction
// object and the level manager. Each call is journaled; an operation whose
// answer the test did not script fails the test.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "engine/scene/LifeToken.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/BM_Inventory.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_Interaction.h"
#include "simulation/ai/IBM_InteractionObject.h"
#include "simulation/ai/IBM_Item.h"
#include "simulation/ai/IBM_LevelArea.h"
#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/motion/IBM_NavigationAgent.h"
#include "simulation/motion/V_CharacterVisualController.h"

namespace SimTest {

// An empty optional means the test gave no answer, which differs from an answer of false or
// nullptr. For a pointer type, setting the optional to nullptr scripts "nothing found" and passes,
// while leaving it unset fails the test.
template <class T>
T Scripted(const std::optional<T>& answer, const char* what) {
  if (!answer) {
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value must still
    // be returned: T{} is false for bool and nullptr for pointers. The code under test then runs
    // on with that value.
    ADD_FAILURE() << "unexpected call: " << what;
    return T{};
  }
  return *answer;
}

// The base is virtual so that a class joining this fake with another interface that also derives
// virtually from IBM_InteractionObject holds a single copy of it.
class FakeInteractionObject : public Engine::WeakReferenceable,
                              public virtual IBM_InteractionObject {
 public:
  // The qualified call reaches the token of the WeakReferenceable base; an unqualified one would
  // recurse into this override.
  const Engine::LifeToken& GetLifeToken() const override {
    return Engine::WeakReferenceable::GetLifeToken();
  }
  int32_t InstanceId() const override { return instanceId; }
  bool IsOutsideObject() const override { return isOutside; }
  eInteractionHeightType InteractionHeightType() const override { return heightType; }
  const std::string& TypeId() const override { return objectTypeId; }
  IBM_LevelArea* CurrentLevelArea() const override { return area; }
  // The pointer is stored as well as journaled, so CurrentLevelArea answers with the new area
  // afterwards. A null area is accepted and gets its own journal text.
  void UpdateCurrentLevelArea(IBM_LevelArea* levelArea) override {
    journal.push_back(levelArea != nullptr ? "UpdateCurrentLevelArea"
                                           : "UpdateCurrentLevelArea none");
    area = levelArea;
  }
  const std::vector<std::unique_ptr<IBM_Interaction>>& Interactions() const override {
    return interactions;
  }
  // Only journaled: the life token stays alive and the fields keep their values. Use Kill to make
  // the object count as gone.
  void Remove() override { journal.push_back("Remove"); }
  void SendAIMessage(const std::string& messageTypeId) override {
    journal.push_back("SendAIMessage " + messageTypeId);
  }
  // The message is written as its enum number, so an expected journal entry has to be built from
  // the same cast.
  void SendAISystemMessage(eAISystemMessage message) override {
    journal.push_back("SendAISystemMessage " + std::to_string(static_cast<int>(message)));
  }
  Engine::SceneObject* SceneNode() const override { return sceneNode; }
  CoreGame::IWeakEvent<>& OnPositionChanged() override { return positionChanged; }
  // A real inventory: the fakes hold what tests give them.
  bool HasInInventory(const IBM_Item& item, uint32_t count) override {
    // Inventory calls leave no journal entry; a test checks the contents of `inventory` instead.
    return inventory.HasInInventory(item, count);
  }
  bool RemoveFromInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) override {
    return inventory.RemoveFromInventory(item, count);
  }
  void AddToInventory(const std::shared_ptr<const IBM_Item>& item, uint32_t count) override {
    inventory.AddToInventory(item, count);
  }
  void RemoveFormInventory(const std::function<bool(const IBM_Item&)>& match) override {
    inventory.RemoveFormInventory<IBM_Item>(match);
  }
  bool IsValidFor(IBM_Character*) override {
    // Journaled before the answer is looked up, so the entry is there even when the missing answer
    // fails the test.
    journal.push_back("IsValidFor");
    return Scripted(validFor, "IsValidFor");
  }
  // The character is ignored, so one scripted answer serves all characters. The quotes make an
  // empty use point visible: task type "Eat" with no point gives "AvailableForUse Eat ''".
  bool AvailableForUse(const std::string& taskTypeId,
                       IBM_Character&,
                       const std::string& usePointName) override {
    journal.push_back("AvailableForUse " + taskTypeId + " '" + usePointName + "'");
    return Scripted(availableForUse, "AvailableForUse");
  }
  // Neither the character nor the search type is recorded, so the journal cannot tell two searches
  // apart by them.
  IBM_Interaction* TryFindInteraction(AITask& task,
                                      IBM_Character&,
                                      eInteractionSearchType,
                                      const std::string& usePointName) override {
    journal.push_back("TryFindInteraction " + task.TypeId() + " '" + usePointName + "'");
    return Scripted(interaction, "TryFindInteraction");
  }
  // Ends the life token while the C++ object itself stays, so a test can see how holders of weak
  // references react to a vanished object and still read its journal.
  void Kill() { KillLifeToken(); }

  // Fakes share this id unless a test changes it, so give them distinct ids where code tells
  // objects apart by it.
  int32_t instanceId = 1;
  bool isOutside = false;
  eInteractionHeightType heightType = eInteractionHeightType::Default;
  // Not owned; the test keeps the area alive.
  IBM_LevelArea* area = nullptr;
  // Owned interactions, as a real object holds them (empty unless a test adds).
  std::vector<std::unique_ptr<IBM_Interaction>> interactions;
  Engine::SceneObject* sceneNode = nullptr;
  BM_Inventory inventory;
  CoreGame::WeakEvent<> positionChanged;
  std::string objectTypeId = "Table";
  // A scripted answer is not used up: it serves each later call until the test changes or resets
  // it.
  std::optional<bool> validFor;
  std::optional<bool> availableForUse;
  std::optional<IBM_Interaction*> interaction;
  std::vector<std::string> journal;
};

// Inherits the journal, so calls made on the character as an object and as an AI owner appear in
// one list, in call order. It accepts goals and keeps them, but does not run them; the test has to
// drive them.
class FakeCharacter : public FakeInteractionObject, public IBM_Character {
 public:
  // Has no answer to script: a call fails the test at once and is not journaled.
  void EnableEquipmentGroups(bool, const std::vector<std::string>&) override {
    ADD_FAILURE() << "unexpected call: EnableEquipmentGroups";
  }
  void AddSimpleItem(const std::string&, const std::string&) override {
    ADD_FAILURE() << "unexpected call: AddSimpleItem";
  }
  void EmitAreaChangeEvent(IBM_LevelArea* activeArea) override {
    // Only whether an area was given is recorded, not which one.
    journal.push_back(activeArea != nullptr ? "EmitAreaChangeEvent" : "EmitAreaChangeEvent none");
  }
  const std::string& UserGroupTypeId() const override { return userGroup; }
  const std::string& CharacterInstanceUid() const override { return uid; }
  bool FreeWillEnabled() const override { return freeWill; }
  void EnableFreeWill(bool enable) override {
    journal.push_back(enable ? "EnableFreeWill true" : "EnableFreeWill false");
    // Keeps FreeWillEnabled in step with the call. A test that sets the field directly gets the
    // starting state without a journal entry.
    freeWill = enable;
  }
  // Independent of AddGoal, which does not look at this answer: a goal is stored even when
  // canAddGoal is false or unset.
  bool CanAddGoal(BM_Goal& goal) override {
    journal.push_back("CanAddGoal " + goal.DebugInfo());
    return Scripted(canAddGoal, "CanAddGoal");
  }
  void AddGoal(std::shared_ptr<BM_Goal> goal) override {
    // DebugInfo is read before the owner is set, so the text describes the goal as it was passed
    // in.
    journal.push_back("AddGoal " + goal->DebugInfo());
    goal->SetOwner(CoreGame::WeakRef<IBM_Character>(this));
    // The move comes last because it leaves `goal` empty, and both lines above dereference it.
    goals.push_back(std::move(goal));
  }
  // The flags show up as suffixes, as in "ForceAddGoal <info> use warp" when both are true. The
  // goal is appended like any other; goals already in the list stay.
  void ForceAddGoal(std::shared_ptr<BM_Goal> goal, bool useObject, bool warp) override {
    journal.push_back("ForceAddGoal " + goal->DebugInfo() + (useObject ? " use" : "") +
                      (warp ? " warp" : ""));
    goal->SetOwner(CoreGame::WeakRef<IBM_Character>(this));
    goals.push_back(std::move(goal));
  }

  // Answered from fields that no method here writes, so a test sets the last use target and point
  // itself.
  IBM_InteractionObject* LastUseTarget() const override { return lastUseTarget; }
  const std::string& LastUsePointName() const override { return lastUsePointName; }
  bool PriorityPosition() const override { return priorityPosition; }
  void SetPriorityPosition(bool value) override {
    journal.push_back(value ? "SetPriorityPosition true" : "SetPriorityPosition false");
    priorityPosition = value;
  }
  IBM_NavigationAgent* NavAgent() const override { return navAgent; }
  IV_CharacterVisualController* VisualController() const override { return visualController; }

  // Null unless a test assigns one, so the character starts without an agent or a visual
  // controller. Building those fakes on this character's journal puts moves, animations and goals
  // in one sequence.
  IBM_NavigationAgent* navAgent = nullptr;
  IV_CharacterVisualController* visualController = nullptr;
  IBM_InteractionObject* lastUseTarget = nullptr;
  std::string lastUsePointName;
  bool priorityPosition = false;
  std::string userGroup = "Visitors";
  // Give each character its own uid when a test has several, because IsVisitorOfAnEndedEvent
  // matches on this string alone.
  std::string uid = "c1";
  bool freeWill = true;
  std::optional<bool> canAddGoal;
  std::vector<std::shared_ptr<BM_Goal>> goals;
};

// A navigation agent that journals its orders into `journal` and answers
// from its fields.
class FakeNavigationAgent : public IBM_NavigationAgent {
 public:
  // The journal is kept by reference and must outlive the agent.
  explicit FakeNavigationAgent(std::vector<std::string>& journalRef) : journal(journalRef) {}
  ePathfindingState PathfindingState() const override { return pathfindingState; }
  bool DestinationReached() const override { return destinationReached; }
  glm::vec3 Velocity() const override { return velocity; }
  float StoppingDistance() const override { return stoppingDistance; }
  bool IsRun() const override { return run; }
  void EnableRunSpeed(bool value) override {
    journal.push_back(value ? "EnableRunSpeed true" : "EnableRunSpeed false");
    run = value;
  }
  // Only x and z are written, with the six decimals of std::to_string: (1, 5, 2.5) gives "MoveTo
  // 1.000000,2.500000". No movement is simulated, so the test sets destinationReached, velocity
  // and pathfindingState itself to let the code go on.
  void MoveTo(const glm::vec3& destination) override {
    journal.push_back("MoveTo " + std::to_string(destination.x) + "," +
                      std::to_string(destination.z));
  }
  void Stop() override { journal.push_back("Stop"); }
  // The second vector is not recorded, and no position is kept.
  void TeleportTo(const glm::vec3& position, const glm::vec3&) override {
    journal.push_back("TeleportTo " + std::to_string(position.x) + "," +
                      std::to_string(position.z));
  }
  void LookAt(const glm::vec3&) override { journal.push_back("LookAt"); }
  bool IsEnabled() const override { return enabled; }
  // Switching the agent on or off is not journaled; check `enabled`.
  void EnableAgent() override { enabled = true; }
  void DisableAgent() override { enabled = false; }

  std::vector<std::string>& journal;
  ePathfindingState pathfindingState = ePathfindingState::None;
  bool destinationReached = false;
  glm::vec3 velocity{0.0f};
  float stoppingDistance = 0.2f;
  bool run = false;
  bool enabled = true;
};

// A visual controller that journals what it is told into `journal` and
// answers from its fields; it reports being in a state once told so.
class FakeVisualController : public IV_CharacterVisualController {
 public:
  explicit FakeVisualController(std::vector<std::string>& journalRef) : journal(journalRef) {}
  int64_t InstanceId() const override { return 7; }
  Engine::SceneObject* UsePropsBone() const override { return nullptr; }
  // Gives no link back to a character, even when one holds this controller in visualController.
  IBM_Character* Character() const override { return nullptr; }
  CoreGame::IEventedProperty<V_CharacterVisualController, bool>& CanMove() override {
    return canMove;
  }
  void SetMovementState(bool value) override {
    // Does not touch canMove; the two are separate, and a test changes that property itself.
    journal.push_back(value ? "SetMovementState true" : "SetMovementState false");
  }
  bool CanDrive() override { return canDrive; }
  // Leaves `current` alone, so IsCurrentState still answers for the last state set.
  void SetDefaultState() override { journal.push_back("SetDefaultState"); }
  bool IsCurrentState(eAnimationStateType state) override {
    // With reachesState false this is false for all states, the current one included, so code that
    // waits for an animation keeps waiting.
    return reachesState && state == current;
  }
  // Takes effect at once, with no transition. The entry reads "state/sub" in enum numbers; the
  // sub-state is journaled but not stored.
  void ChangeState(eAnimationStateType state, eAnimationSubStateType sub) override {
    journal.push_back("ChangeState " + std::to_string(static_cast<int>(state)) + "/" +
                      std::to_string(static_cast<int>(sub)));
    current = state;
  }
  void ChangeSubState(eAnimationSubStateType sub) override {
    journal.push_back("ChangeSubState " + std::to_string(static_cast<int>(sub)));
  }
  void ForcePlayAnimation(const std::string& name,
                          eAnimationStateType state,
                          eAnimationSubStateType sub) override {
    journal.push_back("ForcePlayAnimation " + name + " " + std::to_string(static_cast<int>(state)) +
                      "/" + std::to_string(static_cast<int>(sub)));
    // As in ChangeState, the forced state counts as reached straight away.
    current = state;
  }
  // Only the props id is recorded; position, rotation and the two floats are dropped.
  void UseObjProps(const std::string& id,
                   const glm::vec3&,
                   const glm::quat&,
                   float,
                   float) override {
    journal.push_back("UseObjProps " + id);
  }
  void StopUseObjProps(const std::string& id) override {
    journal.push_back("StopUseObjProps " + id);
  }
  void UseInventoryProps(const std::string& id,
                         const glm::vec3&,
                         const glm::quat&,
                         float,
                         float) override {
    journal.push_back("UseInventoryProps " + id);
  }
  void StopUseInventoryProps(const std::string& id) override {
    journal.push_back("StopUseInventoryProps " + id);
  }

  std::vector<std::string>& journal;
  CoreGame::EventedProperty<V_CharacterVisualController, bool> canMove{true};
  // The state before any change, so IsCurrentState(Stay) is true from the start.
  eAnimationStateType current = eAnimationStateType::Stay;
  bool reachesState = true;  // false: the animator never gets there
  bool canDrive = true;
};

class FakeLevelManager : public Engine::WeakReferenceable, public IBM_LevelManager {
 public:
  // Keep one alive at a time: a later one replaces the instance, and destroying either of them
  // resets it to null.
  FakeLevelManager() { IBM_LevelManager::SetInstance(this); }
  ~FakeLevelManager() override {
    // The token goes first, while the members still exist, so weak references already see the
    // manager as gone when the instance is cleared.
    KillLifeToken();
    IBM_LevelManager::SetInstance(nullptr);
  }
  // No list of objects is kept, so registering one does not make it findable: the searches below
  // answer from their scripts alone.
  void RegistryInteractionObject(IBM_InteractionObject& object) override {
    journal.push_back("RegistryInteractionObject " + object.TypeId());
  }
  void UnregistryInteractionObject(IBM_InteractionObject& object) override {
    journal.push_back("UnregistryInteractionObject " + object.TypeId());
  }
  // The model's face: the AI fakes carry no player tasks.
  TaskList GetAllCharactersTasks() override {
    journal.push_back("GetAllCharactersTasks");
    // An empty list rather than a failure, so this call needs no script.
    return {};
  }
  bool HasAvailableOrder() override {
    journal.push_back("HasAvailableOrder");
    return Scripted(hasAvailableOrder, "HasAvailableOrder");
  }
  // Not journaled: every tracking goal with an owner asks it each frame.
  bool IsVisitorOfAnEndedEvent(const IBM_Character& character) override {
    // Matches by uid; with the list empty, no character counts as such a visitor.
    return std::find(endedEventVisitors.begin(), endedEventVisitors.end(),
                     character.CharacterInstanceUid()) != endedEventVisitors.end();
  }
  bool HasAvailableObjectForUse(AITask& task, IBM_Character&) override {
    journal.push_back("HasAvailableObjectForUse " + task.TypeId());
    return Scripted(hasAvailableObject, "HasAvailableObjectForUse");
  }
  IBM_InteractionObject* FindObjectByInteraction(eInteractionType type,
                                                 const std::string& objectTypeId) override {
    journal.push_back("FindObjectByInteraction " + std::to_string(static_cast<int>(type)) + " " +
                      objectTypeId);
    return Scripted(objectByInteraction, "FindObjectByInteraction");
  }
  IBM_Interaction* TryFindBestInteraction(AITask& task,
                                          IBM_Character&,
                                          eInteractionSearchType) override {
    journal.push_back("TryFindBestInteraction " + task.TypeId());
    return Scripted(bestInteraction, "TryFindBestInteraction");
  }
  bool TrySatisfyOrder_Fake(uint32_t orderId, const std::string& product, uint32_t count) override {
    journal.push_back("TrySatisfyOrder_Fake " + std::to_string(orderId) + " " + product + " " +
                      std::to_string(count));
    return Scripted(satisfy, "TrySatisfyOrder_Fake");
  }
  std::shared_ptr<BM_Goal> CreateGoal_Default() override {
    journal.push_back("CreateGoal_Default");
    // Checked by hand because the answer is a function, not an optional, and calling an empty
    // std::function would throw. Being a function, it can build a fresh goal for each call.
    if (!defaultGoal)
      ADD_FAILURE() << "unexpected call: CreateGoal_Default";
    return defaultGoal ? defaultGoal() : nullptr;
  }
  // Only journaled: no goal is created and the customer's goal list stays as it was. Of the
  // external order, just its presence is noted.
  void CreateGoal_EatOrGoAway(IBM_Character& customer,
                              GameModels::BM_SubTask_Order* externalOrder,
                              bool isForced) override {
    journal.push_back("CreateGoal_EatOrGoAway " + customer.CharacterInstanceUid() +
                      (externalOrder != nullptr ? " external" : "") + (isForced ? " forced" : ""));
  }
  void CreateGoal_StayAngry(IBM_Character& customer) override {
    journal.push_back("CreateGoal_StayAngry " + customer.CharacterInstanceUid());
  }
  void CreateGoal_MakeProduct(GameModels::IBM_Order& order,
                              GameModels::IBM_OrderTask& orderTask) override {
    journal.push_back("CreateGoal_MakeProduct " + std::to_string(order.OrderGameCycleUniqueId()));
    // The journal names only the order, so the address of the task is kept to show which portion
    // was asked for. It is not owned and is valid only as long as the task lives.
    madePortions.push_back(&orderTask);
  }
  void CreateGoal_ServeProduct(IBM_InteractionObject& fromObj,
                               GameModels::IBM_Order& order,
                               std::shared_ptr<const IBM_Item> item,
                               uint32_t count) override {
    // Entry order is source type, order id, item and count; a null item is written as "none".
    journal.push_back("CreateGoal_ServeProduct " + fromObj.TypeId() + " " +
                      std::to_string(order.OrderGameCycleUniqueId()) + " " +
                      (item ? item->GetDebugInfo() : std::string("none")) + " " +
                      std::to_string(count));
  }
  void CreateGoal_DeliveryProduct(IBM_InteractionObject& fromObj,
                                  IBM_InteractionObject& toObj,
                                  std::shared_ptr<const IBM_Item> item,
                                  uint32_t count,
                                  eRole role) override {
    journal.push_back("CreateGoal_DeliveryProduct " + fromObj.TypeId() + " " + toObj.TypeId() +
                      " " + (item ? item->GetDebugInfo() : std::string("none")) + " " +
                      std::to_string(count) + " " + std::to_string(static_cast<int>(role)));
  }

  std::optional<bool> hasAvailableOrder;
  std::vector<std::string> endedEventVisitors;  // instance uids
  std::optional<bool> hasAvailableObject;
  std::optional<IBM_Interaction*> bestInteraction;
  std::optional<IBM_InteractionObject*> objectByInteraction;
  std::optional<bool> satisfy;
  std::function<std::shared_ptr<BM_Goal>()> defaultGoal;
  std::vector<GameModels::IBM_OrderTask*> madePortions;
  std::vector<std::string> journal;
};

}  // namespace SimTest

#include "simulation/ai/IBM_Behaviour.h"
#include "simulation/ai/IBM_Interaction.h"

namespace SimTest {

// A behaviour that completes or breaks when told, journaling into `journal`.
class FakeBehaviour : public IBM_Behaviour {
 public:
  // The label tells behaviours apart when several write to one journal, which must outlive them.
  FakeBehaviour(std::vector<std::string>& journalRef, std::string labelText)
      : journal(journalRef), label(std::move(labelText)) {}
  bool IsCompleted() const override { return completed; }
  bool IsBreaked() const override { return breaked; }
  std::string CurrentActionInfo() const override { return "Null"; }
  // Does not clear the flags: a completed behaviour still reports completed after a reset.
  void Reset() override { journal.push_back("Reset " + label); }
  void Update(float) override {
    journal.push_back("Update " + label);
    // A break sets both flags, so a broken behaviour also counts as completed and only IsBreaked
    // tells the two apart. Both requests take effect inside Update, after its entry is journaled,
    // and stay set afterwards.
    if (breakNext)
      completed = breaked = true;
    if (completeNext)
      completed = true;
  }

  std::vector<std::string>& journal;
  std::string label;
  bool completed = false;
  bool breaked = false;
  bool completeNext = false;
  bool breakNext = false;
};

// Hands out a FakeBehaviour for each use, writing to the same journal, so the use and the updates
// that follow can be checked as one sequence.
class FakeInteraction : public IBM_Interaction {
 public:
  FakeInteraction(std::vector<std::string>& journalRef, std::string name)
      : journal(journalRef), usePointName(std::move(name)) {}
  IBM_InteractionObject* Object() const override { return object; }
  BM_InteractionState State() const override { return state; }
  bool Enabled() const override { return true; }
  const std::string& UsePointName() const override { return usePointName; }
  bool IsAvailableForUse(const std::string&, IBM_Character&) override { return available; }
  // Does not check `available` or change `state`; it succeeds whenever called. With point "left"
  // and task type "Eat" the entries run "Use left Eat", then "Update left".
  std::unique_ptr<IBM_Behaviour> Use(IBM_Character&, AITask& task, bool forced) override {
    journal.push_back("Use " + usePointName + " " + task.TypeId() + (forced ? " forced" : ""));
    auto behaviour = std::make_unique<FakeBehaviour>(journal, usePointName);
    // Taken before ownership passes to the caller, so a test can steer the running behaviour, for
    // instance by setting completeNext. It dangles once the caller drops the behaviour, and the
    // next Use overwrites it.
    lastBehaviour = behaviour.get();
    return behaviour;
  }
  const Engine::RefList<BM_ObjectProps>& AvailableProps() const override { return props; }

  std::vector<std::string>& journal;
  std::string usePointName;
  // Null until a test links the interaction to its object.
  IBM_InteractionObject* object = nullptr;
  BM_InteractionState state{eInteractionState::AvailableForUse, 0.0f};
  bool available = true;
  FakeBehaviour* lastBehaviour = nullptr;
  Engine::RefList<BM_ObjectProps> props;
};

}  // namespace SimTest
