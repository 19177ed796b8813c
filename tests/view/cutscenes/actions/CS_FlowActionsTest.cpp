// The flow and scene-object actions: finding tagged objects (at once and
// waiting), watching objects disappear, choosing by an enum, and a nested
// machine's initialisation.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneManager.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"
#include "view/cutscenes/actions/base/CS_Utils.h"

namespace CutsceneTest {
namespace {

// Builds state machines as JSON text, runs them as stages and reads the outcome from the notes,
// the variables and the current state. The string helpers end each road in its own note state, so
// the note that appears tells which event the action sent. Objects tagged before Run can be found
// on entry, while those tagged afterwards need a Frame call before the result is read. One test
// calls the tracking helper directly, without a machine.
class CS_FlowActionsTest : public ActionStageFixture {};

// "Tags" comes preset with Tag_a and Tag_b, so a test steers the list search just by choosing
// which of the two tags gets an object.
const char* const kFindVariables = R"("Result": { "$type": "Fsm.Object, Fsm" },
    "Results": { "$type": "Fsm.Array, Fsm", "element": "Object" },
    "Tags": { "$type": "Fsm.Array, Fsm", "element": "String", "values": [ "Tag_a", "Tag_b" ] })";

// A state "Find" whose outcome leads to "Found", "NotFound" or "Done".
std::string FindStates(const std::string& members) {
  // The members are pasted behind a trailing comma, so they must be non-empty and must not end in
  // a comma themselves. The FINISHED road is the one taken when the action completes without
  // sending "found" or "notFound".
  return R"({ "name": "Find", "actions": [ { "$type": "Cutscenes.CS_FindSceneObject, Fsm",
      "resultObject": { "var": "Result" }, "resultObjects": { "var": "Results" }, )" +
         members + R"( } ],
      "transitions": [ { "event": "found", "to": "Found" }, { "event": "notFound", "to": "NotFound" },
                       { "event": "FINISHED", "to": "Done" } ] }, )" +
         NoteState("Found") + ", " + NoteState("NotFound") + ", " + NoteState("Done");
}

TEST_F(CS_FlowActionsTest, FindingAtOnceTakesTheFoundOrTheNotFoundRoad) {
  struct Case {
    const char* label;
    const char* members;
    const char* road;
    bool hasResult;
  };
  // Only Tag_a has an object here, which makes the two list cases differ. One by one, Tag_a fills
  // "Result" but Tag_b has nothing, so the road is NotFound although hasResult is true. Without
  // that flag a single hit in the list is enough for Found.
  const Case cases[] = {
      {"a tag without object, with the events", R"("gameTag": { "value": "Tag_none" },
          "objectFoundEvent": "found", "objectNotFoundEvent": "notFound")",
       "NotFound", false},
      {"a tag without object, no event", R"("gameTag": { "value": "Tag_none" })", "Done", false},
      {"a tag with an object", R"("gameTag": { "value": "Tag_a" },
          "objectFoundEvent": "found", "objectNotFoundEvent": "notFound")",
       "Found", true},
      {"one by one over a list, a tag without object", R"("gameTagsList": { "var": "Tags" },
          "isFindOnlyByOne": { "value": true },
          "objectFoundEvent": "found", "objectNotFoundEvent": "notFound")",
       "NotFound", true},
      {"all of a list", R"("gameTagsList": { "var": "Tags" },
          "objectFoundEvent": "found", "objectNotFoundEvent": "notFound")",
       "Found", true},
  };
  // Must come before Run, because none of these cases waits: an object tagged later would be
  // missed by the search on entry.
  Tagged("a", "Tag_a");
  std::vector<std::string> stages;
  for (const Case& c : cases) {
    // Stages are numbered by the current size, giving find_0 to find_4 in the order of the cases,
    // so the same index serves both arrays below. The labels are used just for the trace.
    stages.push_back("find_" + std::to_string(stages.size()));
    Stage(stages.back(), kFindVariables, FindStates(c.members));
  }
  Run(stages);
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    EXPECT_TRUE(Noted(stages[i], cases[i].road));
    EXPECT_EQ(ObjectVar(stages[i], "Result") != nullptr, cases[i].hasResult);
  }
}

