#pragma once
// AnimatorController: the data of a state machine, read from a JSON asset
// (Resources::LoadText on the path an AssetRef names) and shared read-only
// by every Animator that plays it.
//
//   {"parameters": [{"name": "Speed", "type": "Float", "default": 0.0},
//                   {"name": "StateType", "type": "Int"},
//                   {"name": "CanDrive", "type": "Bool"},
//                   {"name": "Go", "type": "Trigger"}],
//    "layers": [{"name": "Base", "weight": 1.0, "defaultState": "Idle",
//      "states": [{"name": "Idle", "length": 1.0, "loop": true,
//                  "events": [{"time": 0.5, "function": "OnStep", "parameter": "left"}],
//                  "behaviours": [{"type": "BM_MovementTrigger", "settings": {}}]}],
//      "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.2,
//                       "exitTime": 0.9,      // optional, normalised
//                       "conditions": [{"parameter": "Speed", "mode": "Greater",
//                                       "threshold": 0.1}]}],
//      "anyStateTransitions": [{"to": "Sit", "duration": 0.25, "conditions": [...]}]}]}
//
// Condition modes: "Greater", "Less", "Equals", "NotEqual" (number
// parameters), "If", "IfNot" (flags and triggers). A layer's first state is
// its default when "defaultState" is absent. Behaviours are built through
// the closed StateBehaviourRegistry by type name, with their settings.
//
// FromJson throws AnimatorControllerError naming the asset and the entry at
// fault: a state, parameter or behaviour type that does not exist, a
// duplicate name, a wrong type.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEvent.h"

namespace Engine {

class StateMachineBehaviour;

class AnimatorControllerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = -1;
  float duration = 0.0f;  // seconds
  bool hasExitTime = false;
  float exitTime = 0.0f;  // normalised time of the source
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
  std::vector<int> transitions;  // indices into the layer's list, in order
};

struct AnimatorLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int> anyState;  // indices into transitions

  int FindState(std::string_view name) const;
};

class AnimatorController {
 public:
  AnimatorController();
  ~AnimatorController();
  AnimatorController(AnimatorController&&) noexcept;
  AnimatorController& operator=(AnimatorController&&) noexcept;

  // `assetName` names the asset in errors.
  static std::shared_ptr<const AnimatorController> FromJson(std::string_view text,
                                                            std::string_view assetName);

  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& Layers() const { return layers_; }
  int FindParameter(std::string_view name) const;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

}  // namespace Engine
