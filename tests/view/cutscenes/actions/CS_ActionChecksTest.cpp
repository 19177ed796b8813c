// The configuration checks of the UI, pointer, order-query and character
// actions, each as its document loads, and the order questions answered
// without an order.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/fsm/MachineSystem.h"
#include "model/state/BM_Narrative.h"
#include "tests/view/cutscenes/support/ActionStageFixture.h"

namespace CutsceneTest {
namespace {

// Adds nothing to the stage fixture; it only gives these tests a suite name of their own.
class CS_ActionChecksTest : public ActionStageFixture {};

// Loads a one-state machine per case with a setting left out or empty, and expects loading itself
// to throw.
TEST_F(CS_ActionChecksTest, EachMissingSettingIsNamedWithTheAction) {
  // members is a JSON fragment for the action's body, and an empty string leaves only the type.
  // error is the part of the message to look for.
  struct Case {
    const char* action;
    const char* members;
    const char* error;
  } const cases[] = {
      {"CS_UiChangeParent", R"("parentObject": { "var": "O" })",
       "'targetObject' is null or empty."},
      {"CS_UiChangeParent", R"("targetObject": { "var": "O" })",
       "'parentObject' is null or empty."},
      {"CS_UiSetInteractable", "", "'targetObject' is null or empty."},
      {"CS_UiWaitForContentReady", "", "'targetObject' is null or empty."},
      {"CS_Utils_SmartArrowsPointer", R"("targetsGameTags": { "var": "A" })",
       "'markersGameTags' is null or empty."},
      {"CS_Utils_SmartArrowsPointer", R"("markersGameTags": { "var": "A" })",
       "'targetsGameTags' is null or empty."},
      {"CS_ActiveOrder_IsContainsRecipe", "", "'recipeId' is null or empty."},
      {"CS_ActiveOrder_IsContainsIngredient", R"("ingredientId": { "value": "" })",
       "'ingredientId' is null or empty."},
      {"CS_CharacterAI_MoveTo", R"("moveToObject": { "var": "O" })", "'characterObject' is null."},
      {"CS_CharacterAI_MoveTo", R"("characterObject": { "var": "O" })", "'moveToObject' is null."},
      {"CS_CharacterMoveTo", R"("moveToObject2": { "var": "O" })", "'characterObject' is null."},
      {"CS_CharacterAI_DriveTo", R"("characterObject": { "var": "O" })", "'moveToObject' is null."},
      {"CS_CharacterAI_LookAt", R"("characterObject": { "var": "O" })",
       "'lookAtObject' and 'lookAtObjectWithTag' is null."},
      {"CS_CharacterLookAt", "", "'characterObject' is null."},
      {"CS_CharacterAI_ChangeAnimState", "", "'characterObject' is null."},
      {"CS_CharacterReleaseControl", R"("characterObject": { "var": "O" })", "'storyId' is null."},
      {"CS_CharacterGetInfo", "", "'targetCharacterObject' is null."},
      {"CS_SpawnStoryCharacter", R"("storyId": { "value": "s" })", "'characterName' is null."},
      {"CS_SpawnStoryCharacter", R"("characterName": { "value": "c" })", "'storyId' is null."},
      {"CS_SpawnStoryCharacter",
       R"("characterName": { "value": "c" }, "storyId": { "value": "s" })",
       "'resultCharacterObject' is none."},
      {"CS_ChangeText", R"("uiObject": { "var": "O" })", "'textKey' is null or empty."},
      {"CS_InteractionWithCharacter", "", "'characterObject' is null."},
      {"CS_ChangeText", R"("textKey": { "value": "k" })", "'uiObject' is null or empty."},
      {"CS_CharacterMountFakeOrder", "", "'characterObject' is null."},
      {"CS_PlayVideo", "", "Invalid clip name!"},
      {"CS_TasksGroupObserve", R"("isSingleFire": { "value": true })",
       "'tasksGroupTypeId' is null."},
      {"CS_TasksGroupObserve", R"("tasksGroupTypeId": { "value": "Visitors" }, "isSingleFire": {})",
       "'isSingleFire' is not specified."},
      {"CS_CharacterMountOrder", "", "'characterObject' is null."},
      {"CS_CharacterMountOrder",
       R"("characterObject": { "var": "O" }, "tasksEntryTypeId": { "value": "Regular" })",
       "'tasksGroupTypeId' is empty when 'tasksEntryTypeId' is not"},
      {"CS_AddOrder_ToRecipientPool", "", "'targetCharacterObject' is null."},
  };
  for (const Case& c : cases) {
    // Several actions appear more than once, so the trace names the expected error as well.
    SCOPED_TRACE(std::string(c.action) + ": " + c.error);
    // The first literal stops in the middle of the $type string, and the action name plus , Fsm"
    // completes it. The comma is added only when members follow: CS_PlayVideo becomes { "$type":
    // "Cutscenes.CS_PlayVideo, Fsm" }, where a trailing comma would be a JSON error. O and A are
    // declared so that the members' var references have something to name.
    const std::string text = std::string(R"({ "m": { "variables": {
        "O": { "$type": "Fsm.Object, Fsm" },
        "A": { "$type": "Fsm.Array, Fsm", "element": "String" } },
      "states": [ { "name": "S", "actions": [ { "$type": "Cutscenes.)") +
                             c.action + ", Fsm\"" + (c.members[0] != '\0' ? ", " : "") + c.members +
                             " } ] } ] } }";
    try {
      rt.Runtime().Machines().Parse("Fsm/checks", text);
      // Reached only if Parse accepts the document. It records a failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      // Searched for as a substring, so the message may say more around it.
      EXPECT_NE(what.find(c.error), std::string::npos) << what;
      // The message must also name the action, so that an author can find it in a large document.
      EXPECT_NE(what.find(c.action), std::string::npos) << what;
    }
  }
}

// Gives each query action both a true and a false event, and a state for each, so a wrong answer
// would leave a visible note.
TEST_F(CS_ActionChecksTest, WithoutAnActiveOrderEveryQuestionTakesTheFalseRoad) {
  // The fragments have no braces, because the shared trueEvent and falseEvent are appended to each
  // before its object is closed.
  const char* const actions[] = {
      R"("$type": "Cutscenes.CS_ActiveOrder_GetCharacter, Fsm", "resultCharacter": { "var": "C" })",
      R"("$type": "Cutscenes.CS_ActiveOrder_IsContainsIngredient, Fsm", "ingredientId": { "value": "cheese" })",
      R"("$type": "Cutscenes.CS_ActiveOrder_IsContainsRecipe, Fsm", "recipeId": { "value": "pizza" })",
      R"("$type": "Cutscenes.CS_ActiveOrder_IsThisType, Fsm", "orderType": { "value": "MultiPortions" })",
  };
  int n = 0;
  std::vector<std::string> stages;
  for (const char* action : actions) {
    // Names follow the array order, q0 to q3. The check of q0's C below relies on the GetCharacter
    // action staying first.
    const std::string stage = "q" + std::to_string(n++);
    Stage(stage, R"("C": { "$type": "Fsm.Object, Fsm" })",
          std::string(R"({ "name": "Ask", "actions": [ { )") + action +
              R"(, "trueEvent": "yes", "falseEvent": "no" } ],
              "transitions": [ { "event": "yes", "to": "Yes" }, { "event": "no", "to": "No" } ] }, )" +
              NoteState("Yes") + ", " + NoteState("No"));
    stages.push_back(stage);
  }
  // An unset event is not sent, and the action still finishes.
  Stage("unset", "",
        R"({ "name": "Ask", "actions": [ { "$type": "Cutscenes.CS_ActiveOrder_IsThisType, Fsm" } ],
            "transitions": [ { "event": "FINISHED", "to": "Done" } ] }, )" +
            NoteState("Done"));
  stages.push_back("unset");
  Tagged("someone", "Tag_someone");
  Run(stages);
  for (const std::string& stage : stages) {
    // This stage has no Yes or No state; its own check comes after the loop.
    if (stage == "unset")
      continue;
    SCOPED_TRACE(stage);
    EXPECT_TRUE(Noted(stage, "No"));
    // Checked as well as "No", since a note for one state does not rule out a visit to the other.
    EXPECT_FALSE(Noted(stage, "Yes"));
  }
  // With no order there is no character to store, so the result variable stays null.
  EXPECT_EQ(ObjectVar("q0", "C"), nullptr);
  // Done can be reached only through FINISHED, so this note shows that the action ended without an
  // event to send.
  EXPECT_TRUE(Noted("unset", "Done"));
}

TEST_F(CS_ActionChecksTest, AMoveWithoutACharacterIsLoggedAndHoldsItsState) {
  // Both settings refer to O, which is declared but given no value. The document therefore loads,
  // unlike the CS_CharacterMoveTo case in the table above, and the missing character shows only
  // when the state runs.
  Stage("move", R"("O": { "$type": "Fsm.Object, Fsm" })",
        R"({ "name": "Move", "actions": [ { "$type": "Cutscenes.CS_CharacterMoveTo, Fsm",
            "characterObject2": { "var": "O" }, "moveToObject2": { "var": "O" } } ],
            "transitions": [ { "event": "FINISHED", "to": "Done" } ] }, )" +
            NoteState("Done"));
  // Must exist before Run, or the message would be logged with nobody capturing it.
  CoreGame::ScopedLogCapture capture("CS_Manager");
  Run({"move"});
  // Still in Move although FINISHED leads to Done, so the action has not finished.
  EXPECT_EQ(StateOf("move"), "Move");
  EXPECT_TRUE(rt.EngineErrors().empty()) << "logged, not raised";
  const auto messages = capture.Messages();
  // One matching message is enough; others in the capture do not matter.
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
    return m.find("'characterObject' is null") != std::string::npos;
  })) << ::testing::PrintToString(messages);
}