// The single tag and the list are awaited together. Two of the three tags get objects first and
// the state must hold; the third one releases it.
TEST_F(CS_FlowActionsTest, WaitingWithATagAndAListCompletesOnceEveryTagHasAnObject) {
  Stage("find", kFindVariables,
        FindStates(R"("gameTag": { "value": "Tag_single" }, "gameTagsList": { "var": "Tags" },
            "isWaitForObject": { "value": true })"));
  Run({"find"});
  Tagged("a", "Tag_a");
  Tagged("b", "Tag_b");
  Frame(3);
  EXPECT_EQ(StateOf("find"), "Find") << "the single tag is awaited too";
  Engine::SceneObject& single = Tagged("single", "Tag_single");
  Frame(3);
  EXPECT_TRUE(Noted("find", "Done"));
  EXPECT_NE(ObjectVar("find", "Result"), nullptr);
  auto results = Machine("find").Variables().FindArray("Results");
  // Three is Tag_single plus the two entries of "Tags". The assertion stops the test before back()
  // is called on an array that could be empty.
  ASSERT_EQ(results.Get()->size(), 3u) << "in the order the tags reported";
  // The object for Tag_single was created last, so it stands last, although the action lists its
  // tag before the list.
  EXPECT_EQ(std::get<Engine::Fsm::ObjectRef>(results.Get()->back()).Get(), &single);
}

TEST_F(CS_FlowActionsTest, WaitingWithAnEventFinishesOnEntryAndSendsItLater) {
  // "Find" has no transition for "found" and "Waiting" has none for FINISHED. Reaching "Found"
  // therefore needs both signals in this order: the finish on entry, then the event once the
  // object exists.
  Stage("find", kFindVariables,
        R"({ "name": "Find", "actions": [ { "$type": "Cutscenes.CS_FindSceneObject, Fsm",
            "gameTag": { "value": "Tag_a" }, "isWaitForObject": { "value": true },
            "resultObject": { "var": "Result" }, "objectFoundEvent": "found" } ],
            "transitions": [ { "event": "FINISHED", "to": "Waiting" } ] },
          { "name": "Waiting", "transitions": [ { "event": "found", "to": "Found" } ] }, )" +
            NoteState("Found"));
  Run({"find"});
  // No object carries Tag_a yet, so this state proves that the action finished without waiting for
  // its result.
  EXPECT_EQ(StateOf("find"), "Waiting");
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  Frame(3);
  EXPECT_TRUE(Noted("find", "Found"));
  EXPECT_EQ(ObjectVar("find", "Result"), &a);
}

const char* const kWatchVariables = R"("A": { "$type": "Fsm.Object, Fsm" },
    "B": { "$type": "Fsm.Object, Fsm" })";

// The first state fills A and B by tag, because the watching action takes its targets from
// variables. The tagged objects must exist before Run, or the watch starts with unset targets. The
// operator is pasted in as a plain word, such as OR.
std::string WatchStates(const std::string& op, const std::string& targets) {
  return R"({ "name": "Find", "actions": [
        { "$type": "Cutscenes.CS_FindSceneObject, Fsm", "gameTag": { "value": "Tag_a" },
          "resultObject": { "var": "A" } },
        { "$type": "Cutscenes.CS_FindSceneObject, Fsm", "gameTag": { "value": "Tag_b" },
          "resultObject": { "var": "B" } } ],
      "transitions": [ { "event": "FINISHED", "to": "Watch" } ] },
    { "name": "Watch", "actions": [ { "$type": "Cutscenes.CS_WhenObjectDisappear, Fsm",
        "targetSpecificObjects": [ )" +
         targets + R"( ], "logicOperator": { "value": ")" + op + R"(" } } ],
      "transitions": [ { "event": "FINISHED", "to": "Gone" } ] }, )" +
         NoteState("Gone");
}

