// The stock actions, each in a machine of its own.
#include <string>

#include <gtest/gtest.h>

#include "engine/fsm/StockActions.h"
#include "tests/engine/fsm/FsmFixture.h"

namespace {

using EngineTest::FsmFixture;

// A machine whose state "Run" holds `action`; "Yes", "No" and "Other" are
// reached by the events of those names, "Done" by FINISHED.
std::string Around(const std::string& action) {
  return R"({ "m": { "variables": {
      "B": { "$type": "Fsm.Bool, Fsm" }, "I": { "$type": "Fsm.Int, Fsm", "value": 4 },
      "F": { "$type": "Fsm.Float, Fsm" }, "S": { "$type": "Fsm.String, Fsm", "value": "abc" },
      "O": { "$type": "Fsm.Object, Fsm" } },
    "states": [
      { "name": "Run", "actions": [ )" +
         action + R"( ],
        "transitions": [ { "event": "FINISHED", "to": "Done" }, { "event": "Yes", "to": "Yes" },
                         { "event": "No", "to": "No" }, { "event": "Other", "to": "Other" } ] },
      { "name": "Done", "actions": [ { "$type": "Fsm.Wait, Fsm" } ] },
      { "name": "Yes", "actions": [ { "$type": "Fsm.Wait, Fsm" } ] },
      { "name": "No", "actions": [ { "$type": "Fsm.Wait, Fsm" } ] },
      { "name": "Other", "actions": [ { "$type": "Fsm.Wait, Fsm" } ] } ] } })";
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct ActionCase {
  const char* name;
  std::string action;
  const char* state;  // where the machine is after one step
};

// The TEST_F cases below use this class too, but they must not call GetParam(), which has a value
// only in tests made by TEST_P.
class StockActions : public FsmFixture, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(StockActions, EndInTheirState) {
  auto& m = Machine(Around(GetParam().action));
  Step();
  EXPECT_EQ(m.CurrentStateName(), GetParam().state);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.entries.empty()) << errors.entries.front();
}

// Several rows leave a field out to pin what that means. In BoolTestUnsetEvent the missing value
// counts as false and the missing isFalse sends nothing, so the action just finishes and FINISHED
// leads to Done. In IntGreater the missing integer2 counts as less than I's 4, which gives
// "Other". A wait of 0 ends within the one step, while 0.5 s is far longer than a step and leaves
// the machine in Run.
INSTANTIATE_TEST_SUITE_P(
    Table,
    StockActions,
    ::testing::Values(
        ActionCase{
            "BoolTestFalse",
            R"({ "$type": "Fsm.BoolTest, Fsm", "value": { "var": "B" }, "isTrue": "Yes", "isFalse": "No" })",
            "No"},
        ActionCase{
            "BoolTestTrue",
            R"({ "$type": "Fsm.BoolTest, Fsm", "value": { "value": true }, "isTrue": "Yes" })",
            "Yes"},
        ActionCase{"BoolTestUnsetEvent", R"({ "$type": "Fsm.BoolTest, Fsm", "isTrue": "Yes" })",
                   "Done"},
        ActionCase{
            "IntEqual",
            R"({ "$type": "Fsm.IntCompare, Fsm", "integer1": { "var": "I" }, "integer2": { "value": 4 }, "equal": "Yes", "lessThan": "No", "greaterThan": "Other" })",
            "Yes"},
        ActionCase{
            "IntLess",
            R"({ "$type": "Fsm.IntCompare, Fsm", "integer1": { "var": "I" }, "integer2": { "value": 5 }, "equal": "Yes", "lessThan": "No", "greaterThan": "Other" })",
            "No"},
        ActionCase{
            "IntGreater",
            R"({ "$type": "Fsm.IntCompare, Fsm", "integer1": { "var": "I" }, "equal": "Yes", "lessThan": "No", "greaterThan": "Other" })",
            "Other"},
        ActionCase{
            "StringEqual",
            R"({ "$type": "Fsm.StringCompare, Fsm", "value": { "var": "S" }, "compareTo": { "value": "abc" }, "equal": "Yes", "notEqual": "No" })",
            "Yes"},
        ActionCase{
            "StringNotEqual",
            R"({ "$type": "Fsm.StringCompare, Fsm", "value": { "var": "S" }, "equal": "Yes", "notEqual": "No" })",
            "No"},
        ActionCase{"SendEvent", R"({ "$type": "Fsm.SendEvent, Fsm", "sendEvent": "Other" })",
                   "Other"},
        ActionCase{"SendEventUnset", R"({ "$type": "Fsm.SendEvent, Fsm" })", "Done"},
        ActionCase{"WaitZero",
                   R"({ "$type": "Fsm.Wait, Fsm", "time": { "value": 0 }, "finishEvent": "Yes" })",
                   "Yes"},
        ActionCase{"WaitLonger", R"({ "$type": "Fsm.Wait, Fsm", "time": { "value": 0.5 } })",
                   "Run"},
        ActionCase{"NextFrameNotThisOne",
                   R"({ "$type": "Fsm.NextFrame, Fsm", "sendEvent": "Yes" })", "Run"}),
    [](const ::testing::TestParamInfo<ActionCase>& p) { return std::string(p.param.name); });

