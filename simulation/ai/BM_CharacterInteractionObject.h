#pragma once
// BM_CharacterInteractionObject: the simulated person. It holds roles, a
// priority-ordered list of goals, the goal being pursued, the behaviour
// carrying out that goal's active AI task, and a free-will switch.
//
// Each frame, while a level manager lives: the behaviour, then the goals:
// invalid or completed goals are dropped; the current goal updates (a
// default goal gives way to any other available one); with no goal, the
// first available goal is taken (Outside goals only without free will),
// else with free will a fresh default goal that never enters the list; then,
// when no behaviour runs and the active task is available, its interaction
// is used.
//
// - AddGoal inserts after every goal of equal or higher priority and
//   preempts the current goal only when strictly higher and available.
// - A behaviour that breaks off gives the character a stay-angry goal,
//   whatever its role (staff included), and puts its animation back to the
//   default state.
// - Using an interaction hands the visual controller the props it offers
//   and its object's height type (before a forced use, after a plain one);
//   the end or the reset of the behaviour releases them.
// - Breaking a behaviour (Reset) releases its interaction and queue place.
// - Equipment follows the inventory: an item new to it goes to the first
//   slot that takes it, the last one leaving empties its slot; a slot on
//   the carry layer switches the carrying animation.
// - At despawn it leaves its current area (ClearCharacter).
// - Motion: at construction the visual controller beside the character is
//   initialised with it, and its CanMove switches the navigation agent on
//   (true) and off (false); after each spawn the controller's states are
//   reset (a new visual variant) and the agent takes the variant's walk and
//   run speeds; each frame, after the goals, the agent's speed (the length
//   of its velocity while enabled, else 0) goes to the controller.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakEvent.h"
#include "engine/platform/RecycledBlocks.h"
#include "engine/scene/Ref.h"
#include "simulation/ai/BM_EquipmentSlot.h"
#include "simulation/ai/BM_Goal.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "simulation/ai/IBM_Character.h"

class IBM_ObjectProps;

class BM_CharacterInteractionObject final : public BM_InteractionObject, public IBM_Character {
 public:
  BM_CharacterInteractionObject();
  ~BM_CharacterInteractionObject() override;

  void Init(std::string characterInstanceUid) {
    CharacterInstanceUid_ = std::move(characterInstanceUid);
  }
  void UpdateUserGroupTypeId(std::string userGroupTypeId) {
    UserGroupTypeId_ = std::move(userGroupTypeId);
  }

  // ---- IBM_Character ----
  void EnableEquipmentGroups(bool enable, const std::vector<std::string>& groups) override;
  void AddSimpleItem(const std::string& typeId, const std::string& dataId) override;
  void EmitAreaChangeEvent(IBM_LevelArea* activeArea) override;
  CoreGame::WeakEvent<IBM_LevelArea*>& ChangeActiveAreaEvent() { return changeActiveAreaEvent; }
  const Engine::RefList<BM_EquipmentSlot>& Equipment() const { return equipment; }
  const std::string& UserGroupTypeId() const override { return UserGroupTypeId_; }
  const std::string& CharacterInstanceUid() const override { return CharacterInstanceUid_; }
  bool FreeWillEnabled() const override { return freeWillEnabled; }
  void EnableFreeWill(bool enable) override;
  bool CanAddGoal(BM_Goal& goal) override;
  void AddGoal(std::shared_ptr<BM_Goal> goal) override;
  void ForceAddGoal(std::shared_ptr<BM_Goal> goal, bool useObject, bool warpToUsePoint) override;

  void RemoveGoals(const std::function<bool(const BM_Goal&)>& match);
  void ResetGoals();
  void UpdateGoals();

  // A pooled character keeps its list from visit to visit; a visit that
  // holds more goals than any before takes recycled blocks, as the goals'
  // own task lists do.
  using GoalList =
      std::vector<std::shared_ptr<BM_Goal>, Engine::RecycledAllocator<std::shared_ptr<BM_Goal>>>;

  const GoalList& Goals() const { return goals; }
  BM_Goal* CurrentGoal() const { return currentGoal.get(); }
  IBM_InteractionObject* LastUseTarget() const override { return lastUseTarget.Target(); }
  const std::string& LastUsePointName() const override { return lastUsePointName; }
  bool PriorityPosition() const override { return priorityPosition; }
  void SetPriorityPosition(bool value) override { priorityPosition = value; }
  // The navigation agent beside the character on its scene object, or none.
  IBM_NavigationAgent* NavAgent() const override;
  // The visual controller beside the character, or none.
  IV_CharacterVisualController* VisualController() const override;

  // Set in the scene; a template writes each role as a record {"role": "Cook"}.
  std::vector<eRole> roles;
  Engine::RefList<BM_EquipmentSlot> equipment;

  void Describe(Engine::FieldVisitor& v) override;

 protected:
  void OnConstructed() override;
  void ResetAfterSpawn() override;
  void OnUpdate() override;
  void ClearBeforeDespawn() override;
  void OnCurrentBehaviourComplete() override;

 private:
  class RolesField final : public Engine::RecordListField {
   public:
    explicit RolesField(std::vector<eRole>& list) : list_(list) {}
    size_t Size() const override { return list_.size(); }
    void Resize(size_t size) override { list_.resize(size, eRole::None); }
    void DescribeAt(size_t index, Engine::FieldVisitor& visitor) override;

   private:
    std::vector<eRole>& list_;
  };
  RolesField rolesField{roles};

  void Insert(const std::shared_ptr<BM_Goal>& goal);
  bool ChoosableSource(const BM_Goal& goal) const;
  bool ActiveTaskAvailable(BM_Goal& goal);
  void ClearInvalidGoals();
  bool TrySetAvailableGoal();
  void TryFindAndSetNotDefaultGoal();
  void ResetCurrentBehaviour();
  void UseInteraction(IBM_Interaction& interaction, bool forced);
  // Tells the visual controller which props `interaction` offers and how
  // high its object is.
  void SetUsedObject(IBM_Interaction& interaction);
  void ResetUsedObject();
  void SetCarryAnimationType(eCarryAnimationType type);
  void UpdateMovement();

  std::string UserGroupTypeId_;
  std::string CharacterInstanceUid_;
  CoreGame::WeakRef<IBM_InteractionObject> lastUseTarget;
  std::string lastUsePointName;
  bool priorityPosition = false;
  bool freeWillEnabled = true;
  GoalList goals;
  std::shared_ptr<BM_Goal> currentGoal;
  CoreGame::WeakEvent<IBM_LevelArea*> changeActiveAreaEvent;
  // The offered props of the last use, kept to spare an allocation per use.
  std::vector<IBM_ObjectProps*> usedProps;
  BM_CharacterEquipment equipmentHooks{
      equipment, [this](eCarryAnimationType type) { SetCarryAnimationType(type); }};
};
