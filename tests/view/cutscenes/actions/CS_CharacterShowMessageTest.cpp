// The message action over a character with the real HUD: a message id with
// no record is logged with the state, the action, the id and the character,
// nothing shows, and the machine goes on (with the completion event, or by
// finishing).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "tests/view/cutscenes/support/CharacterStageFixture.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_MessageElement.h"

namespace CutsceneTest {
namespace {

class CS_CharacterShowMessageTest : public CharacterStageFixture {
 protected:
  // A character whose HUD is the message-showing one.
  Engine::SceneObject& MessagingCharacter(const std::string& uid) {
    Engine::SceneObject& object = rt.Scenes().ActiveScene().CreateObject(uid);
    auto& ai = object.AddComponent<BM_CharacterInteractionObject>();
    auto& view = object.AddComponent<V_Character>();
    view.characterInteraction = &ai;
    Engine::SceneObject& hudObject = object.CreateChild("hud");
    auto& hud = hudObject.AddComponent<CoreGame::UI_CharacterHUD>();
    message = &hudObject.CreateChild("message").AddComponent<CoreGame::UI_MessageElement>();
    hud.messageHUD = message;
    CoreGame::BaseUtils::TryInitialize(object);
    view.Init(uid, &hud, "Ann", {});
    return object;
  }

  CoreGame::UI_MessageElement* message = nullptr;
};

TEST_F(CS_CharacterShowMessageTest, AMessageWithoutARecordIsLoggedAndTheActionGoesOn) {
  struct Case {
    const char* members;
    const char* reached;
  } const cases[] = {
      {R"("showTime": { "value": 3 }, "waitForShow": { "value": true })", "Done"},
      {R"("showTime": { "value": 3 }, "completeShowEvent": "a")", "A"},
      {R"("showTime": { "value": 0 })", "Done"},  // shown without end
  };
  std::vector<std::string> stages;
  for (size_t i = 0; i < std::size(cases); ++i) {
    stages.push_back("msg" + std::to_string(i));
    Machine(stages.back(), std::string(R"({ "$type": "Cutscenes.CS_CharacterShowMessage, Fsm",
        "characterObject": { "var": "C" }, "messageId": { "value": "no_such_message" }, )") +
                               cases[i].members + " }");
  }
  Start(stages);
  for (size_t i = 0; i < stages.size(); ++i) {
    SCOPED_TRACE(stages[i]);
    Engine::SceneObject& guest = MessagingCharacter("guest" + std::to_string(i));
    CoreGame::ScopedLogCapture capture("CS_Manager");
    Go(stages[i], &guest);
    EXPECT_TRUE(Noted(stages[i], cases[i].reached));
    EXPECT_FALSE(message->IsActive());
    const auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string expected =
        "State 'Act', action 'Cutscenes.CS_CharacterShowMessage': no message "
        "'no_such_message' for character 'guest" +
        std::to_string(i) + "'; nothing is shown.";
    EXPECT_NE(messages[0].find(expected), std::string::npos) << messages[0];
  }
}

}  // namespace
}  // namespace CutsceneTest
