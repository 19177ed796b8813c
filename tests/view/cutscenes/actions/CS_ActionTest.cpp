// The cutscene action base: the parameter tests, the error checker's texts,
// an entry that fails, and subscriptions that end with the machine.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/WeakEvent.h"
#include "core/logging/CapturingAppender.h"
#include "tests/view/cutscenes/support/CutsceneFixture.h"
#include "view/cutscenes/actions/base/CS_Action.h"

namespace CutsceneTest {
namespace {

// "Test.Probe": on entry, records the parameter tests, runs the check it is
// told to, subscribes to `signal` and finishes.
class ProbeAction final : public CoreGame::CS_Action {
 public:
  // Probes are built by the registry from JSON, so a test never holds an instance. These statics
  // are its way in; all probes of a test share them, and the fixture sets and clears them.
  static inline CoreGame::WeakEventArgs0* signal = nullptr;
  static inline int heard = 0;
  static inline std::vector<std::string>* results = nullptr;

  // Binds the JSON member names to the fields. A member left out of a test's JSON keeps its
  // default, so an omitted target is a null literal.
  void Describe(Engine::FieldVisitor& v) override {
    v.Field("target", target);
    v.Field("text", text);
    v.Field("flag", flag);
    v.Field("check", check);
  }
  Engine::Fsm::ObjectParam target;
  Engine::Fsm::StringParam text;
  Engine::Fsm::BoolParam flag;
  std::string check;

