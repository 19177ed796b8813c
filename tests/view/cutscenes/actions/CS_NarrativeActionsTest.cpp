// The screen and conversation actions on the real UI: what each waits for
// before it finishes or sends its event, and the configuration checks,
// which refuse a document naming the state and the action.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/screens/UI_CutsceneModeScreen.h"

namespace NarrativeTest {
namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;

class CS_NarrativeActionsTest : public NarrativeScreensFixture {
 protected:
  CS_NarrativeActionsTest() { Build(); }

  // One state "A" with `action`, "FINISHED" to "Done", "shown" to "Shown".
  Engine::Fsm::StateMachine& Run(const std::string& action, const std::string& variables = "") {
    const std::string text = R"({ "m": { "variables": { )" + variables +
                             R"( }, "states": [
        { "name": "A", "actions": [ )" +
                             action + R"( ],
          "transitions": [ { "event": "FINISHED", "to": "Done" },
                           { "event": "shown", "to": "Shown" } ] },
        { "name": "Done" }, { "name": "Shown" } ] } })";
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(rt.Runtime().Machines().Parse("Fsm/m", text));
    Engine::SceneObject& owner = Scene().CreateObject("m");
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }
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
  Step(0.0f);
  EXPECT_EQ(machine.CurrentStateName(), "Done");
  EXPECT_EQ(machine.Variables().FindObject("Obj").Get(), &Current()->GetSceneObject());
}

TEST_F(CS_NarrativeActionsTest, ShowScreenWaitsForTheScreenAndSendsItsEvent) {
  Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShowScreen, Fsm",
      "screenType": { "value": "CutsceneMode" }, "showedUpEvent": "shown" })");
  Step(0.0f);
  EXPECT_EQ(machine.CurrentStateName(), "A");
  Frame(4);
  EXPECT_EQ(Current(), &ScreenFrame<CoreGame::UI_CutsceneModeScreen>(eScreenType::CutsceneMode));
  EXPECT_EQ(machine.CurrentStateName(), "Shown");
}

TEST_F(CS_NarrativeActionsTest, HidingAWidgetAlreadyHiddenFinishesAtOnce) {
  Engine::Fsm::StateMachine& machine = Run(R"({ "$type": "Cutscenes.CS_UiShowWidget, Fsm",
      "screenType": { "value": "Cinematic" }, "show": { "value": false } })");
  Step(0.0f);
  EXPECT_EQ(machine.CurrentStateName(), "Done");
}

TEST_F(CS_NarrativeActionsTest, AConversationActionWithoutTheConversationNeverFinishes) {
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
    EXPECT_NE(refusal.find("'A'"), std::string::npos) << refusal;
  }
}

}  // namespace
}  // namespace NarrativeTest
