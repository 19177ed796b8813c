// Machine documents: what loads, and the message of each broken one.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "engine/fsm/FsmError.h"
#include "engine/fsm/MachineDocument.h"
#include "engine/fsm/Registry.h"
#include "engine/fsm/StockActions.h"

namespace {

using namespace Engine::Fsm;

// The numbers have a gap on purpose of use: "Sit" reads as 3, which cannot be mistaken for its
// position in the table, 1.
enum class Mood : int32_t { Calm = 0, Sit = 3 };
constexpr std::array<Engine::EnumName, 2> kMoods{{{"Calm", 0}, {"Sit", 3}}};
// Has no zero entry, so a variable that takes the table's first value reads as 1 and differs from
// a plain zero default.
constexpr std::array<Engine::EnumName, 1> kOthers{{{"One", 1}}};

// One parameter of every kind, and a configuration check.
class Probe final : public Action {
 public:
  // These names are the JSON keys of the parameters, and the ones that error messages quote, as in
  // "parameter 'flag'".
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
  }
  // Returns a message to refuse the action, or nullopt to accept it. The refused value is the
  // four-letter text "null", not a JSON null, and a label read from a variable is let through
  // because its literal is then not what counts.
  std::optional<std::string> Validate() const override {
    if (label.Literal() == "null" && !label.UsesVariable())
      return std::string("'label' is null.");
    return std::nullopt;
  }
  // The values given to flag, count and label stay in force when a document leaves the parameter
  // out.
  BoolParam flag{true};
  IntParam count{7};
  FloatParam ratio;
  StringParam label{std::string("x")};
  ObjectParam target;
  // Tied to one enum table: a literal is looked up in eMood, and a variable of another table is
  // refused.
  EnumParam mood{"eMood"};
  // Has no table of its own, so a literal must bring one through its "enum" member.
  EnumParam anyEnum;
  // Takes arrays of Int elements; a variable holding String elements is refused.
  ArrayParam list{VariableKind::Int};
  Vector3Param where;
  // An output names a variable or global to write to. It has no literal form, and left out it is
  // none instead of having a default.
  IntParam result{kOutput};
};

