// The screen and conversation actions on the real UI: what each waits for
// before it finishes or sends its event, and the configuration checks,
// which refuse a document naming the state and the action.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/Registry.h"
#include "engine/fsm/StateMachine.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/screens/UI_CutsceneModeScreen.h"

namespace NarrativeTest {
namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;

// Each test builds a one-state machine document around the action under test, attaches it to a
// fresh scene object through Run, advances the UI with Step or Frame, and reads the outcome from
// the name of the state reached. "A" means the action is still holding its state, "Done" that it
// finished, "Shown" that it sent its own event. Refusal goes through the same Run but expects it
// to throw, and hands back the text of the exception.
class CS_NarrativeActionsTest : public NarrativeScreensFixture {
 protected:
  CS_NarrativeActionsTest() { Build(); }

  // One state "A" with `action`, "FINISHED" to "Done", "shown" to "Shown".
  Engine::Fsm::StateMachine& Run(const std::string& action, const std::string& variables = "") {
    // Both arguments are spliced into the JSON as they stand. `variables` lands inside an object,
    // so it must be bare members such as "Obj": {...} without outer braces, and empty text gives
    // an empty object. `action` lands inside an array, so it must be a complete object.
    const std::string text = R"({ "m": { "variables": { )" + variables +
                             R"( }, "states": [
        { "name": "A", "actions": [ )" +
                             action + R"( ],
          "transitions": [ { "event": "FINISHED", "to": "Done" },
                           { "event": "shown", "to": "Shown" } ] },
        { "name": "Done" }, { "name": "Shown" } ] } })";
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    // Parsing comes before the owner is created, so a document that throws here leaves no object
    // "m" in the scene.
    machine->SetDocument(rt.Runtime().Machines().Parse("Fsm/m", text));
    Engine::SceneObject& owner = Scene().CreateObject("m");
    // The machine is moved into the object, so callers must use the returned reference and not the
    // local pointer. The downcast holds because the component just attached is a StateMachine.
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }
  // Returns an empty string when the document is accepted. A caller that searches it for a
  // non-empty message then gets npos and fails, so a missing check cannot pass unnoticed.
  std::string Refusal(const std::string& action) {
    try {
      Run(action, R"("Obj": { "$type": "Fsm.Object, Fsm" })");
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(CS_NarrativeActionsTest, GetActiveScreenFinishesAtOnceWithTheCurrentScreen) {
  Engine::Fsm::StateMachine& machine =
      Run(R"({ "$type": "Cutscenes.CS_UiGetActiveScreen, Fsm", "resultObject": { "var": "Obj" } })",
          R"("Obj": { "$type": "Fsm.Object, Fsm" })");
  // A step of zero length gives the action no time to wait, so reaching "Done" shows that it
  // finished on entry.
  Step(0.0f);
  EXPECT_EQ(machine.CurrentStateName(), "Done");
  // The addresses are compared, so the variable must hold the current screen's own scene object
  // and not merely one like it.
  EXPECT_EQ(machine.Variables().FindObject("Obj").Get(), &Current()->GetSceneObject());
}

TEST_F(CS_NarrativeActionsTest, ShowScreenWaitsForTheScreenAndSendsItsEvent) {
  Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShowScreen, Fsm",
      "screenType": { "value": "CutsceneMode" }, "showedUpEvent": "shown" })");
  Step(0.0f);
  // Still in "A" after the zero step: the request alone does not count as shown.
  EXPECT_EQ(machine.CurrentStateName(), "A");
  Frame(4);
  EXPECT_EQ(Current(), &ScreenFrame<CoreGame::UI_CutsceneModeScreen>(eScreenType::CutsceneMode));
  // "Shown" is reached by the event "shown" and "Done" by FINISHED, so this also tells the
  // configured event apart from plain finishing.
  EXPECT_EQ(machine.CurrentStateName(), "Shown");
}

