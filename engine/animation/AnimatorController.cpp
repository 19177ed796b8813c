/*
 * Turns the JSON text of a state machine into the data animators play, and keeps the table of
 * factories that build behaviours by type name. FromJson reads parameters first, then for each
 * layer its states, default state and transitions, because later entries name earlier ones and are
 * stored as indices into those lists. The first entry it refuses throws and the half-built
 * controller is dropped, so a caller gets a complete one or none. A behaviour type must be
 * registered before a controller naming it is parsed.
 */
#include "engine/animation/AnimatorController.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/animation/StateMachineBehaviour.h"

namespace Engine {

namespace {

// A function-local static is built on first use, so a registration made during static
// initialisation of another source file still finds a live map. std::less<> lets find take a
// string_view without building a std::string.
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
  static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
  return factories;
}

}  // namespace

void StateBehaviourRegistry::Register(std::string typeName, Factory factory) {
  Factories()[std::move(typeName)] = std::move(factory);
}

bool StateBehaviourRegistry::IsRegistered(std::string_view typeName) {
  return Factories().find(typeName) != Factories().end();
}

// Null means no factory has that name; what a factory throws passes through to the caller, and
// FromJson turns both into a load error.
std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(
    std::string_view typeName,
    const nlohmann::json& settings) {
  auto it = Factories().find(typeName);
  if (it == Factories().end())
    return nullptr;
  return it->second(settings);
}

// Exact, linear match, -1 when nothing fits. FromJson also calls it while the layer is still being
// filled, and then it sees just the states added so far.
int AnimatorLayer::FindState(std::string_view n) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n)
      return static_cast<int>(i);
  return -1;
}

// Defaulted here and not in the header, where StateMachineBehaviour is only declared: destroying
// the states' unique_ptrs needs the complete type, which this file includes.
AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;
AnimatorController::AnimatorController(AnimatorController&&) noexcept = default;
AnimatorController& AnimatorController::operator=(AnimatorController&&) noexcept = default;