 protected:
  // The order matters: the parameter tests are recorded first, and a failed check leaves the entry
  // before the subscription and Finish(), which is how the failure test can find the action
  // unfinished.
  void OnEnterImpl() override {
    // One letter for each test, upper case when it holds: "TsN" means a null target, a text that
    // is there and a flag that is none.
    if (results != nullptr)
      results->push_back(std::string(IsNullOrNone(target) ? "T" : "t") +
                         (IsNullOrNone(text) ? "S" : "s") + (IsNone(flag) ? "N" : "n"));
    // Each branch hands the checker the very value it must reject. "notnull" relies on the test
    // leaving target out, and "null" passes the owner, which exists while the action runs.
    if (check == "true")
      ErrorChecker().IsTrue(false);
    else if (check == "false")
      ErrorChecker().IsFalse(true);
    else if (check == "notnull")
      ErrorChecker().IsNotNull(target.Get());
    else if (check == "null")
      ErrorChecker().IsNull(&Owner());
    // The listener is tied to the action's weak callbacks. It captures nothing and counts in a
    // static, so the count can still be read after the action is gone.
    if (signal != nullptr)
      signal->AddListener(WeakCallbacks(), [] { ++heard; });
    Finish();
  }
};

class CS_ActionTest : public CutsceneFixture {
 protected:
  // The action type has to be registered before a stage's JSON names it. The counter is set back
  // because statics outlive a single test.
  CS_ActionTest() {
    rt.Runtime().Machines().GetRegistry().RegisterAction<ProbeAction>("Test.Probe");
    ProbeAction::results = &results;
    ProbeAction::signal = &signal;
    ProbeAction::heard = 0;
  }
  // The statics point at members of this fixture, so they are cleared before those members are
  // destroyed. Otherwise a later probe would write through dangling pointers.
  ~CS_ActionTest() override {
    ProbeAction::results = nullptr;
    ProbeAction::signal = nullptr;
  }
  // A stage `stage` whose machine runs one state of `probe`.
  void AddProbeStage(const std::string& stage, const std::string& probe) {
    Template(stage, stage);
    // The probe text is pasted after a comma inside the action's braces, so it must be a non-empty
    // list of members without braces of its own. The three variables have no value, which lets a
    // probe bind to something declared but empty.
    Write("Fsm/" + stage + ".json", R"({ ")" + stage + R"(": {
        "variables": { "Obj": { "$type": "Fsm.Object, Fsm" },
                       "Text": { "$type": "Fsm.String, Fsm" },
                       "Flag": { "$type": "Fsm.Bool, Fsm" } },
        "states": [ { "name": "Probe", "actions": [ { "$type": "Test.Probe, Fsm", )" +
                                        probe + R"( } ] } ] } })");
    AddStage(stage, stage);
  }
  // Starts the stages added, in order, and their machines.
  void Run(const std::vector<std::string>& stages) {
    // Task ids count from 1 in the order of the names. The stages must be added before this call,
    // since the machines enter their states, and so run the probes, in here.
    Start();
    uint32_t id = 1;
    for (const std::string& stage : stages)
      Task(id++, stage);
    Update();
    manager->Prepare();
    Frame();
  }

  std::vector<std::string> results;
  CoreGame::WeakEventArgs0 signal;
};

TEST_F(CS_ActionTest, ParameterTestsTellLiteralsFromVariablesAndNone) {
  struct Case {
    const char* probe;
    const char* expected;  // target null, text null, flag none
  };
  // A literal flag is none even when its value is true: the second row still gives N. Binding to a
  // variable changes that: in the last row text and flag point at empty variables and give "sn",
  // while the target stays T because the object in it is null.
  const Case cases[] = {
      {R"("check": "", "target": {}, "text": {}, "flag": {})", "TSN"},
      {R"("check": "", "text": { "value": "" }, "flag": { "value": true })", "TSN"},
      {R"("check": "", "text": { "value": "x" })", "TsN"},
      {R"("check": "", "target": { "var": "Obj" }, "text": { "var": "Text" },
          "flag": { "var": "Flag" })",
       "Tsn"},
  };
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    stages.push_back("stage_" + std::to_string(stages.size()));
    AddProbeStage(stages.back(), c.probe);
  }
  Run(stages);
  // Results are matched to cases by position, so a missing or extra entry has to stop the test
  // before the loop.
  ASSERT_EQ(results.size(), std::size(cases));
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i], cases[i].expected) << cases[i].probe;
}

TEST_F(CS_ActionTest, AFailedAssertionLogsTheStateAndFailsTheEntry) {
  struct Case {
    const char* check;
    const char* text;
  };
  const Case cases[] = {
      {"true", "Probe\nAssertion failure. Condition was FALSE\nExpected: Condition was TRUE"},
      {"false", "Probe\nAssertion failure. Condition was TRUE\nExpected: Condition was FALSE"},
      {"notnull", "Probe\nAssertion failure. Value was Null\nExpected: Value was not Null"},
      {"null", "Probe\nAssertion failure. Value was not Null\nExpected: Value was Null"},
  };
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    // The check's name is part of the stage's name, so that the loop below can find each machine
    // again.
    stages.push_back(std::string("stage_") + c.check);
    AddProbeStage(stages.back(), std::string(R"("check": ")") + c.check + "\"");
  }
  // The capture has to be in place before Run(), because the assertions fail during the entry
  // itself.
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run(stages);
  const auto messages = capture.Messages();
  for (const Case& c : cases) {
    // The text may stand anywhere in any captured message, so other log lines and their order
    // don't matter.
    bool found = false;
    for (const std::string& m : messages)
      found = found || m.find(c.text) != std::string::npos;
    EXPECT_TRUE(found) << c.check;
    auto* machine = MachineOf(std::string("stage_") + c.check);
    ASSERT_NE(machine, nullptr);
    EXPECT_FALSE(machine->CurrentState()->ActionAt(0).IsFinished()) << c.check;
  }
  // A lower bound, so that further engine errors don't break the test: four failing entries need
  // at least four reports.
  EXPECT_GE(rt.EngineErrors().size(), std::size(cases)) << "the machine reports each entry";
}

TEST_F(CS_ActionTest, AnActionWhoseMachineIsDestroyedWhileItWaitsNeverCallsBack) {
  AddProbeStage("stage_a", R"("check": "")");
  Run({"stage_a"});
  // The probe has already finished, yet this call is heard: a subscription lasts beyond Finish().
  // It also proves that there was one, without which the unchanged count at the end would mean
  // nothing.
  signal.Invoke();
  EXPECT_EQ(ProbeAction::heard, 1);
  Engine::Destroy(&MachineOf("stage_a")->GetSceneObject());
  Frame();
  signal.Invoke();
  EXPECT_EQ(ProbeAction::heard, 1);
}

}  // namespace
}  // namespace CutsceneTest