TEST_F(StockActions, SetValuesWriteTheirVariables) {
  // The actions run in array order, so of the two writes to S the later one, "xyz", remains. The
  // last SetInt names no variable; its 9 must not end up in I, which keeps -3.
  auto& m = Machine(Around(
      R"({ "$type": "Fsm.SetBool, Fsm", "variable": { "var": "B" }, "value": { "value": true } },
      { "$type": "Fsm.SetInt, Fsm", "variable": { "var": "I" }, "value": { "value": -3 } },
      { "$type": "Fsm.SetFloat, Fsm", "variable": { "var": "F" }, "value": { "value": 2.5 } },
      { "$type": "Fsm.SetString, Fsm", "variable": { "var": "S" }, "value": { "var": "S" } },
      { "$type": "Fsm.SetString, Fsm", "variable": { "var": "S" }, "value": { "value": "xyz" } },
      { "$type": "Fsm.SetObject, Fsm", "variable": { "var": "O" } },
      { "$type": "Fsm.SetInt, Fsm", "value": { "value": 9 } })"));
  // O is filled first, so that the null found at the end can come only from the SetObject action.
  m.Variables().FindObject("O").Set(&m.GetSceneObject());
  Step();
  auto& vars = m.Variables();
  EXPECT_TRUE(vars.FindBool("B").Get());
  EXPECT_EQ(vars.FindInt("I").Get(), -3) << "an output that is none writes nothing";
  EXPECT_EQ(vars.FindFloat("F").Get(), 2.5f);
  EXPECT_EQ(vars.FindString("S").Get(), "xyz");
  EXPECT_EQ(vars.FindObject("O").Get(), nullptr) << "set from none";
  // Done is reached only if every action finished, including the SetInt without a variable.
  EXPECT_EQ(m.CurrentStateName(), "Done");
}

TEST_F(StockActions, WaitAndNextFrameFinishInLaterUpdates) {
  auto& wait = Machine(
      Around(R"({ "$type": "Fsm.Wait, Fsm", "time": { "value": 0.05 }, "finishEvent": "Yes" })"));
  auto& next = Machine(Around(R"({ "$type": "Fsm.NextFrame, Fsm", "sendEvent": "No" })"));
  Step();
  // The step that enters the state counts towards the wait: after two steps about 0.033 s have
  // passed, which is still short of 0.05 s. NextFrame lets the step it was entered in go by and
  // sends its event in this one.
  Step();
  EXPECT_EQ(wait.CurrentStateName(), "Run");
  EXPECT_EQ(next.CurrentStateName(), "No");
  Step();
  EXPECT_EQ(wait.CurrentStateName(), "Yes") << "three frames of 1/60 s reach 0.05 s";
}

TEST_F(StockActions, ObjectActionsReachTheObjectOfTheirParameter) {
  auto& target = Machine(Around(R"({ "$type": "Fsm.Wait, Fsm" })"), "target");
  // The order of the two actions matters. An inactive machine keeps its events waiting, so
  // deactivating the target first would leave it in Run. The target is also made before the
  // sender, so it has entered Run by the time "Yes" arrives.
  auto& sender = Machine(Around(
      R"({ "$type": "Fsm.SendEventToObject, Fsm", "gameObject": { "var": "O" }, "sendEvent": "Yes" },
      { "$type": "Fsm.ActivateObject, Fsm", "gameObject": { "var": "O" }, "activate": { "value": false } })"));
  // O has no value in the document, so the target must be set before the step in which the
  // sender's actions read it.
  sender.Variables().FindObject("O").Set(&target.GetSceneObject());
  Step();
  EXPECT_EQ(target.CurrentStateName(), "Yes");
  EXPECT_FALSE(target.GetSceneObject().ActiveSelf());
  // From here on the reference `target` must not be used, as its object is gone; only the sender's
  // variable is read.
  Engine::DestroyImmediate(&target.GetSceneObject());
  EXPECT_EQ(sender.Variables().FindObject("O").Get(), nullptr) << "object variables are weak";
}

}  // namespace
