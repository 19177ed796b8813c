#pragma once
// V_CharacterVisualController: drives one character's animator. It writes
// the animator's parameters (recording all but "Speed", and writing them
// again whenever it is enabled, so a re-activated character keeps its
// state), picks the visual variant at every spawn (the character takes the
// variant's items, VisualItems), takes props into the
// hand on time (UpdateProps, each frame, on game time) and publishes in
// CanMove whether the animation lets the character walk.
//
// Registered under its animator's instance id with the level's registry
// (VisualControllerRegistry) from Init to despawn; the animation state
// triggers find it there.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/components/GameBehaviour.h"
#include "core/properties/EventedProperty.h"
#include "engine/animation/Animator.h"
#include "engine/platform/RecycledBlocks.h"
#include "engine/scene/Ref.h"
#include "simulation/motion/BM_AITypes.h"
#include "simulation/motion/BM_AnimationConstants.h"
#include "simulation/motion/BM_ObjectProps.h"

class IBM_Character;
class V_CharacterVisualController;

// The level's visual controllers by animator instance id.
class VisualControllerRegistry {
 public:
  static void Register(int64_t instanceId, V_CharacterVisualController* controller);
  static void Unregister(int64_t instanceId, const V_CharacterVisualController* controller);
  // Null when none (or a destroyed one) is registered.
  static V_CharacterVisualController* Find(int64_t instanceId);

 private:
  // Its nodes take recycled blocks: a customer registers at every arrival.
  using Map = std::map<int64_t,
                       Engine::Ref<V_CharacterVisualController>,
                       std::less<>,
                       Engine::RecycledAllocator<
                           std::pair<const int64_t, Engine::Ref<V_CharacterVisualController>>>>;
  static Map& Entries();
};

class IV_CharacterVisualController {
 public:
  virtual ~IV_CharacterVisualController() = default;
  virtual int64_t InstanceId() const = 0;
  virtual Engine::SceneObject* UsePropsBone() const = 0;
  virtual IBM_Character* Character() const = 0;
  virtual CoreGame::IEventedProperty<V_CharacterVisualController, bool>& CanMove() = 0;
  virtual void SetMovementState(bool canMove) = 0;
  virtual bool CanDrive() = 0;
  virtual void SetDefaultState() = 0;
  virtual bool IsCurrentState(eAnimationStateType state) = 0;
  virtual void ChangeState(eAnimationStateType state, eAnimationSubStateType sub) = 0;
  virtual void ChangeSubState(eAnimationSubStateType sub) = 0;
  virtual void ForcePlayAnimation(const std::string& stateName,
                                  eAnimationStateType state,
                                  eAnimationSubStateType sub) = 0;
  virtual void UseObjProps(const std::string& propsTypeId,
                           const glm::vec3& positionOffset,
                           const glm::quat& rotationOffset,
                           float startUseTimeOffset,
                           float duration) = 0;
  virtual void StopUseObjProps(const std::string& propsTypeId) = 0;
  virtual void UseInventoryProps(const std::string& propsTypeId,
                                 const glm::vec3& positionOffset,
                                 const glm::quat& rotationOffset,
                                 float startUseTimeOffset,
                                 float duration) = 0;
  virtual void StopUseInventoryProps(const std::string& propsTypeId) = 0;
};