TEST_F(CS_FlowActionsTest, WatchedObjectsCompleteByTheirOperator) {
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  Engine::SceneObject& b = Tagged("b", "Tag_b");
  Stage("or", kWatchVariables, WatchStates("OR", R"({ "var": "A" }, { "var": "B" })"));
  Stage("and", kWatchVariables, WatchStates("AND", R"({ "var": "A" }, { "var": "B" })"));
  // "None" is declared but never assigned, so the list has one entry and no object behind it. That
  // counts as nothing to watch, even with AND.
  Stage("empty", R"("A": { "$type": "Fsm.Object, Fsm" }, "B": { "$type": "Fsm.Object, Fsm" },
                    "None": { "$type": "Fsm.Object, Fsm" })",
        WatchStates("AND", R"({ "var": "None" })"));
  Run({"or", "and", "empty"});
  EXPECT_TRUE(Noted("empty", "Gone")) << "an empty watch list completes on entry";
  EXPECT_FALSE(Noted("or", "Gone"));
  // Deactivation alone counts as disappearing. It satisfies OR at once, while AND still waits for
  // b, which is active.
  a.SetActive(false);
  Frame();
  EXPECT_TRUE(Noted("or", "Gone")) << "OR: the first deactivation";
  EXPECT_FALSE(Noted("and", "Gone"));
  // Destruction counts as well, so AND completes from one deactivated and one destroyed object.
  // Neither has to disappear in the same way or in the same frame.
  Engine::Destroy(&b);
  Frame();
  EXPECT_TRUE(Noted("and", "Gone")) << "AND: once both are gone";
}

// Both steps are a disappearance on their own, and they happen without a frame between them. The
// count has to stay at 1 even after the frame has run.
TEST_F(CS_FlowActionsTest, TrackingAnObjectDeactivatedThenDestroyedCallsBackOnce) {
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  CoreGame::WeakCallbacksStorage storage;
  int calls = 0;
  // The storage is a local of the test and stays alive until the count has been read, so a count
  // of 1 is not due to the storage going away early.
  CoreGame::CS_Utils::StartTrackObjectDisappear(a, storage,
                                                [&calls](Engine::SceneObject*) { ++calls; });
  a.SetActive(false);
  Engine::Destroy(&a);
  Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(CS_FlowActionsTest, SelectingByAnEnumTakesTheFirstEqualEntryOrLogsTheMissingValue) {
  const std::string variables = R"("Region": { "$type": "Fsm.Enum, Fsm", "enum": "eFourRegions",
        "value": "TopRight" },
      "Picked": { "$type": "Fsm.Vector3, Fsm" })";
  auto select = [](const std::string& compareTo) {
    return R"({ "name": "Select", "actions": [ { "$type": "Cutscenes.CS_SelectVector3ByEnum, Fsm",
        "enumVariable": { "var": "Region" }, "compareTo": [ )" +
           compareTo + R"( ],
        "toSelect": [ { "value": [1, 0, 0] }, { "value": [2, 0, 0] }, { "value": [3, 0, 0] } ],
        "result": { "var": "Picked" } } ] })";
  };
  // The region is TopRight, which equals entries 1 and 2 of the list. The first match wins, so
  // index 1 picks (2, 0, 0) and the duplicate's (3, 0, 0) is not used.
  Stage("twice", variables, select(R"({ "enum": "eFourRegions", "value": "TopLeft" },
                  { "enum": "eFourRegions", "value": "TopRight" },
                  { "enum": "eFourRegions", "value": "TopRight" })"));
  // The only entry is TopLeft, so nothing matches and "Picked" keeps its zero vector, even though
  // three vectors are on offer.
  Stage("missing", variables, select(R"({ "enum": "eFourRegions", "value": "TopLeft" })"));
  // The capture has to exist before Run, since the selection happens and logs while the stages
  // run.
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run({"twice", "missing"});
  EXPECT_EQ(Machine("twice").Variables().FindVector3("Picked").Get(), glm::vec3(2, 0, 0));
  EXPECT_EQ(Machine("missing").Variables().FindVector3("Picked").Get(), glm::vec3(0));
  const auto messages = capture.Messages();
  // The log gives the value as a number, not by the name used in the JSON. Searching all messages
  // keeps the check independent of other lines logged under the same name.
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
    return m.find("Enum value '6' is not present.") != std::string::npos;
  })) << ::testing::PrintToString(messages);
}