TEST_F(CS_ActionChecksTest, TheCustomersSpawnSwitchFollowsTheAction) {
  // The states are named after spawning, the setting after its opposite: Off sets
  // isCustomersSpawnDisabled to true, On sets it to false. Off has no FINISHED transition, so the
  // machine waits there for the test's event.
  Stage("off", "",
        R"({ "name": "Off", "actions": [ { "$type": "Cutscenes.CS_CharactersSpawnControl, Fsm",
            "isCustomersSpawnDisabled": { "value": true } } ],
            "transitions": [ { "event": "On", "to": "On" } ] },
          { "name": "On", "actions": [ { "$type": "Cutscenes.CS_CharactersSpawnControl, Fsm",
            "isCustomersSpawnDisabled": { "value": false } } ] })");
  Run({"off"});
  // Stops the test here if there is no narrative state, since the next lines dereference it.
  ASSERT_NE(Root().Narrative(), nullptr);
  // Checked before the event is sent, so the false below is a change made by the second action and
  // not just a starting value.
  EXPECT_TRUE(Root().Narrative()->IsCustomersSpawnDisabled().Value());
  Machine("off").SendEvent("On");
  EXPECT_FALSE(Root().Narrative()->IsCustomersSpawnDisabled().Value());
}

}  // namespace
}  // namespace CutsceneTest
