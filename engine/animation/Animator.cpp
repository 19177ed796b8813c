/*
 * Runs layered state machines over a shared, read-only controller, and steps them together with
 * the clip players. A step takes each layer through entering its state, moving its time, firing
 * events, choosing or finishing a transition and updating behaviours. Parameter values and layer
 * progress belong to the single animator; they are set up from the controller's defaults on first
 * need. Events and behaviours may call back into the animator, so code that continues after them
 * checks again that the object, the controller and the run are still the same.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/Animation.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/assets/Resources.h"
#include "engine/platform/ErrorReporter.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/LifeToken.h"

namespace Engine {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(FieldVisitor& visitor) {
  Component::Describe(visitor);
  visitor.Field("controller", controller);
  visitor.Field("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

// Marking the load as tried keeps the asset named by the controller field from replacing c later.
// Clearing started_ makes the next use begin from the new controller's defaults.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  loadTried_ = true;
  started_ = false;
}

const AnimatorController* Animator::Controller() {
  EnsureStarted();
  return controller_.get();
}

// The load is attempted once, and the flag is set before the attempt, so a failure is not repeated
// by later calls. Without a controller the animator stays unstarted.
void Animator::EnsureStarted() {
  if (!loadTried_) {
    loadTried_ = true;
    if (controller.IsSet()) {
      if (AnimatorSystem* system = AnimatorSystem::Current())
        controller_ = system->Load(controller.Path());
    }
  }
  if (started_ || controller_ == nullptr)
    return;
  Restart();
}

// values_ follows the order of the controller's parameters, so an index from FindParameter or a
// condition fits both lists. No behaviour is called here; Advance enters the default states.
void Animator::Restart() {
  started_ = true;
  values_.clear();
  for (const auto& p : controller_->Parameters())
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.clear();
  for (const auto& l : controller_->Layers()) {
    LayerRun r;
    r.state = l.defaultState;
    r.weight = std::clamp(l.weight, 0.0f, 1.0f);
    layers_.push_back(r);
  }
}

void Animator::OnEnable() {
  if (AnimatorSystem* system = AnimatorSystem::Current())
    system->Register(*this);
}

// No OnStateExit is sent. An Advance in progress that finds started_ cleared stops at its next
// stillOurs check.
void Animator::OnDisable() {
  if (AnimatorSystem* system = AnimatorSystem::Current())
    system->Unregister(*this);
  if (!keepAnimatorStateOnDisable)
    started_ = false;  // from the defaults when enabled again
}

// Returns an index into values_, or -1 for an unknown name or when there is no controller. The
// latter is not reported; an unknown name is reported once, as only its first insertion into
// reported_ succeeds.
int Animator::Param(std::string_view name, bool report) {
  EnsureStarted();
  if (controller_ == nullptr)
    return -1;
  const int i = controller_->FindParameter(name);
  if (i < 0 && report && reported_.insert(std::string(name)).second) {
    ErrorReporter::Report(
        "Animator", std::make_exception_ptr(std::runtime_error("Parameter '" + std::string(name) +
                                                               "' does not exist.")));
  }
  return i;
}

// The setters write their own member of Value without looking at the declared type. ConditionsHold
// compares an Int parameter through i and other types through f, so SetFloat on an Int parameter
// does not change its comparisons.
void Animator::SetFloat(std::string_view name, float value) {
  const int i = Param(name, true);
  if (i >= 0)
    values_[static_cast<size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  const int i = Param(name, true);
  if (i >= 0)
    values_[static_cast<size_t>(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  const int i = Param(name, true);
  if (i >= 0)
    values_[static_cast<size_t>(i)].b = value;
}
// A trigger is a bool that stays set until ResetTrigger or SetBool clears it, a restart resets it,
// or Advance chooses a transition that has it as a condition.
void Animator::SetTrigger(std::string_view name) {
  SetBool(name, true);
}
void Animator::ResetTrigger(std::string_view name) {
  SetBool(name, false);
}
float Animator::GetFloat(std::string_view name) {
  const int i = Param(name, true);
  return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) {
  const int i = Param(name, true);
  return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) {
  const int i = Param(name, true);
  return i >= 0 ? values_[static_cast<size_t>(i)].b : false;
}
bool Animator::HasParameter(std::string_view name) {
  return Param(name, false) >= 0;
}

int Animator::LayerCount() {
  EnsureStarted();
  return static_cast<int>(layers_.size());
}

float Animator::GetLayerWeight(int layer) {
  EnsureStarted();
  return layer >= 0 && layer < static_cast<int>(layers_.size())
             ? layers_[static_cast<size_t>(layer)].weight
             : 0.0f;
}

// NaN is refused because std::clamp would let it through; the old weight then stays.
void Animator::SetLayerWeight(int layer, float weight) {
  EnsureStarted();
  if (layer >= 0 && layer < static_cast<int>(layers_.size()) && !std::isnan(weight))
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Switches at once, without a blend, and drops a running transition whose target was never
// entered. Naming the current state restarts it, with exit and enter calls. A refused call changes
// nothing in the layer.
bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  EnsureStarted();
  if (controller_ == nullptr || layer < 0 || layer >= static_cast<int>(layers_.size()))
    return false;
  const int s = LayerData(layer).FindState(stateName);
  if (s < 0)
    return false;
  // A layer still waiting for its first Advance has had no OnStateEnter, so it gets no exit
  // either.
  if (layers_[static_cast<size_t>(layer)].entered)
    Exit(layer);
  LayerRun& r = layers_[static_cast<size_t>(layer)];
  r.state = s;
  r.transition = -1;
  // The argument is a fraction of the state's length: 0.25 of a length of 2 starts at 0.5.
  // Negative values start at 0, and values above 1 are kept.
  r.time = std::max(0.0f, normalizedTime) * LayerData(layer).states[static_cast<size_t>(s)].length;
  Enter(layer);
  return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
  EnsureStarted();
  AnimatorStateInfo info;
  if (controller_ == nullptr || layer < 0 || layer >= static_cast<int>(layers_.size()))
    return info;
  const AnimatorState& s =
      LayerData(layer).states[static_cast<size_t>(layers_[static_cast<size_t>(layer)].state)];
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  // The time is not wrapped: 3 in a state of length 2 gives 1.5, looping or not. During a
  // transition this still describes the source state.
  info.normalizedTime = layers_[static_cast<size_t>(layer)].time / s.length;
  return info;
}

bool Animator::IsInTransition(int layer) {
  EnsureStarted();
  return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
         layers_[static_cast<size_t>(layer)].transition >= 0;
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) {
  AnimatorTransitionInfo info;
  GetAnimatorTransitionInfo(layer, info);
  return info;
}

// Clearing and appending lets a caller who passes the same object again reuse the string's
// storage. Outside a transition the name is empty and both numbers are 0.
void Animator::GetAnimatorTransitionInfo(int layer, AnimatorTransitionInfo& info) {
  info.name.clear();
  info.duration = 0.0f;
  info.normalizedTime = 0.0f;
  if (!IsInTransition(layer))
    return;
  const LayerRun& r = layers_[static_cast<size_t>(layer)];
  const AnimatorLayer& l = LayerData(layer);
  const AnimatorTransition& t = l.transitions[static_cast<size_t>(r.transition)];
  info.name.append(l.states[static_cast<size_t>(r.state)].name)
      .append(" -> ")
      .append(l.states[static_cast<size_t>(t.to)].name);
  info.duration = t.duration;
  info.normalizedTime = t.duration > 0.0f ? std::min(1.0f, r.transitionTime / t.duration) : 1.0f;
}

// All conditions must hold. An empty list holds too, so a transition with just an exit time is
// taken once that time is reached.
bool Animator::ConditionsHold(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<size_t>(c.parameter)];
    const auto type = controller_->Parameters()[static_cast<size_t>(c.parameter)].type;
    const float n = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::Greater:
        ok = n > c.threshold;
        break;
      case ConditionMode::Less:
        ok = n < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = n == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = n != c.threshold;
        break;
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
    }
    if (!ok)
      return false;
  }
  return true;
}

// entered is set before the callbacks, so a behaviour that calls Play from OnStateEnter gets the
// matching exit. keep holds the behaviour list alive if a callback replaces the controller, and
// the copied index keeps the loop on the state it began with.
void Animator::Enter(int layer) {
  LayerRun& r = layers_[static_cast<size_t>(layer)];
  r.entered = true;
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const int s = r.state;
  for (const auto& b :
       keep->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].behaviours) {
    ErrorReporter::Guard("OnStateEnter", [&] { b->OnStateEnter(*this, layer); });
    if (!IsAlive() || controller_ != keep)
      return;
  }
}

void Animator::Exit(int layer) {
  LayerRun& r = layers_[static_cast<size_t>(layer)];
  // Cleared before the callbacks, so that a Play from OnStateExit does not exit the same state
  // again.
  r.entered = false;
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const int s = r.state;
  for (const auto& b :
       keep->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].behaviours) {
    ErrorReporter::Guard("OnStateExit", [&] { b->OnStateExit(*this, layer); });
    if (!IsAlive() || controller_ != keep)
      return;
  }
}

void Animator::UpdateBehaviours(int layer) {
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const int s = layers_[static_cast<size_t>(layer)].state;
  for (const auto& b :
       keep->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].behaviours) {
    ErrorReporter::Guard("OnStateUpdate", [&] { b->OnStateUpdate(*this, layer); });
    if (!IsAlive() || controller_ != keep)
      return;
  }
}

// The range includes from and excludes to, so an event on the border of two steps fires once: with
// steps 0.4 to 0.5 and 0.5 to 0.6, an event at 0.5 fires in the second.
void Animator::FireEvents(const AnimatorState& s, float from, float to) {
  if (s.events.empty() || !(to > from))
    return;
  if (!s.loop) {
    for (const AnimationEvent& e : s.events)
      if (e.time >= from && e.time < to)
        e.Fire(GetSceneObject());
    return;
  }
  // A looping state fires its events once per loop passed (at most 64 loops a step).
  const float len = s.length;
  // With length 1, an event at 0.2 and a step from 0.9 to 2.3, cycles 0, 1 and 2 are visited and
  // the event fires at 1.2 and 2.2.
  float cycle = std::floor(from / len);
  for (int n = 0; n < 64 && cycle * len < to; ++n, cycle += 1.0f) {
    const float start = cycle * len;
    for (const AnimationEvent& e : s.events) {
      const float t = start + e.time;
      // An event at the full length would fall on the start of the next loop, so it is left out.
      if (t >= from && t < to && e.time < len)
        e.Fire(GetSceneObject());
    }
  }
}

void Animator::Advance(float dt) {
  EnsureStarted();
  if (controller_ == nullptr)
    return;
  const std::shared_ptr<const AnimatorController> keep = controller_;
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
    // Checked after callbacks: they may destroy or disable the object or set another controller,
    // and the references into l and layers_ would then no longer fit.
    auto stillOurs = [&] { return IsAlive() && controller_ == keep && started_; };
    if (!layers_[static_cast<size_t>(i)].entered) {
      Enter(i);
      if (!stillOurs())
        return;
    }
    const AnimatorLayer& l = keep->Layers()[static_cast<size_t>(i)];
    LayerRun& r = layers_[static_cast<size_t>(i)];
    // While a blend runs, no state events fire and no other transition is considered.
    if (r.transition >= 0) {
      const AnimatorTransition& t = l.transitions[static_cast<size_t>(r.transition)];
      r.time += dt;
      r.targetTime += dt;
      r.transitionTime += dt;
      if (r.transitionTime >= t.duration) {
        // The blend is over before the source hears its exit.
        r.transition = -1;
        // The target keeps the time it gathered during the blend. With a duration of 0.25 and
        // steps of 0.1 the third step ends it, and the target begins at about 0.3.
        const float targetTime = r.targetTime;
        Exit(i);
        if (!stillOurs())
          return;
        LayerRun& again = layers_[static_cast<size_t>(i)];
        again.state = t.to;
        again.time = targetTime;
        Enter(i);
        if (!stillOurs())
          return;
      }
    } else {
      const AnimatorState& s = l.states[static_cast<size_t>(r.state)];
      const float before = r.time;
      r.time += dt;
      FireEvents(s, before, r.time);
      if (!stillOurs())
        return;
      // Read again after the events, since one of them may have called Play; the search below then
      // starts from the state it chose.
      LayerRun& cur = layers_[static_cast<size_t>(i)];
      // Returns the first transition in list order that may be taken, so that order is the
      // priority.
      auto tryList = [&](const std::vector<int>& list, bool any) -> int {
        for (int index : list) {
          const AnimatorTransition& t = l.transitions[static_cast<size_t>(index)];
          // Without this, an any-state transition whose condition stays true would enter its own
          // target again and again.
          if (any && t.to == cur.state)
            continue;
          // The unwrapped time is compared: with length 2 and exit time 0.75 the transition opens
          // at 1.5 and stays open in later loops.
          if (t.hasExitTime &&
              cur.time / l.states[static_cast<size_t>(cur.state)].length < t.exitTime)
            continue;
          if (ConditionsHold(t))
            return index;
        }
        return -1;
      };
      int chosen = tryList(l.anyState, true);
      if (chosen < 0)
        chosen = tryList(l.states[static_cast<size_t>(cur.state)].transitions, false);
      if (chosen >= 0) {
        const AnimatorTransition& t = l.transitions[static_cast<size_t>(chosen)];
        // Only the chosen transition's triggers are used up, and before Exit and Enter, so a
        // behaviour can set one again. Layers share the values, so a later layer no longer sees a
        // trigger used here.
        for (const AnimatorCondition& c : t.conditions)
          if (keep->Parameters()[static_cast<size_t>(c.parameter)].type ==
              AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)].b = false;
        if (t.duration <= 0.0f) {
          Exit(i);
          if (!stillOurs())
            return;
          layers_[static_cast<size_t>(i)].state = t.to;
          layers_[static_cast<size_t>(i)].time = 0.0f;
          Enter(i);
          if (!stillOurs())
            return;
        } else {
          // The source remains the layer's state until the blend ends and keeps receiving updates;
          // the blend's times first move in the next step.
          cur.transition = chosen;
          cur.transitionTime = 0.0f;
          cur.targetTime = 0.0f;
        }
      }
    }
    if (layers_[static_cast<size_t>(i)].entered) {
      UpdateBehaviours(i);
      if (!stillOurs())
        return;
    }
  }
}

// ---------------------------------------------------------------- system

void AnimatorSystem::Register(Animator& a) {
  // A second entry would advance the animator twice per step.
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end())
    animators_.push_back(&a);
}

void AnimatorSystem::Unregister(Animator& a) {
  std::erase(animators_, &a);
}

void AnimatorSystem::Register(Animation& a) {
  if (std::find(clipPlayers_.begin(), clipPlayers_.end(), &a) == clipPlayers_.end())
    clipPlayers_.push_back(&a);
}

void AnimatorSystem::Unregister(Animation& a) {
  std::erase(clipPlayers_, &a);
}

// Works on a copy, so callbacks may register or unregister freely; an animator added meanwhile
// waits for the next step. The life state is tested before the pointer is used, as the object may
// be gone by then.
void AnimatorSystem::Step(float dt) {
  snapshot_.clear();
  for (Animator* a : animators_)
    snapshot_.emplace_back(a, a->GetLifeToken().State());
  for (size_t i = 0; i < snapshot_.size(); ++i) {
    Animator* a = snapshot_[i].first;
    if (snapshot_[i].second->alive && a->IsActiveAndEnabled())
      ErrorReporter::Guard("Animator", [&] { a->Advance(dt); });
  }
  // Copied only after the animators have run, so a clip player enabled by one of their callbacks
  // still advances in this step.
  clipSnapshot_.clear();
  for (Animation* a : clipPlayers_)
    clipSnapshot_.emplace_back(a, a->GetLifeToken().State());
  for (size_t i = 0; i < clipSnapshot_.size(); ++i) {
    Animation* a = clipSnapshot_[i].first;
    if (clipSnapshot_[i].second->alive && a->IsActiveAndEnabled())
      ErrorReporter::Guard("Animation", [&] { a->Advance(dt); });
  }
}

std::shared_ptr<const AnimatorController> AnimatorSystem::Load(const std::string& path) {
  for (const auto& [p, c] : cache_)
    if (p == path)
      return c;
  std::shared_ptr<const AnimatorController> c;
  Resources* resources = Resources::Current();
  const std::optional<std::string> text =
      resources != nullptr ? resources->LoadText(path) : std::nullopt;
  if (!text) {
    ErrorReporter::Report("Animator", std::make_exception_ptr(std::runtime_error(
                                          "Animator controller '" + path + "' is not found")));
  } else {
    try {
      c = AnimatorController::FromJson(*text, path);
    } catch (...) {
      ErrorReporter::Report("Animator", std::current_exception());
    }
  }
  // A failed load is stored as null too, so animators naming the same path share one report and
  // one attempt.
  cache_.emplace_back(path, c);
  return c;
}

}  // namespace Engine
