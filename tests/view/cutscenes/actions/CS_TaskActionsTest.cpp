// The stage's task actions on the real UI and the shipped model: the
// simple-token test's paths, and the hand action without its widget.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"

namespace NarrativeTest {
namespace {

// Checks the token test and the hand action by running each in a one-state machine and reading
// which state it ends in. The constructor registers two tokens before Build; a test then applies
// its inventory, calls Run to attach a fresh machine to a new scene object, and advances it with
// Step or Frame. Machines from earlier calls stay in the scene, each on its own object.
class CS_TaskActionsTest : public NarrativeScreensFixture {
 protected:
  CS_TaskActionsTest() {
    configs.AddSimpleToken("tut_st_0", 1);
    configs.AddSimpleToken("flow_1", 2);
    Build();
  }

  // One state "A" with `action`; "FINISHED" leads to "Done", "yes" to
  // "Yes", "no" to "No".
  Engine::Fsm::StateMachine& Run(const std::string& action, const std::string& variables) {
    const std::string text = R"({ "m": { "variables": { )" + variables + R"( }, "states": [
        { "name": "A", "actions": [ )" +
                             action + R"( ],
          "transitions": [ { "event": "FINISHED", "to": "Done" },
                           { "event": "yes", "to": "Yes" }, { "event": "no", "to": "No" } ] },
        { "name": "Done" }, { "name": "Yes" }, { "name": "No" } ] } })";
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    // The counter gives every parsed document its own name: "Fsm/m1", then "Fsm/m2".
    machine->SetDocument(rt.Runtime().Machines().Parse("Fsm/m" + std::to_string(++count), text));
    Engine::SceneObject& owner = Scene().CreateObject("m");
    // Ownership moves to the scene object, so the returned reference is valid only while that
    // object keeps the component. The cast is sound because the component attached is the
    // StateMachine made above.
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }

  int count = 0;
};

TEST_F(CS_TaskActionsTest, HasSimpleTokensTakesThePathOfTheWholeList) {
  pdata::PDataGameBase doc;
  // Id 1 is "tut_st_0", so that token is held and "flow_1", id 2, is not.
  ModelTest::SetSimpleTokens(doc, {1});
  ApplyAndFlush(doc);
  // The model's own answers are asserted first, so a later mismatch points at the action.
  ASSERT_TRUE(
      Root().Inventory().SimpleTokens().IsAllAvailable(std::vector<std::string>{"tut_st_0"}));
  ASSERT_FALSE(
      Root().Inventory().SimpleTokens().IsAllAvailable(std::vector<std::string>{"flow_1"}));
  struct Case {
    const char* tokens;
    bool withEvents;
    bool answer;
    const char* state;
  };
  // An empty list counts as fully available, and one missing token is enough for "No". Without
  // events the machine takes FINISHED to "Done" whatever the answer, which then shows only in "R".
  const std::vector<Case> cases{
      {"[]", true, true, "Yes"},
      {R"(["tut_st_0"])", true, true, "Yes"},
      {R"(["tut_st_0", "flow_1"])", true, false, "No"},
      {R"(["flow_1"])", false, false, "Done"},
      {R"(["tut_st_0"])", false, true, "Done"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tokens) + (c.withEvents ? " with events" : ""));
    // Begins with its own comma, so leaving it out keeps the JSON valid.
    const std::string events =
        c.withEvents ? R"(, "positiveResultEvent": "yes", "negativeResultEvent": "no")" : "";
    // "R" starts as the opposite of the expected answer, so an action that never writes it fails
    // the check.
    Engine::Fsm::StateMachine& machine =
        Run(R"({ "$type": "Cutscenes.CS_HasSimpleTokens, Fsm",
                 "simpleTokenList": { "var": "L" }, "resultCheck": { "var": "R" } )" +
                events + " }",
            std::string(R"("L": { "$type": "Fsm.Array, Fsm", "element": "String", "values": )") +
                c.tokens + R"( }, "R": { "$type": "Fsm.Bool, Fsm", "value": )" +
                (c.answer ? "false" : "true") + " }");
    Step(0.0f);
    EXPECT_EQ(machine.CurrentStateName(), c.state);
    EXPECT_EQ(machine.Variables().FindBool("R").Get(), c.answer);
  }
}

// A bare screen widget stands where the hand would be: the entry fails and
// the machine stays.
TEST_F(CS_TaskActionsTest, ClearHandWithoutTheHandStays) {
  Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_ClearHand, Fsm" })", "");
  Frame();
  // FINISHED would have led to "Done", so "A" means the action did not complete.
  EXPECT_EQ(machine.CurrentStateName(), "A");
}

}  // namespace
}  // namespace NarrativeTest
