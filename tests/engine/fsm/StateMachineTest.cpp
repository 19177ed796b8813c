// The ordering rules of running machines, pinned by the journal of their
// actions' hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/fsm/StateMachine.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/fsm/FsmFixture.h"

namespace {

using EngineTest::FsmFixture;
using EngineTest::Journal;
using EngineTest::LogAction;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs small JSON machines made of logging actions and compares the journal of hook calls with an
// exact list, so a change of order between machines, states or actions fails the match. A machine
// is made first, then begins in a Step; events reach it through SendEvent or from inside a hook.
// Many tests clear the journal between phases, so that a list covers only the calls made since. In
// the document below "go" is both a transition of A and a global one, which shows which of the two
// is preferred.
constexpr std::string_view kTwoStates = R"({ "m": {
  "states": [
    { "name": "A",
      "actions": [ { "$type": "Test.Log, Fsm", "tag": "a1" },
                   { "$type": "Test.Log, Fsm", "tag": "a2", "finish": false } ],
      "transitions": [ { "event": "go", "to": "B" } ] },
    { "name": "B", "actions": [ { "$type": "Test.Log, Fsm", "tag": "b" } ] } ],
  "globalTransitions": [ { "event": "back", "to": "A" }, { "event": "go", "to": "A" } ] } })";

class StateMachineTest : public FsmFixture {};

TEST_F(StateMachineTest, StartsInTheFrameStepThenTakesTransitionsInOrder) {
  auto& m = Machine(kTwoStates);
  EXPECT_THAT(journal, IsEmpty()) << "nothing runs inside AddComponent";
  EXPECT_FALSE(m.IsStarted());
  Step();
  // The actions of every state are awakened before the first entry, so b gets OnAwake here
  // although B has not been entered.
  EXPECT_THAT(journal,
              ElementsAre("a1.OnAwake", "a2.OnAwake", "b.OnAwake", "a1.OnEnter", "a2.OnEnter"));
  journal.clear();
  m.SendEvent("go");  // the state's own transition wins over the global one
  // No Step lies between the event and this check: a started, idle machine takes the transition
  // before SendEvent returns. Had the global transition won, A would have been entered again and b
  // would be missing.
  EXPECT_THAT(journal, ElementsAre("a1.OnExit", "a2.OnExit", "b.OnEnter"));
  EXPECT_EQ(m.CurrentStateName(), "B");
  journal.clear();
  m.SendEvent("nothing");
  m.SendEvent("");
  EXPECT_THAT(journal, IsEmpty()) << "an event without a transition is dropped";
  m.SendEvent("go");  // the global one, from B
  EXPECT_THAT(journal, ElementsAre("b.OnExit", "a1.OnEnter", "a2.OnEnter"));
  journal.clear();
  m.SendEvent("back");  // re-entering the current state exits it first
  EXPECT_THAT(journal, ElementsAre("a1.OnExit", "a2.OnExit", "a1.OnEnter", "a2.OnEnter"));
  journal.clear();
  Step();
  EXPECT_THAT(journal, IsEmpty()) << "OnAwake runs once";
}

TEST_F(StateMachineTest, AnEventFromAnEntryHookSkipsTheRestOfThatEntry) {
  auto& m = Machine(R"({ "m": { "states": [
    { "name": "A",
      "actions": [ { "$type": "Test.Log, Fsm", "tag": "x1", "enterEvent": "go" },
                   { "$type": "Test.Log, Fsm", "tag": "x2" } ],
      "transitions": [ { "event": "go", "to": "B" } ] },
    { "name": "B", "actions": [ { "$type": "Test.Log, Fsm", "tag": "y", "finish": false } ] } ] } })");
  Step();
  // x1 sends "go" from its own OnEnter, so the entry loop ends there. x2 was awakened but never
  // entered, and so it gets no OnExit either; only x1 is exited before y is entered.
  EXPECT_THAT(journal, ElementsAre("x1.OnAwake", "x2.OnAwake", "y.OnAwake", "x1.OnEnter",
                                   "x1.OnExit", "y.OnEnter"));
  EXPECT_EQ(m.CurrentStateName(), "B");
  EXPECT_FALSE(m.FindState("A")->ActionAt(1).IsEntered());
}