// Holds the registry and the globals that documents are parsed against, so one set of names serves
// both the good and the broken documents.
class MachineDocumentTest : public ::testing::Test {
 protected:
  // Registration comes first because parsing looks up classes and enums by name. The globals hold
  // a single Int, Score, which the tests use both as a valid output and as a global of the wrong
  // kind.
  MachineDocumentTest() {
    registry.RegisterAction<Probe>("Test.Probe");
    registry.RegisterEnum("eMood", kMoods);
    registry.RegisterEnum("eOther", kOthers);
    globals = MachineDocument::ParseGlobals("Configs/G", R"({ "g": { "variables": {
      "Score": { "$type": "Fsm.Int, Fsm", "value": 5 } } } })",
                                            registry);
  }
  std::shared_ptr<MachineDocument> Parse(const std::string& text) {
    // The globals are passed by address, and the fixture keeps them alive for the whole test.
    // "Fsm/doc" is the name that opens the expected messages.
    return MachineDocument::Parse("Fsm/doc", text, registry, &globals->InitialVariables());
  }
  // A document with `variables` and one state holding one Probe written `probe`.
  std::string WithProbe(const std::string& probe) {
    // The state gets two probes: action 0 is bare and shows the defaults, action 1 carries the
    // given text. That text is pasted straight after the $type value, so it must be empty or begin
    // with a comma.
    return R"({ "m": { "variables": {
        "On": { "$type": "Fsm.Bool, Fsm", "value": true },
        "N": { "$type": "Fsm.Int, Fsm", "value": 2 },
        "Who": { "$type": "Fsm.Object, Fsm" },
        "M": { "$type": "Fsm.Enum, Fsm", "enum": "eMood", "value": "Sit" },
        "O": { "$type": "Fsm.Enum, Fsm", "enum": "eOther" },
        "Ints": { "$type": "Fsm.Array, Fsm", "element": "Int", "values": [1, 2] },
        "Names": { "$type": "Fsm.Array, Fsm", "element": "String", "values": ["a"] } },
      "states": [ { "name": "S", "actions": [ { "$type": "Test.Probe, Fsm" },
        { "$type": "Test.Probe, Fsm")" +
           probe + R"( } ] } ] } })";
  }

  Registry registry;
  std::shared_ptr<MachineDocument> globals;
};

TEST_F(MachineDocumentTest, ReadsTheMachineWithItsDefaults) {
  const auto doc = Parse(WithProbe(R"(, "mood": { "value": "Sit" },
      "anyEnum": { "enum": "eOther", "value": "One" }, "count": { "var": "N" },
      "ratio": {}, "result": { "global": "Score" }, "list": { "var": "Ints" })"));
  EXPECT_EQ(doc->Name(), "m");
  // No startState is written, so the first state is the start.
  EXPECT_EQ(doc->StartState(), 0u);
  // The cast is unchecked and holds because WithProbe puts nothing but probes into the state.
  const auto& defaults = static_cast<const Probe&>(doc->StateAt(0).actions.At(0));
  EXPECT_TRUE(defaults.flag.Get());
  EXPECT_EQ(defaults.count.Get(), 7) << "left out: the action's default";
  EXPECT_TRUE(defaults.result.IsNone()) << "an output left out is none";
  // The second probe covers the written forms: a literal enum name, a local variable, a global and
  // an empty object.
  const auto& p = static_cast<const Probe&>(doc->StateAt(0).actions.At(1));
  EXPECT_EQ(p.mood.Get(), 3);
  EXPECT_EQ(p.anyEnum.Get(), 1);
  EXPECT_EQ(p.count.GetSource(), Parameter::Source::Variable);
  // An empty object is not the same as a parameter left out: "ratio": {} makes it none, while the
  // missing count above keeps its 7.
  EXPECT_TRUE(p.ratio.IsNone());
  EXPECT_EQ(p.result.GetSource(), Parameter::Source::Global);
  const VariableSet& vars = doc->InitialVariables();
  // "Sit" is stored as its number from the table, 3.
  EXPECT_EQ(vars.At(static_cast<size_t>(vars.IndexOf("M"))).GetEnum(), 3);
  EXPECT_EQ(vars.At(static_cast<size_t>(vars.IndexOf("O"))).GetEnum(), 1)
      << "an enum without a value takes its table's first";
  EXPECT_EQ(vars.At(static_cast<size_t>(vars.IndexOf("Ints"))).GetArray().size(), 2u);
}

// One row of the table below. The name becomes part of the test's name, so it may hold only
// letters and digits and must be unique; the message is the complete text of the error.
struct Broken {
  const char* name;
  std::string text;
  const char* message;
};

class BrokenDocuments : public MachineDocumentTest, public ::testing::WithParamInterface<Broken> {};

// Parsing must throw an FsmError. If it returns, FAIL ends the test; another exception type is not
// caught here and fails it as well.
TEST_P(BrokenDocuments, AreRefusedNamingWhereTheyBreak) {
  try {
    Parse(GetParam().text);
    FAIL() << "loaded";
  } catch (const FsmError& e) {
    // The whole text is compared, so rewording a message in the parser means changing its row too.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Opening half of a document, cut inside the second action. Fsm.Wait takes index 0, which is why
// the messages speak of action 1. The text ends with a comma, so a row adds its parameter without
// one, unlike the argument of WithProbe. M uses eOther here so that it clashes with the mood
// parameter.
const std::string kProbe = R"({ "m": { "variables": {
    "On": { "$type": "Fsm.Bool, Fsm" }, "M": { "$type": "Fsm.Enum, Fsm", "enum": "eOther" },
    "Names": { "$type": "Fsm.Array, Fsm", "element": "String" } },
  "states": [ { "name": "S", "actions": [ { "$type": "Fsm.Wait, Fsm" }, { "$type": "Test.Probe, Fsm", )";
// Closes, in order, the action, the action list, the state, the state list, the machine and the
// document.
const std::string kEnd = R"( } ] } ] } })";

// Rows run from broken JSON through structure to single parameters. In Syntax, the second line has
// its bracket at column 13 and the stray brace at 15, so positions count from 1. Unknown classes
// and members are reported by JSON path, later checks by state, action and parameter.
// GlobalMissing asks for On, which exists as a local variable, so globals do not fall back to
// locals. VariableAndGlobal names N, which this document never declares, so the clash must be
// reported before the lookup.
INSTANTIATE_TEST_SUITE_P(
    Table,
    BrokenDocuments,
    ::testing::Values(
        Broken{"Syntax", "{ \"m\": {\n  \"states\": [ }",
               "Machine document 'Fsm/doc': broken JSON at line 2, position 15"},
        Broken{
            "UnregisteredType",
            R"({ "m": { "states": [ { "name": "S", "actions": [ { "$type": "Fsm.Nope, Fsm" } ] } ] } })",
            "Machine document 'Fsm/doc': 'm'.states[0].actions[0].$type: unknown class 'Fsm.Nope, "
            "Fsm'"},
        Broken{
            "UnknownMember",
            R"({ "m": { "states": [ { "name": "S", "actions": [ { "$type": "Fsm.SendEvent, Fsm", "event": "x" } ] } ] } })",
            "Machine document 'Fsm/doc': 'm'.states[0].actions[0].event: unknown member"},
        Broken{"NoMachine", "{}",
               "Machine document 'Fsm/doc': holds 0 machines; a document holds exactly one"},
        Broken{"TwoMachines", R"({ "a": { "states": [ { "name": "S" } ] }, "b": {} })",
               "Machine document 'Fsm/doc': holds 2 machines; a document holds exactly one"},
        Broken{"NoStates", R"({ "m": {} })", "Machine document 'Fsm/doc': has no states"},
        Broken{"DuplicateState", R"({ "m": { "states": [ { "name": "S" }, { "name": "S" } ] } })",
               "Machine document 'Fsm/doc': state 'S' is defined twice"},
        Broken{"StartStateMissing",
               R"({ "m": { "startState": "Go", "states": [ { "name": "S" } ] } })",
               "Machine document 'Fsm/doc': startState 'Go' names no state"},
        Broken{
            "TargetMissing",
            R"({ "m": { "states": [ { "name": "S", "transitions": [ { "event": "e", "to": "T" } ] } ] } })",
            "Machine document 'Fsm/doc', state 'S': the transition on 'e' goes to 'T', which names "
            "no state"},
        Broken{
            "GlobalTargetMissing",
            R"({ "m": { "states": [ { "name": "S" } ], "globalTransitions": [ { "event": "e", "to": "" } ] } })",
            "Machine document 'Fsm/doc', global transitions: the transition on 'e' goes to '', "
            "which names no state"},
        Broken{
            "EventTwice",
            R"({ "m": { "states": [ { "name": "S", "transitions": [ { "event": "e", "to": "S" }, { "event": "e", "to": "S" } ] } ] } })",
            "Machine document 'Fsm/doc', state 'S': event 'e' has two transitions"},
        Broken{"NoEvent",
               R"({ "m": { "states": [ { "name": "S", "transitions": [ { "to": "S" } ] } ] } })",
               "Machine document 'Fsm/doc', state 'S': a transition has no event"},
        Broken{
            "EnumNotRegistered",
            R"({ "m": { "variables": { "X": { "$type": "Fsm.Enum, Fsm", "enum": "eNope" } }, "states": [ { "name": "S" } ] } })",
            "Machine document 'Fsm/doc', variable 'X': enum 'eNope' is not registered"},
        Broken{
            "EnumValueUnknown",
            R"({ "m": { "variables": { "X": { "$type": "Fsm.Enum, Fsm", "enum": "eMood", "value": "Run" } }, "states": [ { "name": "S" } ] } })",
            "Machine document 'Fsm/doc', variable 'X': enum 'eMood' has no value 'Run'"},
        Broken{"VariableMissing", kProbe + R"("flag": { "var": "Off" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'flag': "
               "variable 'Off' is missing"},
        Broken{"VariableOfAnotherKind", kProbe + R"("count": { "var": "On" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'count': "
               "variable 'On' is Bool, not Int"},
        Broken{"GlobalMissing", kProbe + R"("flag": { "global": "On" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'flag': "
               "global 'On' is missing"},
        Broken{"GlobalOfAnotherKind", kProbe + R"("flag": { "global": "Score" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'flag': "
               "global 'Score' is Int, not Bool"},
        Broken{"LiteralAndVariable", kProbe + R"("flag": { "value": true, "var": "On" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'flag': "
               "gives both a literal and a variable"},
        Broken{"VariableAndGlobal", kProbe + R"("count": { "var": "N", "global": "Score" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'count': "
               "names both a variable and a global"},
        Broken{"EnumOfAnotherTable", kProbe + R"("mood": { "var": "M" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'mood': "
               "variable 'M' is of enum 'eOther', not 'eMood'"},
        Broken{"EnumLiteralUnknown", kProbe + R"("mood": { "value": "Run" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'mood': "
               "enum 'eMood' has no value 'Run'"},
        Broken{"AnyEnumWithoutTable", kProbe + R"("anyEnum": { "value": "Sit" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'anyEnum': "
               "names no enum table"},
        Broken{"ArrayOfAnotherElement", kProbe + R"("list": { "var": "Names" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe', parameter 'list': "
               "variable 'Names' holds String elements, which the parameter does not take"},
        Broken{"ObjectLiteral", kProbe + R"("target": { "value": 1 })" + kEnd,
               "Machine document 'Fsm/doc': 'm'.states[0].actions[1].target.value: unknown member"},
        Broken{"OutputLiteral", kProbe + R"("result": { "value": 1 })" + kEnd,
               "Machine document 'Fsm/doc': 'm'.states[0].actions[1].result.value: unknown member"},
        Broken{"ActionCheck", kProbe + R"("label": { "value": "null" })" + kEnd,
               "Machine document 'Fsm/doc', state 'S', action 1 'Test.Probe': 'label' is null."}),
    [](const ::testing::TestParamInfo<Broken>& p) { return std::string(p.param.name); });

}  // namespace
