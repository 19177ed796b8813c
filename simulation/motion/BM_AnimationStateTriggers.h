#pragma once
// The nine animation state behaviours of the characters' controllers,
// registered with the engine's behaviour registry by type name
// (RegisterAnimationStateTriggers). Those that talk to the character find
// its visual controller in VisualControllerRegistry by the animator's
// instance id and do nothing when none is registered.
//
// With the animator's timing (Animator.h: enter when fully active, updates
// through the blend out, exit at its end) BM_MovementTrigger allows
// movement only while its state is fully active and BM_DrivingTrigger
// reports "CanDrive" only then. BM_SignalTrigger writes the animator
// directly: the visual controller's record keeps the earlier sub-state.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

class BM_CanMoveTrigger : public Engine::StateMachineBehaviour {
 public:
  bool enableMovement = true;
  bool applyOnEnter = true;
  void OnStateEnter(Engine::Animator& a, int layer) override;
  void OnStateExit(Engine::Animator& a, int layer) override;
};

class BM_DrivingTrigger : public Engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Engine::Animator& a, int layer) override;
  void OnStateUpdate(Engine::Animator& a, int layer) override;
  void OnStateExit(Engine::Animator& a, int layer) override;
};

class BM_EquipmentGroupViewTrigger : public Engine::StateMachineBehaviour {
 public:
  std::vector<std::string> equipmentGroups;
  bool enable = false;
  bool isAutoCancel = false;
  bool applyOnEnter = true;
  void OnStateEnter(Engine::Animator& a, int layer) override;
  void OnStateExit(Engine::Animator& a, int layer) override;
};

class BM_HighSitTrigger : public Engine::StateMachineBehaviour {
 public:
  std::string highSitLayerState = "HighSit_Entry";
  std::string myNameLayerState = "Sit_Idle";
};

// Fades a sit layer in over its entry transition (both classes share it).
class BM_SitLayerTrigger : public Engine::StateMachineBehaviour {
 public:
  BM_SitLayerTrigger(int layerIndex, std::string entryState)
      : layerIndex_(layerIndex), transitionName_(std::move(entryState) + " -> Sit_Idle") {}
  void OnStateEnter(Engine::Animator& a, int layer) override;
  void OnStateUpdate(Engine::Animator& a, int layer) override;
  void OnStateExit(Engine::Animator& a, int layer) override;

 protected:
  bool enableLayer = false;

 private:
  int layerIndex_;
  std::string transitionName_;
  // Read every frame of the transition; its name keeps its storage.
  Engine::AnimatorTransitionInfo transition_;
};

class BM_HighSitTrigger_2 : public BM_SitLayerTrigger {
 public:
  BM_HighSitTrigger_2() : BM_SitLayerTrigger(2, "HighSit_Entry") {}
  bool& enableHighSitLayer = enableLayer;
};

class BM_HighSitTrigger_3 : public BM_SitLayerTrigger {
 public:
  BM_HighSitTrigger_3() : BM_SitLayerTrigger(3, "Sit_Entry") {}
  bool& enableLowSitLayer = enableLayer;
};

class BM_MovementTrigger : public Engine::StateMachineBehaviour {
 public:
  void OnStateEnter(Engine::Animator& a, int layer) override;
  void OnStateUpdate(Engine::Animator& a, int layer) override;
  void OnStateExit(Engine::Animator& a, int layer) override;
};

class BM_SignalTrigger : public Engine::StateMachineBehaviour {
 public:
  int signalState = 0;
  int signalSubState = 0;
  void OnStateEnter(Engine::Animator& a, int layer) override;
};

class BM_UsePropsTrigger : public Engine::StateMachineBehaviour {
 public:
  bool fromInventory = false;
  std::string propsTypeId;
  glm::vec3 position{0.0f};
  glm::vec3 eulerRotation{0.0f};
  float startUseTimeOffset = -1.0f;
  float duration = -1.0f;
  bool isAutoCancel = true;
  void OnStateEnter(Engine::Animator& a, int layer) override;
  void OnStateExit(Engine::Animator& a, int layer) override;
};

// Registers the nine behaviours under their class names; idempotent.
void RegisterAnimationStateTriggers();