TEST_F(StateMachineTest, EventsFromExitHooksAndBeforeTheStartWaitInTheQueue) {
  // Both A and B answer "next", but with different targets, so the last state tells where the
  // queued event was taken: from A it would lead back to A, from B it leads to C.
  auto& m = Machine(R"({ "m": { "states": [
    { "name": "A", "actions": [ { "$type": "Test.Log, Fsm", "tag": "p", "exitEvent": "next" } ],
      "transitions": [ { "event": "go", "to": "B" }, { "event": "next", "to": "A" } ] },
    { "name": "B", "actions": [ { "$type": "Test.Log, Fsm", "tag": "q", "finish": false } ],
      "transitions": [ { "event": "next", "to": "C" } ] },
    { "name": "C", "actions": [ { "$type": "Test.Log, Fsm", "tag": "r", "finish": false } ] } ] } })");
  m.SendEvent("go");  // not started: waits for the start
  EXPECT_THAT(journal, IsEmpty());
  Step();
  // The exit hook's "next" is taken once the transition to B is done, so
  // from B, not from A.
  EXPECT_THAT(journal, ElementsAre("p.OnAwake", "q.OnAwake", "r.OnAwake", "p.OnEnter", "p.OnExit",
                                   "q.OnEnter", "q.OnExit", "r.OnEnter"));
  EXPECT_EQ(m.CurrentStateName(), "C");
}

TEST_F(StateMachineTest, FinishedFollowsTheLastFinishOfTheState) {
  auto& m = Machine(R"({ "m": { "states": [
    { "name": "A", "actions": [ { "$type": "Test.Log, Fsm", "tag": "a" },
                                { "$type": "Test.Log, Fsm", "tag": "b" } ],
      "transitions": [ { "event": "FINISHED", "to": "Empty" } ] },
    { "name": "Empty", "transitions": [ { "event": "FINISHED", "to": "Late" } ] },
    { "name": "Late", "actions": [ { "$type": "Test.Log, Fsm", "tag": "l", "finish": false,
                                     "update": true, "finishOnUpdate": true } ],
      "transitions": [ { "event": "FINISHED", "to": "End" } ] },
    { "name": "End", "actions": [ { "$type": "Test.Log, Fsm", "tag": "e", "finish": false } ] } ] } })");
  Step();
  // FINISHED after A's entry loop, then at once from the state without
  // actions; Late finishes in its first update.
  EXPECT_THAT(journal, ElementsAre("a.OnAwake", "b.OnAwake", "l.OnAwake", "e.OnAwake", "a.OnEnter",
                                   "b.OnEnter", "a.OnExit", "b.OnExit", "l.OnEnter", "l.OnUpdate",
                                   "l.OnExit", "e.OnEnter"));
  // A single Step covered the whole path. Late was entered and had its first update in that same
  // step, so its finish did not have to wait for another one.
  EXPECT_EQ(m.CurrentStateName(), "End");
}

TEST_F(StateMachineTest, AnEndlessChainStopsTheMachineNamingItsStates) {
  // Neither state has actions, so each one finishes as soon as it is entered and sends the machine
  // to the other. Without a limit on the chain, Step would never return.
  auto& m = Machine(R"({ "m": { "states": [
    { "name": "Ping", "transitions": [ { "event": "FINISHED", "to": "Pong" } ] },
    { "name": "Pong", "transitions": [ { "event": "FINISHED", "to": "Ping" } ] } ] } })",
                    "looper");
  Step();
  EXPECT_TRUE(m.IsStopped());
  ASSERT_EQ(errors.entries.size(), 1u);
  // Each state is named once, however often the chain passed through it.
  EXPECT_EQ(errors.entries[0],
            "StateMachine: State machine on 'looper' (document 'test/doc'): more than 64 "
            "transitions in one chain, through states 'Ping', 'Pong'; the machine stops");
}

