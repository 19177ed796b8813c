#pragma once
// StateMachineBehaviour: a small behaviour an animator controller attaches
// to a state. The Animator calls it (see Animator.h for when) with the
// animator and the layer index.
//
// StateBehaviourRegistry: the closed list of behaviour classes a controller
// asset may name. A class registers once under its type name with a factory
// that reads its settings (a JSON object; an absent setting keeps its
// default; a setting of the wrong type throws, and the controller's load
// error names it). Unknown type names fail the load. Behaviours keep no
// state between calls: one instance per state of the loaded controller.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, int layerIndex) {
    (void)animator;
    (void)layerIndex;
  }
  virtual void OnStateUpdate(Animator& animator, int layerIndex) {
    (void)animator;
    (void)layerIndex;
  }
  virtual void OnStateExit(Animator& animator, int layerIndex) {
    (void)animator;
    (void)layerIndex;
  }
};

class StateBehaviourRegistry {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json&)>;

  // A later registration under the same name replaces the earlier one.
  static void Register(std::string typeName, Factory factory);
  static bool IsRegistered(std::string_view typeName);
  // Null for an unknown name.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view typeName,
                                                       const nlohmann::json& settings);
};

}  // namespace Engine