class V_CharacterVisualController : public CoreGame::GameBehaviour,
                                    public IV_CharacterVisualController {
 public:
  struct ItemData {
    std::string TypeId;
    std::string DataId;
  };
  struct VisualData {
    int AnimationsVariant = 0;
    float WalkSpeed = 1.1f;
    float RunSpeed = 3.0f;
    std::vector<ItemData> Items;
  };
  enum class ParamType { Int = 0, Float = 1, Bool = 2 };
  struct ParamValueData {
    ParamType Type = ParamType::Int;
    float Float = 0.0f;
    int Int = 0;
    bool Bool = false;
  };
  // Looked up by view: a parameter set again finds its entry without a key.
  using ParamValues = std::map<std::string, ParamValueData, std::less<>>;
  struct UsePropsPostponedActionInfo {
    std::string PropsTypeId;
    glm::vec3 PositionOffset{0.0f};
    glm::quat RotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    double Time = 0.0;
    bool FromInventory = false;
  };

  V_CharacterVisualController();
  ~V_CharacterVisualController() override;

  // Editor fields.
  Engine::Ref<Engine::Animator> animator;
  std::vector<VisualData> visualVariantsData;
  Engine::Ref<Engine::SceneObject> usePropsBone;
  Engine::Ref<BM_ObjectPropsGroup> inventoryProps;
  void Describe(Engine::FieldVisitor& v) override;

  // IV_CharacterVisualController
  int64_t InstanceId() const override { return instanceId; }
  Engine::SceneObject* UsePropsBone() const override { return usePropsBone.Get(); }
  IBM_Character* Character() const override { return character; }
  CoreGame::IEventedProperty<V_CharacterVisualController, bool>& CanMove() override {
    return canMove;
  }
  void SetMovementState(bool b) override { canMove.SetValue(b); }
  bool CanDrive() override;
  void SetDefaultState() override;
  bool IsCurrentState(eAnimationStateType state) override;
  void ChangeState(eAnimationStateType state, eAnimationSubStateType sub) override;
  void ChangeSubState(eAnimationSubStateType sub) override;
  void ForcePlayAnimation(const std::string& stateName,
                          eAnimationStateType state,
                          eAnimationSubStateType sub) override;
  void UseObjProps(const std::string& id,
                   const glm::vec3& pos,
                   const glm::quat& rot,
                   float startUseTimeOffset,
                   float duration) override;
  void StopUseObjProps(const std::string& id) override;
  void UseInventoryProps(const std::string& id,
                         const glm::vec3& pos,
                         const glm::quat& rot,
                         float startUseTimeOffset,
                         float duration) override;
  void StopUseInventoryProps(const std::string& id) override;

  // `owner` is the character (an IBM_Character, known where Init is
  // called): the animation's state triggers show and hide its equipment
  // groups through EnableEquipmentGroups.
  template <class Character>
  void Init(Character* owner) {
    equipmentGroups = [owner](bool enable, const std::vector<std::string>& groups) {
      owner->EnableEquipmentGroups(enable, groups);
    };
    Attach(owner);
  }
  void EnableEquipmentGroups(bool enable, const std::vector<std::string>& groups) {
    if (equipmentGroups)
      equipmentGroups(enable, groups);
  }
  void SetSpeed(float speed);
  void ResetStates();
  void SetUsedObject(const std::vector<IBM_ObjectProps*>& props, eInteractionHeightType heightType);
  void ResetUsedObject();
  void SetCarryAnimationType(int carryType);
  float WalkSpeed() const { return walkSpeed; }
  float RunSpeed() const { return runSpeed; }
  int VisualVariantValue() const { return visualVariantValue; }
  // The items of the variant picked last (none without variants).
  const std::vector<ItemData>& VisualItems() const;
  // One frame of the timed prop actions (OnUpdate calls it).
  void UpdateProps();
  const ParamValues& ControllerParams() const { return controllerParams; }
  size_t PendingStarts() const { return startUseActions.size(); }
  size_t PendingStops() const { return stopUseActions.size(); }

 protected:
  void OnEnable() override;
  void OnUpdate() override { UpdateProps(); }
  void ClearBeforeDespawn() override;

 private:
  void SetControllerParam_Int(std::string_view name, int value);
  void SetControllerParam_Float(std::string_view name, float value);
  void SetControllerParam_Bool(std::string_view name, bool value);
  void Attach(IBM_Character* owner);
  void RandomizeVisual();
  void ResetCurrentObjProps();
  IBM_ObjectProps* FindObjProps(const std::string& id) const;
  void Schedule(const std::string& id,
                const glm::vec3& pos,
                const glm::quat& rot,
                float startUseTimeOffset,
                float duration,
                bool fromInventory);
  void StartInventory(const std::string& id, const glm::vec3& pos, const glm::quat& rot);
  ParamValueData& ParamEntry(std::string_view name);
  static double Now();

  IBM_Character* character = nullptr;
  std::function<void(bool, const std::vector<std::string>&)> equipmentGroups;
  int64_t instanceId = 0;
  int visualVariantValue = 0;
  float walkSpeed = 1.0f;
  float runSpeed = 3.0f;
  ParamValues controllerParams;
  CoreGame::EventedProperty<V_CharacterVisualController, bool> canMove{true, this};
  // Props of the object in use, with the life of those that are scene
  // components: one destroyed meanwhile is skipped.
  std::vector<std::pair<IBM_ObjectProps*, std::shared_ptr<const Engine::LifeState>>>
      availableObjProps;
  std::vector<UsePropsPostponedActionInfo> startUseActions;
  std::vector<UsePropsPostponedActionInfo> stopUseActions;
  bool registered = false;
};
