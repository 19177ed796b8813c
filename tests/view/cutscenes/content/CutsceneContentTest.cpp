// Every cutscene template under content/resources, with its machine, read
// through the real registry: the dummy runs the dummy machine, the globals
// hold the attention queue's priority, and a bare template (no machine yet)
// is refused by the manager, which logs the stage and runs the dummy.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/SourceFiles.h"
#include "view/cutscenes/registration/CutsceneRegistration.h"
#include "view/cutscenes/runtime/CS_Constants.h"

namespace CoreGame {
namespace {

namespace fs = std::filesystem;

// Resource paths of the cutscene templates, sorted.
std::vector<std::string> CutsceneTemplates() {
  // The folder is walked with all its subfolders, and only regular files ending in ".json" are
  // kept.
  std::vector<std::string> paths;
  const fs::path root = TestSupport::ContentResources();
  for (const auto& entry : fs::recursive_directory_iterator(root / "Prefabs" / "Cutscenes")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json")
      continue;
    fs::path relative = fs::relative(entry.path(), root);
    // Resource paths are relative to the content root and have no extension.
    // "Prefabs/Cutscenes/Tutorial/tut_st_0.json" becomes "Prefabs/Cutscenes/Tutorial/tut_st_0",
    // and generic_string keeps the forward slashes on every platform.
    relative.replace_extension();
    paths.push_back(relative.generic_string());
  }
  // The directory iterator promises no order, so sorting makes the tests go through the templates
  // in the same order on every machine.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The runtime reads the real content folder. Components, actions and globals are all registered in
// the constructor, before any template is loaded, because the templates and their machines refer
// to them by name.
class CutsceneContentTest : public testing::Test {
 protected:
  CutsceneContentTest() {
    RegisterCutsceneComponents();
    RegisterCutsceneActions(rt.Runtime().Machines().GetRegistry());
    rt.Runtime().Machines().LoadGlobals("Configs/FsmGlobals");
  }
  CoreGameTest::CoreTestRuntime rt{TestSupport::ContentResources()};
};

TEST_F(CutsceneContentTest, EveryTemplateLoadsAndEachMachineItNamesIsValid) {
  const std::vector<std::string> paths = CutsceneTemplates();
  // This is a lower bound, so new templates need no change here. It also keeps the loop from
  // passing over an empty or shortened list.
  ASSERT_GE(paths.size(), 51u) << "the dummy and the fifty stage templates";
  size_t withMachine = 0;
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::shared_ptr<const Engine::Template> t;
    // A throw has to end the test here, because the pointer would still be null when it is
    // instantiated below.
    ASSERT_NO_THROW(t = rt.Runtime().GetResources().LoadTemplate(path));
    Engine::SceneObject& made = t->Instantiate();
    // A template may have no machine and still pass. The count makes sure that the document check
    // was reached at least once.
    if (auto* machine = made.GetComponent<Engine::Fsm::StateMachine>()) {
      ++withMachine;
      EXPECT_NE(machine->Document(), nullptr);
    }
  }
  EXPECT_GE(withMachine, 1u);
  // The message is built only when the check fails, so front() is never called on an empty list.
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

TEST_F(CutsceneContentTest, TheDummyPreparesAndEndsOnTheDestroyEvent) {
  auto t = rt.Runtime().GetResources().LoadTemplate(std::string(CS_Constants::cDummyCutscenePath));
  Engine::SceneObject& made = t->Instantiate();
  auto* machine = made.GetComponent<Engine::Fsm::StateMachine>();
  ASSERT_NE(machine, nullptr);
  // The handle is taken before the event is sent and read again after the frame, so it shows what
  // the machine wrote meanwhile.
  auto completed = machine->Variables().FindBool(CS_Constants::cIsCompletedFsmVariableName);
  ASSERT_TRUE(completed);
  EXPECT_NE(machine->FindState("Prepare"), nullptr);
  machine->SendEvent(CS_Constants::cFsmDestroyEventName);  // queued until the start
  // This one frame has to cover the start, the waiting event and the way to End.
  rt.Frame();
  EXPECT_TRUE(completed.Get());
  EXPECT_EQ(machine->CurrentStateName(), "End");
}

TEST_F(CutsceneContentTest, TheGlobalsHoldTheAttentionQueuePriority) {
  // Only the presence of the global is checked, so its value can be tuned without touching this
  // test.
  EXPECT_TRUE(
      rt.Runtime().Machines().Globals().FindInt(CS_Constants::cAttentionQueuePriorityGlobalName));
}

TEST_F(CutsceneContentTest, TheFirstTutorialAndItsUtilityCarryValidMachines) {
  struct Case {
    const char* path;
    const char* variable;
  };
  // The two machines report through different variables: the tutorial tells when it is completed,
  // the utility when it is inited.
  const Case cases[] = {
      {"Prefabs/Cutscenes/Tutorial/tut_st_0", "IsCompleted"},
      {"Prefabs/Cutscenes/Utils/Utils_PrepareToNarrative", "IsInited"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Engine::SceneObject& made = rt.Runtime().GetResources().LoadTemplate(c.path)->Instantiate();
    auto* machine = made.GetComponent<Engine::Fsm::StateMachine>();
    ASSERT_NE(machine, nullptr);
    // A component can be there without a document, so this is checked before its variables are
    // searched.
    ASSERT_NE(machine->Document(), nullptr);
    EXPECT_TRUE(machine->Variables().FindBool(c.variable));
  }
  EXPECT_TRUE(rt.EngineErrors().empty()) << rt.EngineErrors().front();
}

}  // namespace
}  // namespace CoreGame
