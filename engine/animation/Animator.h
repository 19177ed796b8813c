#pragma once
// Animator: plays an AnimatorController on its object, headless (no poses:
// states, times, parameters, layer weights, clip events and behaviours).
//
// The controller is the asset `controller` names (a JSON text read with
// Resources::LoadText on first need; see AnimatorController.h), or one set
// in code (SetController). A load error is reported (ErrorReporter) and the
// animator stays without a controller, doing nothing.
//
// Each animator step (Runtime.h, step 11) advances every enabled animator by
// the scaled delta, layer by layer, in layer order:
//   - outside a transition: the current state's time moves on; clip events
//     whose time was passed fire (AnimationEvent::Fire on the object; a
//     looping state fires them again each loop); then the transitions are
//     tried, any-state ones first, then the current state's, in asset order;
//     the first whose conditions all hold (and whose exit time was reached)
//     begins; the triggers it tested are reset. An any-state transition to
//     the current state is skipped.
//   - in a transition: its time moves on; at its duration it ends.
// When behaviours run, relative to a transition (fixed):
//   - a state's behaviours are entered when it becomes the layer's current
//     state: at once for Play and for a transition of duration 0, else at
//     the END of the transition into it (the target gets no call while the
//     transition runs);
//   - they are updated once per step while the state is current, including
//     the steps of a transition out of it (IsInTransition is then true), and
//     after the enter of the step it became current in;
//   - they are left when it stops being current: at the end of the
//     transition out of it (the layer no longer reports the transition; the
//     target is entered right after), or by Play.
// So a behaviour sees "fully active" exactly between its enter and the first
// update of a transition out, never during a blend into its state.
//
// Parameters: writes and reads by name; a name the controller lacks is
// ignored (reads answer the type's zero) with one error report per name,
// never thrown. SetLayerWeight keeps weights in [0, 1]. Play(state, layer)
// switches at once (the running transition is dropped). The keep-state flag
// (keepAnimatorStateOnDisable) keeps states, times, parameters and weights
// when the component is disabled or its object deactivated; without it the
// animator starts again from the defaults when enabled again.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetRef.h"
#include "engine/scene/Component.h"

namespace Engine {

struct AnimatorStateInfo {
  std::string_view name;
  float normalizedTime = 0.0f;  // whole loops plus the fraction
  float length = 0.0f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

struct AnimatorTransitionInfo {
  std::string name;             // "{source} -> {target}"
  float normalizedTime = 0.0f;  // progress 0..1
  float duration = 0.0f;        // seconds
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  AssetRef controller;
  bool keepAnimatorStateOnDisable = false;

  void SetController(std::shared_ptr<const AnimatorController> c);
  const AnimatorController* Controller();
  bool HasController() { return Controller() != nullptr; }

  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name);
  int GetInteger(std::string_view name);
  bool GetBool(std::string_view name);
  bool HasParameter(std::string_view name);

  int LayerCount();
  float GetLayerWeight(int layer);
  void SetLayerWeight(int layer, float weight);

  // False (nothing changes) for an unknown state or layer.
  bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  bool IsInTransition(int layer);
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer);
  // The same into `info`, whose name keeps its storage (a caller asking
  // every frame allocates nothing).
  void GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& info);

  // One animator step (the runtime's animator step calls it).
  void Advance(float deltaSeconds);

  // Editor fields: controller, keepAnimatorStateOnDisable.
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerRun {
    int state = 0;
    float time = 0.0f;  // seconds in the current state
    int transition = -1;
    float transitionTime = 0.0f;
    float targetTime = 0.0f;
    float weight = 1.0f;
    bool entered = false;
  };
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  void EnsureStarted();
  void Restart();
  int Param(std::string_view name, bool report);
  bool ConditionsHold(const AnimatorTransition& t);
  void Enter(int layer);
  void Exit(int layer);
  void UpdateBehaviours(int layer);
  void FireEvents(const AnimatorState& s, float from, float to);
  const AnimatorLayer& LayerData(int layer) const {
    return controller_->Layers()[static_cast<size_t>(layer)];
  }

  std::shared_ptr<const AnimatorController> controller_;
  bool loadTried_ = false;
  bool started_ = false;
  std::vector<Value> values_;
  std::vector<LayerRun> layers_;
  std::unordered_set<std::string> reported_;
};

class Animation;

// The enabled animators and legacy clip players (Animation.h) of one
// runtime, stepped in that order, and a cache of controllers by path.
class AnimatorSystem {
 public:
  static AnimatorSystem* Current();
  void Register(Animator& a);
  void Unregister(Animator& a);
  void Register(Animation& a);
  void Unregister(Animation& a);
  void Step(float deltaSeconds);
  size_t Count() const { return animators_.size(); }
  // Loads (once per path) through the current resources; null on error,
  // which is reported.
  std::shared_ptr<const AnimatorController> Load(const std::string& path);

 private:
  std::vector<Animator*> animators_;
  std::vector<std::pair<Animator*, std::shared_ptr<const LifeState>>> snapshot_;
  std::vector<Animation*> clipPlayers_;
  std::vector<std::pair<Animation*, std::shared_ptr<const LifeState>>> clipSnapshot_;
  std::vector<std::pair<std::string, std::shared_ptr<const AnimatorController>>> cache_;
};

}  // namespace Engine