// The screen actions stand on the shared show-screen base: an exclusive
// show of a screen other than the main one keeps new screens from opening
// after it ends; a non-exclusive one leaves them free.
TEST_F(CS_NarrativeActionsTest, ShowScreenHoldsTheOpeningLockOnlyWhenExclusive) {
  struct Case {
    const char* exclusive;
    bool locked;
  };
  // Both cases run on one fixture, so every pass must set up and undo its own state: it starts by
  // showing Ovenry and ends by freeing the lock.
  for (const Case c : {Case{"true", true}, Case{"false", false}}) {
    SCOPED_TRACE(c.exclusive);
    controller->ShowScreen(eScreenType::Ovenry);
    Frame();
    // The flag is kept as text because it is pasted into the document as a JSON literal.
    Engine::Fsm::StateMachine& machine =
        Run(std::string(R"({ "$type": "Cutscenes.CS_UiShowScreen, Fsm",
        "screenType": { "value": "Tablet" }, "isExclusiveScreensControlMode": { "value": )") +
            c.exclusive + " } }");
    Frame(4);
    EXPECT_EQ(machine.CurrentStateName(), "Done");
    EXPECT_EQ(Current(), &ScreenFrame<CoreGame::UI_Screen>(eScreenType::Tablet));
    // The machine is already in "Done" here, so a lock that is still held has outlived the action
    // that took it.
    EXPECT_EQ(controller->IsOpeningScreenDisabled(), c.locked);
    // The lock is released for the machine's own object. Without this the lock of the "true" pass
    // would still stand in the "false" pass, which expects none.
    state.FreeOpeningScreenDisabledMode(machine.GetSceneObject());
  }
}

// eScreenType and eWidgetType come from one registration: a second one of
// either table is refused.
TEST_F(CS_NarrativeActionsTest, TheScreenEnumTablesAreRegisteredOnce) {
  Engine::Fsm::Registry registry;
  // A repeated table throws, so this also fails if the registration itself adds one of them twice.
  ASSERT_NO_THROW(CoreGame::RegisterCutsceneActions(registry));
  for (const char* name : {"eScreenType", "eWidgetType"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(registry.FindEnum(name), nullptr);
    // The second table is empty, so the repeated name is the only thing that can clash.
    EXPECT_THROW(registry.RegisterEnum(name, {}), std::logic_error);
  }
  const Engine::EnumNames& screens = *registry.FindEnum("eScreenType");
  // The table is indexed by the enum's value, so it needs one entry per screen type, in the enum's
  // order. A missing or misplaced name before Tablet would shift the entry checked next.
  ASSERT_EQ(screens.size(), CoreGame::cScreenTypesCount);
  EXPECT_EQ(screens[static_cast<size_t>(eScreenType::Tablet)].name, "Tablet");
}

TEST_F(CS_NarrativeActionsTest, HidingAWidgetAlreadyHiddenFinishesAtOnce) {
  Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShowWidget, Fsm",
      "screenType": { "value": "Cinematic" }, "show": { "value": false } })");
  Step(0.0f);
  EXPECT_EQ(machine.CurrentStateName(), "Done");
}

TEST_F(CS_NarrativeActionsTest, AConversationActionWithoutTheConversationNeverFinishes) {
  // The text key is given because a document without one is refused, as the table of configuration
  // checks below shows. That leaves the absent conversation as the reason for not finishing.
  Engine::Fsm::StateMachine& machine =
      Run(R"({ "$type": "Cutscenes.CS_ShowConversationMessage, Fsm",
      "messageTextKey": { "value": "Hello" } })");
  Frame();
  EXPECT_EQ(machine.CurrentStateName(), "A");
}

TEST_F(CS_NarrativeActionsTest, TheConfigurationChecksRefuseTheirDocuments) {
  struct Case {
    const char* action;
    const char* message;
  };
  // Each document lacks or empties the one value its message is about. Where an action needs more,
  // the rest is filled in: the congratulation window has its header and name, so the description
  // is what gets reported, and the OK tip has its message, so the character is.
  const std::vector<Case> cases{
      {R"({ "$type": "Cutscenes.CS_StartConversation, Fsm", "sceneInfo": { "SceneId": "" } })",
       "Scene Id for ConversationScreen in cutscene is empty!"},
      {R"({ "$type": "Cutscenes.CS_ChangeConversationScene, Fsm", "sceneInfo": { "SceneId": "" } })",
       "Scene Id for ConversationScreen in cutscene is empty!"},
      {R"({ "$type": "Cutscenes.CS_ShowConversationMessage, Fsm" })",
       "Message text key for ConversationScreen in cutscene is null or empty!"},
      {R"({ "$type": "Cutscenes.CS_ConversationCongratulationWindow, Fsm",
           "headerTextKey": { "value": "h" }, "nameTextKey": { "value": "n" } })",
       "DescriptionTextKey for window is empty!"},
      {R"({ "$type": "Cutscenes.CS_AddConversationCharacter, Fsm" })",
       "CharacterId for ConversationScreen is null"},
      {R"({ "$type": "Cutscenes.CS_RemoveConversationCharacter, Fsm" })",
       "CharacterId for ConversationScreen is null"},
      {R"({ "$type": "Cutscenes.CS_UiGetActiveScreen, Fsm" })", "'resultObject' is none."},
      {R"({ "$type": "Cutscenes.CS_UiShop_ShowItem, Fsm" })", "'shopLotTypeId' is null."},
      {R"({ "$type": "Cutscenes.CS_UiShowTipsOK, Fsm", "messageTextId": { "value": "m" },
           "characterId": { "value": "" } })",
       "'characterId' is null or empty."},
      {R"({ "$type": "Cutscenes.CS_UiShowTipsYesNo, Fsm" })", "'messageTextId' is null or empty."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const std::string refusal = Refusal(c.action);
    EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
    // The quotes matter: a bare A could match a letter elsewhere in the message, while 'A' is the
    // state's name as the refusal prints it.
    EXPECT_NE(refusal.find("'A'"), std::string::npos) << refusal;
  }
}

}  // namespace
}  // namespace NarrativeTest