TEST_F(StateMachineTest, UpdatesGoToOptedInActionsInStartOrderAndWaitWhileInactive) {
  // The '%' stands for the tag that tells two machines apart in the journal. The action "quiet"
  // does not ask for updates, so it shows up only when the state is left.
  constexpr std::string_view kUpdating = R"({ "m": { "states": [
    { "name": "A", "actions": [ { "$type": "Test.Log, Fsm", "tag": "%", "update": true },
                                { "$type": "Test.Log, Fsm", "tag": "quiet", "finish": false } ],
      "transitions": [ { "event": "go", "to": "B" } ] },
    { "name": "B" } ] } })";
  auto text = [&](const char* tag) {
    std::string t(kUpdating);
    t.replace(t.find('%'), 1, tag);
    return t;
  };
  // The machine tagged "second" starts a whole step before the one tagged "first", so the expected
  // order can come only from the order of starting and not from the tags.
  auto& second = Machine(text("second"));
  Step();
  Machine(text("first"));
  Step();
  journal.clear();
  Step();
  EXPECT_THAT(journal, ElementsAre("second.OnUpdate", "first.OnUpdate"))
      << "finished or not, in start order";
  journal.clear();
  second.GetSceneObject().SetActive(false);
  second.SendEvent("go");
  Step();
  EXPECT_THAT(journal, ElementsAre("first.OnUpdate")) << "no update, the event waits";
  journal.clear();
  second.GetSceneObject().SetActive(true);
  Step();
  // The waiting "go" is taken in this step, at second's place in the order and ahead of first's
  // update. second logs no OnUpdate because it has already left A, and B has no actions to enter.
  EXPECT_THAT(journal, ElementsAre("second.OnExit", "quiet.OnExit", "first.OnUpdate"));
  EXPECT_EQ(second.CurrentStateName(), "B");
}

TEST_F(StateMachineTest, AMachineMadeDuringTheStepStartsInTheNextOne) {
  auto doc = Doc(R"({ "m": { "states": [
    { "name": "A", "actions": [ { "$type": "Test.Log, Fsm", "tag": "a" } ] } ] } })");
  Engine::Fsm::StateMachine* made = nullptr;
  // The hook is static, so it also fires for the actions of the machine it makes. The null check
  // keeps that machine from making yet another when it enters its own state.
  LogAction::onEnter = [&](LogAction&) {
    if (made == nullptr)
      made = &Machine(doc, "made");
  };
  Machine(doc);
  Step();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->IsStarted());
  // One OnAwake and one OnEnter belong to the outer machine. The inner one was added while the
  // step was running and has not even awakened its actions.
  EXPECT_THAT(journal, ElementsAre("a.OnAwake", "a.OnEnter"));
  Step();
  EXPECT_TRUE(made->IsStarted());
}

TEST_F(StateMachineTest, StopRunsTheExitHooksOnceAndIsFinal) {
  auto& m = Machine(kTwoStates);
  Step();
  journal.clear();
  // The first call exits A's two actions. The second Stop, the event and the step after it must
  // add nothing to the journal.
  m.Stop();
  m.Stop();
  m.SendEvent("go");
  Step();
  EXPECT_THAT(journal, ElementsAre("a1.OnExit", "a2.OnExit"));
  EXPECT_TRUE(m.IsStopped());
  // A stopped machine has no current state, so code that reads CurrentState() must allow for null.
  EXPECT_EQ(m.CurrentState(), nullptr);
  EXPECT_EQ(runtime.Machines().RunningCount(), 0u);
}