int AnimatorController::FindParameter(std::string_view n) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == n)
      return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                       std::string_view assetName) {
  const std::string asset(assetName);
  // Builds the error and leaves the throw to the call site. A layer "Base" without states in asset
  // "A" reads: Animator controller 'A', layer 'Base': no states.
  auto fail = [&](const std::string& entry, const std::string& what) -> AnimatorControllerError {
    return AnimatorControllerError("Animator controller '" + asset + "', " + entry + ": " + what);
  };
  // With exceptions off, malformed text gives a discarded value instead of a parse_error, so
  // callers see a single error type for bad JSON.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    throw fail("root", "not a JSON object");

  auto c = std::make_shared<AnimatorController>();
  c->name_ = asset;
  auto text_of = [&](const nlohmann::json& o, const char* key, const std::string& entry) {
    if (!o.is_object() || !o.contains(key) || !o.at(key).is_string())
      throw fail(entry, std::string("'") + key + "' must be a text");
    return o.at(key).get<std::string>();
  };
  // Only an absent key gives the fallback. A key that is present with null or a text throws.
  auto number_of = [&](const nlohmann::json& o, const char* key, float fallback,
                       const std::string& entry) {
    if (!o.contains(key))
      return fallback;
    if (!o.at(key).is_number())
      throw fail(entry, std::string("'") + key + "' must be a number");
    return o.at(key).get<float>();
  };
  // Returns a reference wrapper because a plain auto return would copy the list. The empty list is
  // static so that the reference outlives the call; the others point into j, which lives until
  // FromJson returns.
  auto list_of = [&](const nlohmann::json& o, const char* key, const std::string& entry) {
    static const nlohmann::json empty = nlohmann::json::array();
    if (!o.contains(key))
      return std::cref(empty);
    if (!o.at(key).is_array())
      throw fail(entry, std::string("'") + key + "' must be a list");
    return std::cref(o.at(key));
  };

  for (const auto& p : list_of(j, "parameters", "root").get()) {
    AnimatorParameter param;
    param.name = text_of(p, "name", "parameter");
    const std::string entry = "parameter '" + param.name + "'";
    // The new parameter is appended at the end of the loop body, so this finds earlier ones only
    // and the second of two equal names throws.
    if (c->FindParameter(param.name) >= 0)
      throw fail(entry, "defined twice");
    const std::string type = text_of(p, "type", entry);
    if (type == "Float") {
      param.type = AnimatorParameterType::Float;
      param.defaultFloat = number_of(p, "default", 0.0f, entry);
    } else if (type == "Int") {
      param.type = AnimatorParameterType::Int;
      // Read as a float, then cut toward zero: 2.7 becomes 2.
      param.defaultInt = static_cast<int>(number_of(p, "default", 0.0f, entry));
    } else if (type == "Bool" || type == "Trigger") {
      // A trigger is stored like a flag and shares defaultBool, so it may start out set.
      param.type = type == "Bool" ? AnimatorParameterType::Bool : AnimatorParameterType::Trigger;
      if (p.contains("default")) {
        if (!p.at("default").is_boolean())
          throw fail(entry, "'default' must be true or false");
        param.defaultBool = p.at("default").get<bool>();
      }
    } else {
      throw fail(entry, "unknown type '" + type + "'");
    }
    c->parameters_.push_back(std::move(param));
  }

  const auto& layers = list_of(j, "layers", "root").get();
  if (layers.empty())
    throw fail("root", "no layers");
  for (const auto& l : layers) {
    AnimatorLayer layer;
    layer.name = text_of(l, "name", "layer");
    const std::string lentry = "layer '" + layer.name + "'";
    layer.weight = number_of(l, "weight", 1.0f, lentry);
    for (const auto& s : list_of(l, "states", lentry).get()) {
      AnimatorState state;
      state.name = text_of(s, "name", lentry + " state");
      const std::string sentry = lentry + " state '" + state.name + "'";
      if (layer.FindState(state.name) >= 0)
        throw fail(sentry, "defined twice");
      state.length = number_of(s, "length", 1.0f, sentry);
      // Written as a negated comparison so that NaN would be refused along with zero and negative
      // lengths.
      if (!(state.length > 0.0f))
        throw fail(sentry, "'length' must be positive");
      if (s.contains("loop")) {
        if (!s.at("loop").is_boolean())
          throw fail(sentry, "'loop' must be true or false");
        state.loop = s.at("loop").get<bool>();
      }
      for (const auto& e : list_of(s, "events", sentry).get()) {
        AnimationEvent ev;
        ev.functionName = text_of(e, "function", sentry + " event");
        ev.stringParameter =
            e.contains("parameter") ? text_of(e, "parameter", sentry + " event") : "";
        ev.time = number_of(e, "time", 0.0f, sentry + " event '" + ev.functionName + "'");
        state.events.push_back(std::move(ev));
      }
      for (const auto& b : list_of(s, "behaviours", sentry).get()) {
        const std::string type = text_of(b, "type", sentry + " behaviour");
        const std::string bentry = sentry + " behaviour '" + type + "'";
        // Static because settings below is a reference. A behaviour without "settings" gets this
        // empty object, so a factory is handed an object in either case.
        static const nlohmann::json noSettings = nlohmann::json::object();
        const nlohmann::json& settings = b.contains("settings") ? b.at("settings") : noSettings;
        if (!settings.is_object())
          throw fail(bentry, "'settings' must be an object");
        std::unique_ptr<StateMachineBehaviour> made;
        // A factory knows neither asset nor state, so its message is wrapped with both here.
        // Something thrown that is not a std::exception passes through unchanged.
        try {
          made = StateBehaviourRegistry::Create(type, settings);
        } catch (const std::exception& ex) {
          throw fail(bentry, ex.what());
        }
        if (made == nullptr)
          throw fail(bentry, "unknown behaviour type");
        state.behaviours.push_back(std::move(made));
      }
      layer.states.push_back(std::move(state));
    }
    // Must come before the default state is settled: without "defaultState" the index stays 0,
    // which is valid only if there is a first state.
    if (layer.states.empty())
      throw fail(lentry, "no states");
    if (l.contains("defaultState")) {
      const std::string d = text_of(l, "defaultState", lentry);
      layer.defaultState = layer.FindState(d);
      if (layer.defaultState < 0)
        throw fail(lentry, "unknown default state '" + d + "'");
    }
    // Appends one transition to the layer. It resolves state names to indices, so it may run only
    // once all the layer's states are in place. For an any-state transition from stays -1 and a
    // "from" key is not read.
    auto read_transition = [&](const nlohmann::json& t, bool any) {
      AnimatorTransition tr;
      std::string entry = lentry + (any ? " any-state transition" : " transition");
      if (!any) {
        const std::string from = text_of(t, "from", entry);
        tr.from = layer.FindState(from);
        if (tr.from < 0)
          throw fail(entry, "unknown state '" + from + "'");
      }
      const std::string to = text_of(t, "to", entry);
      tr.to = layer.FindState(to);
      if (tr.to < 0)
        throw fail(entry, "unknown state '" + to + "'");
      entry += " to '" + to + "'";
      tr.duration = number_of(t, "duration", 0.0f, entry);
      if (tr.duration < 0.0f)
        throw fail(entry, "'duration' must not be negative");
      // The presence of the key is what counts: "exitTime": 0 sets hasExitTime, while leaving it
      // out does not.
      if (t.contains("exitTime")) {
        tr.hasExitTime = true;
        tr.exitTime = number_of(t, "exitTime", 0.0f, entry);
      }
      for (const auto& cond : list_of(t, "conditions", entry).get()) {
        AnimatorCondition ac;
        const std::string pname = text_of(cond, "parameter", entry + " condition");
        ac.parameter = c->FindParameter(pname);
        if (ac.parameter < 0)
          throw fail(entry, "unknown parameter '" + pname + "'");
        const std::string mode = text_of(cond, "mode", entry + " condition");
        const auto ptype = c->parameters_[static_cast<size_t>(ac.parameter)].type;
        // The mode must suit the parameter's type, checked here so that a mismatch fails the load:
        // "Greater" on a Bool throws, and so does "If" on a Float.
        const bool flag =
            ptype == AnimatorParameterType::Bool || ptype == AnimatorParameterType::Trigger;
        if (mode == "If" || mode == "IfNot") {
          if (!flag)
            throw fail(entry, "mode '" + mode + "' needs a flag, '" + pname + "' is a number");
          ac.mode = mode == "If" ? ConditionMode::If : ConditionMode::IfNot;
        } else if (mode == "Greater" || mode == "Less" || mode == "Equals" || mode == "NotEqual") {
          if (flag)
            throw fail(entry, "mode '" + mode + "' needs a number, '" + pname + "' is a flag");
          ac.mode = mode == "Greater"  ? ConditionMode::Greater
                    : mode == "Less"   ? ConditionMode::Less
                    : mode == "Equals" ? ConditionMode::Equals
                                       : ConditionMode::NotEqual;
          // An absent threshold means 0. It is kept as a float for Int parameters too.
          ac.threshold = number_of(cond, "threshold", 0.0f, entry);
        } else {
          throw fail(entry, "unknown condition mode '" + mode + "'");
        }
        tr.conditions.push_back(ac);
      }
      // Taken before the push below, so it is the position the transition will get. Both kinds
      // share one list: two ordinary transitions and one any-state give states the indices 0 and
      // 1, and anyState the index 2. Reordering or erasing in that list would break these indices.
      const int index = static_cast<int>(layer.transitions.size());
      if (any)
        layer.anyState.push_back(index);
      else
        layer.states[static_cast<size_t>(tr.from)].transitions.push_back(index);
      // Moved last, since tr.from is still read above.
      layer.transitions.push_back(std::move(tr));
    };
    // Asset order is kept in the index lists, and it decides which transition is tried first.
    for (const auto& t : list_of(l, "transitions", lentry).get())
      read_transition(t, false);
    for (const auto& t : list_of(l, "anyStateTransitions", lentry).get())
      read_transition(t, true);
    c->layers_.push_back(std::move(layer));
  }
  return c;
}

}  // namespace Engine
