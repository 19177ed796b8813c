// What the conversation refuses from its view data and texts, on the real
// screen: a scene, figure or phone template that leaves the content root is
// not loaded and is logged, a scene template that is not there is logged,
// and a CharAnim name the figure does not know is warned about; in every
// case the conversation goes on to its message.
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_conversation_screen.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"

#include "core/logging/CapturingAppender.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"

namespace NarrativeTest {
namespace {

// One table row for the whole run: scene, speaker and text go into the machine that Play builds,
// level and logged describe the log entry that must turn up, and shown is what the player must be
// able to read at the end. speaker holds raw JSON members and not a value, because a phone row
// needs two members where a figure row needs one.
struct RefusalCase {
  const char* name;
  const char* scene;
  const char* speaker;  // the message's characterInfo members
  const char* text;
  CoreGame::Level level;
  // Matched as a substring of one entry's message, so a row quotes only the part that identifies
  // its refusal.
  const char* logged;
  // Differs from text only where text carries a marker.
  const char* shown;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class UI_ConversationRefusalsTest : public NarrativeScreensFixture,
                                    public ::testing::WithParamInterface<RefusalCase> {
 protected:
  // Fills the three view data tables before Build is called. Each table of named entries keeps a
  // usable one, PizzaSofa or story_guest, beside the bad ones, so a row can break one thing and
  // leave the rest of its conversation in order.
  UI_ConversationRefusalsTest() {
    client_view_data::ViewDataConversationScreen scenes;
    (*scenes.mutable_scenes())["PizzaSofa"].set_prefab("Prefabs/UI/Conversation/Scenes/PizzaSofa");
    (*scenes.mutable_scenes())["Outside"].set_prefab("../Outside/Scene");
    (*scenes.mutable_scenes())["Gone"].set_prefab("Prefabs/UI/Conversation/Scenes/Gone");
    configs.conversationView = scenes;
    client_view_data::ViewDataCharactersCollection characters;
    auto& guest = (*characters.mutable_personalizedcharactersdata())["story_guest"];
    guest.set_name("char_story_guest_name");
    guest.mutable_conversationdata()->set_prefabname(
        "Prefabs/UI/Conversation/Characters/story_guest");
    // Shares its name key with story_guest, so the two differ only in the template, here an
    // absolute path.
    auto& stranger = (*characters.mutable_personalizedcharactersdata())["stranger"];
    stranger.set_name("char_story_guest_name");
    stranger.mutable_conversationdata()->set_prefabname("/Figures/stranger");
    configs.charactersView = characters;
    client_view_data::ViewDataPrefabsCollection prefabs;
    // This template is one global setting and belongs to no character, so it is in place for all
    // rows; only the APhone row expects a log entry about it.
    prefabs.mutable_prefabs_global()->set_prefab_conversation_player_phone("../Phone");
    configs.prefabs = prefabs;
    Build();
  }

  // Builds a machine of two states: Start opens the conversation on the case's scene and M1 shows
  // its message. M1 is entered only through FINISHED, so reaching it shows that a refused scene
  // did not hold up the start.
  Engine::Fsm::StateMachine& Play(const RefusalCase& c) {
    // The quotes around scene and text are part of the literals, while speaker is placed between
    // braces as it stands. Nothing is escaped, so a quote or backslash in a row's text would have
    // to be valid JSON already.
    const std::string text = std::string(R"({ "talk": { "states": [
        { "name": "Start", "actions": [ { "$type": "Cutscenes.CS_StartConversation, Fsm",
            "sceneInfo": { "SceneId": ")") +
                             c.scene + R"(" } } ],
          "transitions": [ { "event": "FINISHED", "to": "M1" } ] },
        { "name": "M1", "actions": [ { "$type": "Cutscenes.CS_ShowConversationMessage, Fsm",
            "messageTextKey": { "value": ")" +
                             c.text + R"(" }, "characterInfo": { )" + c.speaker +
                             R"( } } ] } ] } })";
    auto doc = rt.Runtime().Machines().Parse("Fsm/talk", text);
    // ASSERT_NE needs a function returning void, so a failed parse is recorded here and the
    // function carries on.
    EXPECT_NE(doc, nullptr);
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(doc);
    Engine::SceneObject& owner = Scene().CreateObject("talk");
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }
  // Returns only the part of the message that is visible now, so a reveal that has stopped halfway
  // does not pass for a finished one.
  std::string Shown() {
    auto& frame =
        ScreenFrame<CoreGame::UI_ConversationScreen_Frame>(CoreGame::eScreenType::Conversation);
    CoreGame::UI_ConversationScreen* screen = frame.Content().Value();
    // Gives a readable mismatch in the failure output where following the null pointer would end
    // the run.
    if (screen == nullptr)
      return "(no content)";
    Engine::TextLabel* label = screen->messageControl.Get()->messageAnimation.Get()->label.Get();
    // A negative count would become a huge size_t and substr would return the whole text, hence
    // the floor of zero. With "Hello" and 3 visible characters the result is "Hel".
    return label->Text().substr(0, static_cast<size_t>(std::max(0, label->MaxVisibleCharacters())));
  }
};

TEST_P(UI_ConversationRefusalsTest, IsLoggedAndTheConversationGoesOn) {
  const RefusalCase& c = GetParam();
  // Opened before Play so that entries logged from the first moment of the machine are captured
  // too.
  CoreGame::ScopedLogCapture capture;
  Engine::Fsm::StateMachine& machine = Play(c);
  // Eight frames of 0.25 s give two seconds for the load, the change to M1 and the reveal of the
  // message.
  Frame(8, 0.25f);
  EXPECT_EQ(machine.CurrentStateName(), "M1");
  EXPECT_EQ(Shown(), c.shown);
  const auto events = capture.Events();
  // Level and text must match in the same entry; other entries may be logged as well. On a failure
  // all captured messages are printed.
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const CoreGame::CapturedLogEvent& e) {
    return e.level == c.level && e.message.find(c.logged) != std::string::npos;
  })) << ::testing::PrintToString(capture.Messages());
}

// The first four rows are refused templates and expect an ERROR. The last is a marker that cannot
// be played: it expects only a WARN, and the marker must still be cut from the text that is shown.
const RefusalCase kRefusalCases[] = {
    {"AScene", "Outside", R"("CharacterId": "story_guest")", "Hello", CoreGame::Level::ERROR,
     "'Outside' names an unsafe template '../Outside/Scene'", "Hello"},
    {"AMissingScene", "Gone", R"("CharacterId": "story_guest")", "Hello", CoreGame::Level::ERROR,
     "'Gone' did not load", "Hello"},
    {"AFigure", "PizzaSofa", R"("CharacterId": "stranger")", "Hello", CoreGame::Level::ERROR,
     "'stranger' has no loadable template '/Figures/stranger'", "Hello"},
    {"APhone", "PizzaSofa", R"("IsPhone": true, "PhoneCharacterId": "story_guest")", "Hello",
     CoreGame::Level::ERROR, "'story_guest' has no loadable template '../Phone'", "Hello"},
    {"AnUnknownCharAnim", "PizzaSofa", R"("CharacterId": "story_guest")",
     "Hello [CharAnim:Dance]world", CoreGame::Level::WARN, "has no animation 'Dance'",
     "Hello world"},
};

INSTANTIATE_TEST_SUITE_P(Refusals,
                         UI_ConversationRefusalsTest,
                         ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& tested) {
                           // The row's name becomes the suffix of the test name, so it must be
                           // unique and made of letters and digits.
                           return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace NarrativeTest