TEST_F(StateMachineTest, AFailingHookIsReportedAndTheNextActionRuns) {
  auto& m = Machine(R"({ "m": { "states": [
    { "name": "Prepare", "actions": [ { "$type": "Test.Log, Fsm", "tag": "bad", "fail": "OnEnter" },
                                      { "$type": "Test.Log, Fsm", "tag": "good" } ],
      "transitions": [ { "event": "FINISHED", "to": "Done" } ] },
    { "name": "Done" } ] } })",
                    "intro");
  Step();
  EXPECT_THAT(journal, ElementsAre("bad.OnAwake", "good.OnAwake", "bad.OnEnter", "good.OnEnter"));
  ASSERT_EQ(errors.entries.size(), 1u);
  // The action is identified by its index in the state, counted from 0, and by its type name
  // without the ", Fsm" part.
  EXPECT_EQ(errors.entries[0],
            "StateMachine: State machine on 'intro' (document 'test/doc'), state 'Prepare', "
            "action 0 'Test.Log', OnEnter: bad broke");
  // The failed action counts as unfinished although "good" finished, so FINISHED is not sent and
  // the machine does not go on to Done.
  EXPECT_FALSE(m.CurrentState()->ActionAt(0).IsFinished());
  EXPECT_EQ(m.CurrentStateName(), "Prepare") << "the failed action never finished";
}

TEST_F(StateMachineTest, ActionsAreDisposedOnceInStateAndActionOrder) {
  auto& m = Machine(kTwoStates);
  Step();
  // B's action is disposed by hand before the journal is cleared. If releasing the machine
  // disposed it again, a "b.OnDispose" would follow the two entries expected below.
  m.StateAt(1).ActionAt(0).Dispose();
  journal.clear();
  Engine::DestroyImmediate(&m.GetSceneObject());
  EXPECT_THAT(journal, ElementsAre("a1.OnDispose", "a2.OnDispose"))
      << "no exit hook on release; what was disposed stays so";
}

TEST_F(StateMachineTest, EachMachineOwnsItsActionsAndVariables) {
  auto doc = Doc(R"({ "m": {
    "variables": { "Done": { "$type": "Fsm.Bool, Fsm", "value": false } },
    "states": [ { "name": "A", "actions": [
      { "$type": "Fsm.SetBool, Fsm", "variable": { "var": "Done" }, "value": { "value": true } } ] } ] } })");
  auto& one = Machine(doc, "one");
  auto& two = Machine(doc, "two");
  Engine::Fsm::BoolVar done = two.Variables().FindBool("Done");
  ASSERT_TRUE(done);
  EXPECT_FALSE(two.Variables().FindInt("Done")) << "looked up by kind";
  // While its object is inactive, two does not start, so only one runs SetBool in the next step.
  // If the machines shared the variables of their common document, two's Done would turn true as
  // well.
  two.GetSceneObject().SetActive(false);
  Step();
  EXPECT_TRUE(one.Variables().FindBool("Done").Get());
  EXPECT_FALSE(done.Get());
  EXPECT_NE(&one.StateAt(0).ActionAt(0), &two.StateAt(0).ActionAt(0));
  two.GetSceneObject().SetActive(true);
  Step();
  EXPECT_TRUE(done.Get()) << "the handle taken before the start stays valid";
}

TEST_F(StateMachineTest, AnEventToAnObjectReachesEveryMachineOnIt) {
  auto& first = Machine(kTwoStates, "both");
  // This overload puts the machine on an object that exists already, so both components sit on the
  // object "both".
  auto& second = Machine(first.GetSceneObject(), Doc(kTwoStates));
  Step();
  Engine::Fsm::StateMachine::SendEventToObject(first.GetSceneObject(), "go");
  EXPECT_EQ(first.CurrentStateName(), "B");
  EXPECT_EQ(second.CurrentStateName(), "B");
  std::vector<Engine::Fsm::StateMachine*> on;
  // The result goes into the caller's vector, in the order in which the machines were added to the
  // object.
  Engine::Fsm::StateMachine::MachinesOn(first.GetSceneObject(), on);
  EXPECT_THAT(on, ElementsAre(&first, &second));
}

}  // namespace
