/*
 * Runs an Animator on a controller parsed from JSON text, in frames of 0.1 s, and checks its
 * states, blends, parameters, layers and clip events. State behaviours are created by a registry
 * from the type name in the JSON, so they can't be handed the fixture; they write to its journal
 * through a global pointer instead. The fixture registers the type and sets the pointer before a
 * test loads the controller. The journal then shows the exact order of enter, update and exit
 * calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/TestSupport.h"

namespace {

using Engine::Animator;
using Engine::AnimatorController;
using Engine::AnimatorControllerError;
using Engine::AnimatorTransitionInfo;
using ::testing::ElementsAre;

// Null outside a test, which turns logging off. The fixture's destructor body clears it before the
// members go, so behaviours called while the runtime is torn down don't write to the journal.
std::vector<std::string>* g_journal = nullptr;

// Journals its calls with the layer's transition flag.
struct JournalBehaviour : Engine::StateMachineBehaviour {
  std::string tag;
  // The flag is read during the call, so an entry shows whether the animator already counts the
  // transition as finished when it calls the behaviour.
  void Log(const char* what, Animator& a, int layer) {
    if (g_journal != nullptr)
      g_journal->push_back(std::string(what) + " " + tag +
                           (a.IsInTransition(layer) ? " (blend)" : ""));
  }
  void OnStateEnter(Animator& a, int layer) override { Log("enter", a, layer); }
  void OnStateUpdate(Animator& a, int layer) override { Log("update", a, layer); }
  void OnStateExit(Animator& a, int layer) override { Log("exit", a, layer); }
};

// The tests' step counts follow from these numbers. Idle to Walk blends for 0.25 s and Walk to
// Idle switches at once. Wave has no condition to leave, just an exit time of 1.0, which is 0.5 s.
// Sit and Wave can be entered from any state.
const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Sit", "type": "Bool"},
                 {"name": "Wave", "type": "Trigger"}, {"name": "Kind", "type": "Int", "default": 2}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "length": 1.0, "loop": true,
       "events": [{"time": 0.25, "function": "Step", "parameter": "left"}],
       "behaviours": [{"type": "JournalBehaviour", "settings": {"tag": "Idle"}}]},
      {"name": "Walk", "behaviours": [{"type": "JournalBehaviour", "settings": {"tag": "Walk"}}]},
      {"name": "Sit"},
      {"name": "Wave", "length": 0.5}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "duration": 0.25,
       "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
      {"from": "Walk", "to": "Idle", "duration": 0,
       "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
      {"from": "Wave", "to": "Idle", "exitTime": 1.0}],
    "anyStateTransitions": [
      {"to": "Sit", "duration": 0.5, "conditions": [{"parameter": "Sit", "mode": "If"}]},
      {"to": "Wave", "conditions": [{"parameter": "Wave", "mode": "If"}]}]},
    {"name": "Carry", "weight": 0.0, "states": [{"name": "Empty"}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    // Must come before a controller is parsed, because an unknown behaviour type is a load error.
    // It runs for every test, so the registry is given the same name repeatedly.
    Engine::StateBehaviourRegistry::Register("JournalBehaviour", [](const nlohmann::json& s) {
      auto b = std::make_unique<JournalBehaviour>();
      b->tag = s.value("tag", "");
      return b;
    });
    g_journal = &journal;
  }
  ~AnimatorTest() override { g_journal = nullptr; }

  Animator& Make() {
    Animator& a = object.AddComponent<Animator>();
    a.SetController(AnimatorController::FromJson(kController, "Test/Controller"));
    return a;
  }
  void Step() { runtime.Step(0.1f); }

  std::vector<std::string> journal;
  EngineTest::CapturedErrors errors;
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 0.1f}};
  Engine::SceneObject& object = runtime.Scenes().ActiveScene().CreateObject("character");
};

TEST_F(AnimatorTest, LoadErrorsNameTheAssetAndTheEntry) {
  // The text says where the bad entry is: asset, layer, then state, transition or behaviour. An
  // any-state transition is named as such, since it has no source state.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "B"}]}]})",
       "Animator controller 'C', layer 'L' transition: unknown state 'B'"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}],
           "anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]})",
       "Animator controller 'C', layer 'L' any-state transition to 'A': unknown parameter 'Speed'"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "behaviours": [{"type": "BM_Nope"}]}]}]})",
       "Animator controller 'C', layer 'L' state 'A' behaviour 'BM_Nope': unknown behaviour type"},
      {R"({"layers": [{"name": "L", "defaultState": "X", "states": [{"name": "A"}]}]})",
       "Animator controller 'C', layer 'L': unknown default state 'X'"},
      {R"({"parameters": [{"name": "P", "type": "Float"}], "layers": [{"name": "L",
           "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
           "conditions": [{"parameter": "P", "mode": "If"}]}]}]})",
       "Animator controller 'C', layer 'L' transition to 'A': mode 'If' needs a flag, 'P' is a "
       "number"},
      {R"({"parameters": [{"name": "P", "type": "Vector"}], "layers": []})",
       "Animator controller 'C', parameter 'P': unknown type 'Vector'"},
  };
  for (const Case& c : cases) {
    try {
      AnimatorController::FromJson(c.json, "C");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AnimatorControllerError& e) {
      // The whole text is compared, so rewording a message means changing this table as well.
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(AnimatorTest, BehavioursEnterWhenFullyActiveAndUpdateThroughTheBlendOut) {
  Animator& a = Make();
  Step();
  EXPECT_THAT(journal, ElementsAre("enter Idle", "update Idle"));
  journal.clear();
  a.SetFloat("Speed", 1.0f);
  Step();  // the blend begins: Walk hears nothing yet
  EXPECT_TRUE(a.IsInTransition(0));
  EXPECT_EQ(a.GetAnimatorTransitionInfo(0).name, "Idle -> Walk");
  // The step that sees the condition starts the blend but doesn't advance it.
  EXPECT_FLOAT_EQ(a.GetAnimatorTransitionInfo(0).normalizedTime, 0.0f);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  Step();
  // One step into the blend: 0.1 / 0.25 = 0.4.
  EXPECT_NEAR(a.GetAnimatorTransitionInfo(0).normalizedTime, 0.4f, 1e-5f);
  // A caller's kept info reads the same.
  AnimatorTransitionInfo kept;
  a.GetAnimatorTransitionInfo(0, kept);
  EXPECT_EQ(kept.name, "Idle -> Walk");
  EXPECT_NEAR(kept.normalizedTime, 0.4f, 1e-5f);
  Step();
  Step();  // 0.3 s >= 0.25: Idle is left, Walk entered
  // Idle is updated on all three steps while the blend runs. On the last one exit, enter and
  // Walk's first update come together, without the blend mark because the transition is already
  // over.
  EXPECT_THAT(journal,
              ElementsAre("update Idle (blend)", "update Idle (blend)", "update Idle (blend)",
                          "exit Idle", "enter Walk", "update Walk"));
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // Out of the transition, nothing of the last one is left in it.
  a.GetAnimatorTransitionInfo(0, kept);
  EXPECT_EQ(kept.name, "");
  EXPECT_EQ(kept.duration, 0.0f);
  EXPECT_EQ(kept.normalizedTime, 0.0f);
  EXPECT_FALSE(a.IsInTransition(0));
  // A transition of duration 0 and Play both switch at once.
  journal.clear();
  a.SetFloat("Speed", 0.0f);
  Step();
  // With duration 0 the same three calls happen in one step and none of them sees a blend.
  EXPECT_THAT(journal, ElementsAre("exit Walk", "enter Idle", "update Idle"));
  journal.clear();
  EXPECT_TRUE(a.Play("Walk"));
  EXPECT_FALSE(a.Play("Nowhere"));
  // Play calls exit and enter immediately, without a step and without an update. The refused name
  // adds no entry and leaves the state alone.
  EXPECT_THAT(journal, ElementsAre("exit Idle", "enter Walk"));
}

TEST_F(AnimatorTest, AnyStateTriggersAndExitTimes) {
  Animator& a = Make();
  Step();
  a.SetTrigger("Wave");
  Step();
  // The Wave transition gives no duration, so the state is current after a single step.
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  // A trigger reads as a bool. Taking the transition resets it, otherwise Wave would be entered
  // again after it ended.
  EXPECT_FALSE(a.GetBool("Wave"));  // consumed
  // The step that entered Wave added no time to it, so these four bring it to 0.4 s, normalised
  // 0.8, still short of the exit time.
  Step();
  Step();
  Step();
  Step();
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  Step();  // 0.5 s: normalised time 1
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // An any-state transition to the current state is not taken again.
  a.SetBool("Sit", true);
  // Eight steps outlast the 0.5 s blend. Sit stays true throughout, so without the rule above the
  // transition would start over and IsInTransition would still be true.
  for (int i = 0; i < 8; ++i)
    Step();
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Sit"));
  EXPECT_FALSE(a.IsInTransition(0));
}

TEST_F(AnimatorTest, ParametersLayersAndMissingNames) {
  Animator& a = Make();
  EXPECT_EQ(a.GetInteger("Kind"), 2);
  a.SetInteger("Kind", 5);
  EXPECT_EQ(a.GetInteger("Kind"), 5);
  // An unknown parameter doesn't throw: the set is ignored and a get returns false. The second
  // call with the same name adds no second report.
  a.SetFloat("Nope", 1.0f);
  a.SetFloat("Nope", 2.0f);
  EXPECT_EQ(a.GetBool("Other"), false);
  EXPECT_THAT(errors.entries, ElementsAre("Animator: Parameter 'Nope' does not exist.",
                                          "Animator: Parameter 'Other' does not exist."));
  EXPECT_EQ(a.LayerCount(), 2);
  EXPECT_EQ(a.GetLayerWeight(1), 0.0f);
  // Weights are clamped to 0..1: 4 becomes 1 and -1 becomes 0.
  a.SetLayerWeight(1, 4.0f);
  EXPECT_EQ(a.GetLayerWeight(1), 1.0f);
  a.SetLayerWeight(1, -1.0f);
  EXPECT_EQ(a.GetLayerWeight(1), 0.0f);
  // A layer index past the end reads as weight 0.
  EXPECT_EQ(a.GetLayerWeight(7), 0.0f);
  EXPECT_GT(a.InstanceId(), 0);
}

TEST_F(AnimatorTest, ClipEventsCallNamedOperationsEachLoop) {
  std::vector<std::string> steps;
  // Built without a journal; it serves here just as a component on the animator's object to hold
  // the operation.
  auto& receiver = object.AddComponent<EngineTest::Recorder>();
  receiver.RegisterNamedOperation("Step", [&](const std::string& arg) { steps.push_back(arg); });
  Make();
  // Speed stays 0, so Idle isn't left and its clip wraps once.
  for (int i = 0; i < 13; ++i)
    Step();  // 1.3 s of a 1 s loop: 0.25 and 1.25
  EXPECT_THAT(steps, ElementsAre("left", "left"));
}

TEST_F(AnimatorTest, KeepStateWhenDeactivatedOnlyWithTheFlag) {
  Animator& a = Make();
  a.SetInteger("Kind", 7);
  a.Play("Walk");
  // Without the flag, switching the object off and on resets parameters as well as the state: Kind
  // returns to its default of 2 and the layer to Idle.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(a.GetInteger("Kind"), 2);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  // With the flag set, the value 7 and the state Walk both survive the same switch.
  a.keepAnimatorStateOnDisable = true;
  a.SetInteger("Kind", 7);
  a.Play("Walk");
  object.SetActive(false);
  Step();  // not stepped while inactive
  object.SetActive(true);
  EXPECT_EQ(a.GetInteger("Kind"), 7);
  EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(AnimatorTest, ControllerAssetsLoadThroughResourcesAndReportFailures) {
  Animator& a = object.AddComponent<Animator>();
  // Setting the path loads at once. A missing asset is reported, not thrown, and leaves the
  // animator without a controller.
  a.controller.SetPath("Animators/Missing");
  EXPECT_FALSE(a.HasController());
  EXPECT_THAT(errors.entries,
              ElementsAre("Animator: Animator controller 'Animators/Missing' is not found"));
  Step();  // does nothing, raises nothing
  // The count is unchanged after a step, so the failed load isn't reported again on each frame.
  EXPECT_EQ(errors.entries.size(), 1u);
}

}  // namespace
