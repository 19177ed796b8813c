// Machine documents from outside text: the reader and the validation either
// give a document or throw an FsmError, never anything else. A document that
// loads has a start state among its states, every event of its transitions
// leads to a state, and every action copies and binds for a machine (the
// stock actions and one action with a parameter of every kind).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fsm/FsmError.h"
#include "engine/fsm/MachineDocument.h"
#include "engine/fsm/Registry.h"
#include "fuzz/support/FuzzCheck.h"

using FuzzSupport::Check;
using namespace Engine::Fsm;

namespace {

// The numbers skip 1 and 2, so a value differs from its position: Sit is the second entry but has
// the value 3.
constexpr std::array<Engine::EnumName, 3> kMoods{{{"Calm", 0}, {"Sit", 3}, {"Run", 4}}};

// World registers this as "Fuzz.Probe", so a fuzzed document can name it. Describe hands each
// field to the visitor under the name given there; a field left out of Describe would not be
// visited.
class Probe final : public Action {
 public:
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("ratio", ratio);
    v.Field("label", label);
    v.Field("target", target);
    v.Field("mood", mood);
    v.Field("anyEnum", anyEnum);
    v.Field("list", list);
    v.Field("where", where);
    v.Field("result", result);
    v.Field("done", done);
  }
  std::optional<std::string> Validate() const override {
    // An empty label is refused only when it is a literal; one that takes its text from a variable
    // passes, as that text is not looked at here.
    if (label.Literal().empty() && !label.UsesVariable())
      return std::string("'label' is null.");
    return std::nullopt;
  }
  BoolParam flag;
  IntParam count;
  FloatParam ratio;
  // Starts non-empty, so a label left at its default passes Validate.
  StringParam label{std::string("x")};
  ObjectParam target;
  // The name has to match the one World registers kMoods under; anyEnum is the case without an
  // enum name.
  EnumParam mood{"eMood"};
  EnumParam anyEnum;
  ArrayParam list;
  Vector3Param where;
  IntParam result{kOutput};
  std::string done;
};

struct World {
  Registry registry;
  std::shared_ptr<MachineDocument> globals;
  World() {
    // The action and the enum are registered before the globals are parsed, since ParseGlobals is
    // given this registry.
    registry.RegisterAction<Probe>("Fuzz.Probe");
    registry.RegisterEnum("eMood", kMoods);
    globals = MachineDocument::ParseGlobals("Configs/FsmGlobals", R"({ "g": { "variables": {
        "G.Score": { "$type": "Fsm.Int, Fsm", "value": 0 },
        "G.Name": { "$type": "Fsm.String, Fsm", "value": "n" } } } })",
                                            registry);
  }
};

// Built on the first call and then shared by all later runs, so a run must leave the registry and
// globals as it found them.
World& TheWorld() {
  static World world;
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& world = TheWorld();
  std::shared_ptr<MachineDocument> doc;
  // Only FsmError counts as a refusal; another exception leaves the function and libFuzzer reports
  // it as a crash.
  try {
    doc = MachineDocument::Parse("Fsm/fuzz", FuzzSupport::Text(data, size), world.registry,
                                 &world.globals->InitialVariables());
  } catch (const FsmError&) {
    return 0;
  }
  Check(doc->StateCount() > 0 && doc->StartState() < doc->StateCount(), "a start state");
  Check(doc->Events().front() == MachineDocument::kFinishedEvent, "FINISHED is the first event");
  for (size_t s = 0; s < doc->StateCount(); ++s)
    for (size_t e = 0; e < doc->Events().size(); ++e) {
      const int32_t target = doc->TargetOf(s, static_cast<int32_t>(e));
      // -1 is accepted as the answer that names no state. With 3 states, -1 to 2 pass and 3 fails.
      Check(target >= -1 && target < static_cast<int32_t>(doc->StateCount()),
            "a transition leads to a state");
    }
  // Binding gets this run's own variable sets, not the ones held by the document and the shared
  // world. They are declared outside the loops, so they outlive each action bound to them.
  VariableSet variables = doc->InitialVariables();
  VariableSet globals = world.globals->InitialVariables();
  for (size_t s = 0; s < doc->StateCount(); ++s) {
    const StateData& state = doc->StateAt(s);
    for (size_t a = 0; a < state.actions.Size(); ++a) {
      Check(!world.registry.NameOf(state.actions.At(a)).empty(), "a registered action");
      // The document's action is const here; the copy is what gets bound, and it is dropped after
      // its parameters are checked.
      std::unique_ptr<Action> copy = world.registry.Copy(state.actions.At(a));
      WalkParameters(*copy, [&](const std::string&, Parameter& p) {
        p.Bind(variables, globals);
        // Checked in both directions: a parameter that uses a variable has to be bound, and a
        // literal one has to stay unbound.
        Check(p.UsesVariable() == (p.Bound() != nullptr), "a variable parameter is bound");
        if (p.Bound() != nullptr)
          Check(p.Bound()->Kind() == p.Kind(), "bound to a variable of its kind");
      });
    }
  }
  return 0;
}
