// Documents by resource path: the cache, the globals, and the templates a
// failing machine refuses.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/fsm/FsmError.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Builds a small tree of JSON files under the temp directory, points a Runtime at it, and checks
// how machine documents load by path, both directly and as a field of a template's component. The
// constructor writes the same files for each test, into a directory named after that test, and two
// of them are broken on purpose. The runtime holds the address of the manual clock and reads from
// the tree, so it is built after both and released before both.
class MachineSystemTest : public ::testing::Test {
 protected:
  MachineSystemTest() {
    root = fs::temp_directory_path() /
           ("engine_fsm_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The directory name depends only on the test name, so files left by an aborted run would
    // otherwise mix with the new ones.
    fs::remove_all(root);
    fs::create_directories(root / "Fsm");
    fs::create_directories(root / "Prefabs");
    fs::create_directories(root / "Configs");
    Write("Configs/Globals.json", R"({ "globals": { "variables": {
        "G.Count": { "$type": "Fsm.Int, Fsm", "value": 1 } } } })");
    Write("Fsm/good.json", R"({ "good": {
        "variables": { "Done": { "$type": "Fsm.Bool, Fsm" } },
        "states": [ { "name": "A", "actions": [
          { "$type": "Fsm.SetBool, Fsm", "variable": { "var": "Done" }, "value": { "value": true } },
          { "$type": "Fsm.SetInt, Fsm", "variable": { "global": "G.Count" }, "value": { "value": 2 } } ] } ] } })");
    // Well-formed JSON, but a state has no member "startState", so the refusal comes from reading
    // the machine and not from parsing.
    Write("Fsm/bad.json", R"({ "bad": { "states": [ { "name": "A", "startState": "B" } ] } })");
    Write(
        "Prefabs/Good.json",
        R"({ "components": [ { "type": "StateMachine", "fields": { "machine": "Fsm/good" } } ] })");
    // The failing component sits on a child, so the error has to carry a node path and not just
    // the template's name.
    Write("Prefabs/Bad.json", R"({ "children": [ { "name": "Inner", "components": [
        { "type": "StateMachine", "fields": { "machine": "Fsm/bad" } } ] } ] })");
    runtime =
        std::make_unique<Engine::Runtime>(Engine::Runtime::Options{&clock, root, 1.0f / 60.0f});
  }
  ~MachineSystemTest() override {
    // Members are destroyed only after this body ends, so without the reset the runtime would
    // still be alive while its files are deleted.
    runtime.reset();
    fs::remove_all(root);
  }
  void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // runtime is built. The parent directory must exist already, as ofstream does not create it.
    std::ofstream(root / path, std::ios::binary) << text;
  }
  Engine::Fsm::MachineSystem& Machines() { return runtime->Machines(); }

  fs::path root;
  EngineTest::CapturedErrors errors;
  Engine::ManualClock clock{0};
  std::unique_ptr<Engine::Runtime> runtime;
};

TEST_F(MachineSystemTest, ATemplateRunsItsMachineFromTheNextStepOnWithTheGlobals) {
  Machines().LoadGlobals("Configs/Globals");
  auto t = runtime->GetResources().LoadTemplate("Prefabs/Good");
  Engine::SceneObject& made = t->Instantiate();
  auto* machine = made.GetComponent<Engine::Fsm::StateMachine>();
  ASSERT_NE(machine, nullptr);
  EXPECT_FALSE(machine->IsStarted()) << "not inside an instantiation";
  // The handle is taken before the machine starts and read after the step, so it must keep
  // pointing at the machine's own variable.
  auto done = machine->Variables().FindBool("Done");
  runtime->Step(1.0f / 60.0f);
  EXPECT_TRUE(done.Get());
  EXPECT_EQ(Machines().Globals().FindInt("G.Count").Get(), 2);
  EXPECT_EQ(Machines().Load("Fsm/good").get(), machine->Document()) << "one document per path";
  EXPECT_THROW(Machines().LoadGlobals("Configs/Globals"), std::logic_error);
}

TEST_F(MachineSystemTest, AMachineThatFailsRefusesItsTemplate) {
  try {
    runtime->GetResources().LoadTemplate("Prefabs/Bad");
    FAIL() << "loaded";
  } catch (const Engine::TemplateError& e) {
    EXPECT_EQ(e.GetKind(), Engine::TemplateError::Kind::Invalid);
    EXPECT_EQ(std::string(e.what()),
              "Template 'Prefabs/Bad', node 'Bad/Inner', component 'StateMachine', field "
              "'machine': Machine document 'Fsm/bad': 'bad'.states[0].startState: unknown member");
  }
  // The outcome is kept: the same error, without reading again.
  fs::remove(root / "Fsm/bad.json");
  EXPECT_THROW(Machines().Load("Fsm/bad"), Engine::Fsm::FsmError);
}

TEST_F(MachineSystemTest, PathsAreCheckedAndMissingDocumentsNamed) {
  for (const char* path : {"../outside", "/abs", "Fsm/none"}) {
    try {
      Machines().Load(path);
      FAIL() << path;
    } catch (const Engine::Fsm::FsmError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can only match at index 0, which makes this a "starts
      // with" test; the reason after the prefix may differ for each path.
      EXPECT_EQ(what.rfind("Machine document '" + std::string(path) + "': ", 0), 0u) << what;
    }
  }
  // A machine whose document fails reports it and never starts.
  auto& o = runtime->Scenes().ActiveScene().CreateObject("lost");
  auto& machine = o.AddComponent<Engine::Fsm::StateMachine>();
  machine.SetMachinePath("Fsm/none");
  runtime->Step(1.0f / 60.0f);
  EXPECT_FALSE(machine.IsStarted());
  ASSERT_EQ(errors.entries.size(), 1u);
  // The loader's message is nested in the machine's own, which is why the document path appears
  // twice.
  EXPECT_EQ(errors.entries[0],
            "StateMachine: State machine on 'lost' (document 'Fsm/none'): Machine document "
            "'Fsm/none': not found");
}

}  // namespace