TEST_F(CS_FlowActionsTest, PlayingANestedMachineWaitsForItsInitialisation) {
  const std::string nested =
      R"({ "name": "Play", "actions": [ { "$type": "Cutscenes.CS_PlayFSM, Fsm",
      "targetFsm": { "value": "Prefabs/Cutscenes/%s" }, "resultFSM": { "var": "Nested" } } ],
      "transitions": [ { "event": "FINISHED", "to": "Played" } ] }, )" +
      NoteState("Played");
  // Works on a copy of the text, so the placeholder is still there for the second call. The text
  // must contain "%s": without it find returns npos and replace throws.
  auto play = [&nested](const std::string& name) {
    std::string text = nested;
    text.replace(text.find("%s"), 2, name);
    return text;
  };
  Template("no_inited", "no_inited");
  Write("Fsm/no_inited.json", R"({ "no_inited": { "states": [ { "name": "Idle" } ] } })");
  Template("late_inited", "late_inited");
  // "IsInited" has no starting value and turns true only in the state reached by "Go". Until that
  // event comes, the outer machine has to stay in "Play".
  Write("Fsm/late_inited.json", R"({ "late_inited": {
      "variables": { "IsInited": { "$type": "Fsm.Bool, Fsm" } },
      "states": [ { "name": "Idle", "transitions": [ { "event": "Go", "to": "Inited" } ] },
        { "name": "Inited", "actions": [ { "$type": "Fsm.SetBool, Fsm",
            "variable": { "var": "IsInited" }, "value": { "value": true } } ] } ] } })");
  const std::string variables = R"("Nested": { "$type": "Fsm.Object, Fsm" })";
  Stage("plain", variables, play("no_inited"));
  Stage("late", variables, play("late_inited"));
  Run({"plain", "late"});
  Frame(2);
  EXPECT_TRUE(Noted("plain", "Played")) << "no \"IsInited\": the first update after loading";
  EXPECT_FALSE(Noted("late", "Played"));
  Engine::SceneObject* lateObject = ObjectVar("late", "Nested");
  ASSERT_NE(lateObject, nullptr);
  // The nested object is already in the result variable while the action still waits, and the test
  // uses it to send the event that ends the wait.
  lateObject->GetComponent<Engine::Fsm::StateMachine>()->SendEvent("Go");
  Frame(2);
  EXPECT_TRUE(Noted("late", "Played"));
}

TEST_F(CS_FlowActionsTest, AnArrayCopyTakesTheElementsAndNotLaterChanges) {
  Engine::SceneObject& a = Tagged("a", "Tag_a");
  // "Source" and "Cleared" each get one object in the first state, while "Empty" stays untouched.
  // Filling "Cleared" first is what makes its later emptiness a result of the copy.
  Stage("copy", R"("Source": { "$type": "Fsm.Array, Fsm", "element": "Object" },
          "Target": { "$type": "Fsm.Array, Fsm", "element": "Object" },
          "Empty": { "$type": "Fsm.Array, Fsm", "element": "Object" },
          "Cleared": { "$type": "Fsm.Array, Fsm", "element": "Object" })",
        R"({ "name": "Find", "actions": [ { "$type": "Cutscenes.CS_FindSceneObject, Fsm",
            "gameTag": { "value": "Tag_a" }, "resultObjects": { "var": "Source" } },
          { "$type": "Cutscenes.CS_FindSceneObject, Fsm",
            "gameTag": { "value": "Tag_a" }, "resultObjects": { "var": "Cleared" } } ],
          "transitions": [ { "event": "FINISHED", "to": "Copy" } ] },
        { "name": "Copy", "actions": [
          { "$type": "Cutscenes.ArrayCopy, Fsm", "arraySource": { "var": "Source" },
            "arrayTarget": { "var": "Target" } },
          { "$type": "Cutscenes.ArrayCopy, Fsm", "arraySource": { "var": "Empty" },
            "arrayTarget": { "var": "Cleared" } } ] })");
  Run({"copy"});
  auto& variables = Machine("copy").Variables();
  auto* source = variables.FindArray("Source").Get();
  auto* target = variables.FindArray("Target").Get();
  ASSERT_EQ(target->size(), 1u);
  EXPECT_EQ(std::get<Engine::Fsm::ObjectRef>(target->front()).Get(), &a) << "the same object";
  EXPECT_TRUE(variables.FindArray("Cleared").Get()->empty()) << "an empty source empties it";
  // Both pointers lead to the arrays of the running machine. Clearing the source through one and
  // still finding one element through the other shows that the arrays do not share their storage.
  source->clear();
  EXPECT_EQ(target->size(), 1u);
}

}  // namespace
}  // namespace CutsceneTest
