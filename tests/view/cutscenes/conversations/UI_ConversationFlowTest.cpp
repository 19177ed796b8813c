// A conversation played by a cutscene machine on the real conversation
// screen: the start scene is mounted before the content shows, the
// speaker's bubble enters before the panel, markers drive the figure, one
// tap ends at most one step, and a message with answers ends only by an
// answer, whose event the machine receives once the set is hiding.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_characters.pb.h"
#include "client_view_data/view_data_conversation_screen.pb.h"

#include "core/logging/CapturingAppender.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/conversations/UI_ConversationAnswers.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"

namespace NarrativeTest {
namespace {

using CoreGame::eScreenType;
using CoreGame::UI_ConversationScreen;
using CoreGame::UI_ConversationScreen_Frame;

// The bracketed markers are not part of the visible text. The reveal stops at the pause with
// "Hello world", and a tap continues it to "Hello worldSecond".
constexpr const char* kFirst = "Hello [CharAnim:*Wave,Idle2]world[pause]Second";

// Builds the JSON of one message action for the speaker story_guest. The key and the answers are
// pasted in as they are, so they must already be valid inside JSON. With no answers the
// playerAnswers field is left out altogether, which makes the message one that a tap can end.
std::string Guest(const std::string& key, const std::string& answers = "") {
  return R"({ "$type": "Cutscenes.CS_ShowConversationMessage, Fsm",
      "messageTextKey": { "value": ")" +
         key + R"(" }, "characterInfo": { "CharacterId": "story_guest", "Mood": 1 })" +
         (answers.empty() ? "" : R"(, "playerAnswers": [ )" + answers + " ]") + " }";
}

// Plays state machines written as JSON against the real screen. The scene and speaker ids in the
// configs must match the ones in those machines, and both configs are filled in before Build().
class UI_ConversationFlowTest : public NarrativeScreensFixture {
 protected:
  UI_ConversationFlowTest() {
    client_view_data::ViewDataConversationScreen scenes;
    (*scenes.mutable_scenes())["PizzaSofa"].set_prefab("Prefabs/UI/Conversation/Scenes/PizzaSofa");
    configs.conversationView = scenes;
    client_view_data::ViewDataCharactersCollection characters;
    auto& guest = (*characters.mutable_personalizedcharactersdata())["story_guest"];
    guest.set_name("char_story_guest_name");
    guest.mutable_conversationdata()->set_prefabname(
        "Prefabs/UI/Conversation/Characters/story_guest");
    configs.charactersView = characters;
    Build();
  }

  // Parses the text and attaches a machine running it to a new scene object. The object takes
  // ownership, so the returned reference is good only as long as that object lives.
  Engine::Fsm::StateMachine& Run(const std::string& text) {
    auto doc = rt.Runtime().Machines().Parse("Fsm/talk", text);
    EXPECT_NE(doc, nullptr);
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(doc);
    Engine::SceneObject& owner = Scene().CreateObject("talk");
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }

  // The main script: Start mounts the scene, M1 has a speaker and a pause, M2 has no speaker, and
  // M3 offers two answers. Each answer's event leads to its own state, while FINISHED would lead
  // to "Ended", so the final state tells how M3 was left.
  Engine::Fsm::StateMachine& Play() {
    const std::string text = R"({ "talk": { "states": [
        { "name": "Start", "actions": [ { "$type": "Cutscenes.CS_StartConversation, Fsm",
            "sceneInfo": { "SceneId": "PizzaSofa", "StartLookPoint": 1 } } ],
          "transitions": [ { "event": "FINISHED", "to": "M1" } ] },
        { "name": "M1", "actions": [ )" +
                             Guest(kFirst) + R"( ],
          "transitions": [ { "event": "FINISHED", "to": "M2" } ] },
        { "name": "M2", "actions": [ { "$type": "Cutscenes.CS_ShowConversationMessage, Fsm",
            "messageTextKey": { "value": "Hi there" } } ],
          "transitions": [ { "event": "FINISHED", "to": "M3" } ] },
        { "name": "M3", "actions": [ )" +
                             Guest("Which one?", R"({ "ChoiseEvent": "one", "AnswerId": "Pizza" },
                                   { "ChoiseEvent": "two", "AnswerId": "Pasta" })") +
                             R"( ],
          "transitions": [ { "event": "one", "to": "One" }, { "event": "two", "to": "Two" },
                           { "event": "FINISHED", "to": "Ended" } ] },
        { "name": "One" }, { "name": "Two" }, { "name": "Ended" } ] } })";
    auto doc = rt.Runtime().Machines().Parse("Fsm/talk", text);
    EXPECT_NE(doc, nullptr);
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(doc);
    Engine::SceneObject& owner = Scene().CreateObject("talk");
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }

  UI_ConversationScreen_Frame& Frame_() {
    return ScreenFrame<UI_ConversationScreen_Frame>(eScreenType::Conversation);
  }
  UI_ConversationScreen& Screen() { return *Frame_().Content().Value(); }
  // Cuts the label's text to the characters revealed so far. A negative count is taken as 0, and
  // one past the end gives the whole text. substr() counts bytes, so this holds for the plain
  // ASCII texts used here.
  std::string Shown() {
    Engine::TextLabel* label = Screen().messageControl.Get()->messageAnimation.Get()->label.Get();
    return label->Text().substr(0, static_cast<size_t>(std::max(0, label->MaxVisibleCharacters())));
  }
  // The entry playing on track 0 of the current speaker's figure, or null when there is no bubble,
  // no figure, or a figure that is not a skeleton graphic. Ask again after frames have run instead
  // of keeping the pointer.
  const Engine::SkeletonGraphic::TrackEntry* Figure() {
    auto* bubble = Screen().characters.Get()->CurrentBubble();
    if (bubble == nullptr || bubble->CharacterAnimator() == nullptr)
      return nullptr;
    auto* graphic = dynamic_cast<Engine::SkeletonGraphic*>(bubble->CharacterAnimator()->Graphic());
    return graphic != nullptr ? graphic->Track(0) : nullptr;
  }
  // Two seconds in eight frames, enough for a reveal or a slide to end.
  void Settle() { Frame(8, 0.25f); }
};

TEST_F(UI_ConversationFlowTest, AMessageRevealsInStepsAndOneTapEndsOneStep) {
  Engine::Fsm::StateMachine& machine = Play();
  Settle();
  ASSERT_NE(Frame_().Content().Value(), nullptr);
  EXPECT_EQ(Screen().CurrentSceneId().Value(), "PizzaSofa");
  ASSERT_NE(Screen().SceneControl(), nullptr);
  EXPECT_EQ(Screen().SceneControl()->CurrentLookPoint(), 1);
  EXPECT_EQ(machine.CurrentStateName(), "M1");
  EXPECT_EQ(Shown(), "Hello world");
  ASSERT_NE(Figure(), nullptr);
  EXPECT_EQ(Figure()->animation, "Wave");
  // The marker names two animations: "Wave" plays first, and one more second is enough for "Idle2"
  // to follow it.
  Frame(4, 0.25f);
  EXPECT_EQ(Figure()->animation, "Idle2");
  // Played once in the queue, then looped as the new idle.
  Frame(12, 0.25f);
  EXPECT_EQ(Figure()->animation, "Idle2");
  EXPECT_TRUE(Figure()->loop);

  // This tap only moves past the pause, so the machine stays in M1. It takes the next tap, with
  // the whole text shown, to finish the message.
  Screen().OnSkipTap();
  Settle();
  EXPECT_EQ(Shown(), "Hello worldSecond");
  EXPECT_EQ(machine.CurrentStateName(), "M1");
  Screen().OnSkipTap();
  Settle();
  EXPECT_EQ(machine.CurrentStateName(), "M2");
  EXPECT_EQ(Screen().messageControl.Get()->MessageTextKey(), "Hi there");
  // M2 carries no characterInfo and gets the inner arrow; a message that names a character without
  // view data gets the outer one, as the last test shows.
  EXPECT_EQ(Screen().messageControl.Get()->ArrowType(), CoreGame::eMessageArrowType::Inner);
}

TEST_F(UI_ConversationFlowTest, AnAnswerEndsItsMessageAndATapDoesNot) {
  Engine::Fsm::StateMachine& machine = Play();
  Settle();
  // Three taps should do: one past the pause, one to end M1 and one to end M2. The limit of four
  // keeps a stuck conversation from looping forever, and the assertion below then reports it.
  for (int tap = 0; tap < 4 && machine.CurrentStateName() != "M3"; ++tap) {
    Screen().OnSkipTap();
    Settle();
  }
  ASSERT_EQ(machine.CurrentStateName(), "M3");
  Settle();
  auto* answers = Screen().answersControl.Get();
  ASSERT_TRUE(answers->HasAnswers());
  // The text is fully shown by now, so in a message without answers this tap would have ended it.
  Screen().OnSkipTap();
  Settle();
  EXPECT_EQ(machine.CurrentStateName(), "M3");
  // Index 1 is the second answer in the script, whose event is "two".
  auto* second = answers->answers[1];
  EXPECT_EQ(second->AnswerId(), "Pasta");
  second->button.Get()->OnTap();
  // Shortly after the press its animation is still running, so the event has not reached the
  // machine yet.
  Step(0.05f);
  EXPECT_EQ(machine.CurrentStateName(), "M3");
  Settle();
  EXPECT_EQ(machine.CurrentStateName(), "Two");
  EXPECT_FALSE(answers->HasAnswers());
}

// The shipped template's answer slots, once slid in, lie on the screen and
// wholly below the message panel: none hides part of the message or of
// another answer.
TEST_F(UI_ConversationFlowTest, TheAnswersLieOnTheScreenBelowTheMessagePanel) {
  Engine::Fsm::StateMachine& machine = Play();
  Settle();
  for (int tap = 0; tap < 4 && machine.CurrentStateName() != "M3"; ++tap) {
    Screen().OnSkipTap();
    Settle();
  }
  ASSERT_EQ(machine.CurrentStateName(), "M3");
  // The screen at the UI's reference size (here it stretches over nothing).
  Screen().GetTransform().AsRect()->SetSizeDelta(glm::vec2(1027.0f, 1825.0f));
  Settle();
  struct Box {
    float x0, y0, x1, y1;
  };
  // The upright box around a node's world corners. It starts inside out, with huge minimums and
  // tiny maximums, so the first corner replaces all four values.
  const auto box = [](Engine::SceneObject& node) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3& c : node.GetTransform().AsRect()->GetWorldCorners())
      b = {std::min(b.x0, c.x), std::min(b.y0, c.y), std::max(b.x1, c.x), std::max(b.y1, c.y)};
    return b;
  };
  const Box screen = box(Screen().GetSceneObject());
  const Box panel = box(Screen().messageControl.Get()->GetSceneObject());
  // A panel of no height would make the comparisons below meaningless.
  ASSERT_GT(panel.y1, panel.y0);
  std::vector<Box> shown;
  for (size_t i = 0; i < Screen().answersControl.Get()->answers.Size(); ++i) {
    CoreGame::UI_ConversationAnswer* answer = Screen().answersControl.Get()->answers[i];
    // The template has more slots than the two answers need, and the unused ones are skipped.
    if (answer == nullptr || !answer->GetSceneObject().ActiveInHierarchy())
      continue;
    const Box b = box(answer->button.Get()->GetSceneObject());
    // Y grows upwards, so an answer's top edge may not pass the panel's bottom edge. The half unit
    // allows for rounding in the layout.
    EXPECT_LE(b.y1, panel.y0 + 0.5f) << "answer " << i << " reaches into the message panel";
    EXPECT_GE(b.y0, screen.y0 - 0.5f) << "answer " << i << " hangs below the screen";
    EXPECT_GE(b.x0, screen.x0 - 0.5f) << i;
    EXPECT_LE(b.x1, screen.x1 + 0.5f) << i;
    // Compares with the answers already accepted, so each pair is tested once. One must lie wholly
    // above or below the other; lying side by side does not count.
    for (const Box& other : shown)
      EXPECT_TRUE(b.y1 <= other.y0 + 0.5f || b.y0 >= other.y1 - 0.5f) << "answer " << i;
    shown.push_back(b);
  }
  // Without this the test would pass even if no answer had been shown at all.
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(UI_ConversationFlowTest, ASpeakerWithoutViewDataIsNamedAndHisMessageStillShows) {
  // Starts before the machine does, so that nothing logged on the way to M1 is missed.
  CoreGame::ScopedLogCapture capture;
  Engine::Fsm::StateMachine& machine = Run(R"({ "talk": { "states": [
      { "name": "Start", "actions": [ { "$type": "Cutscenes.CS_StartConversation, Fsm" } ],
        "transitions": [ { "event": "FINISHED", "to": "M1" } ] },
      { "name": "M1", "actions": [ { "$type": "Cutscenes.CS_ShowConversationMessage, Fsm",
          "messageTextKey": { "value": "Who am I" },
          "characterInfo": { "CharacterId": "nobody_here" } } ] } ] } })");
  Settle();
  // M1 has no transitions, so the machine rests there while the text is checked.
  EXPECT_EQ(machine.CurrentStateName(), "M1");
  EXPECT_EQ(Shown(), "Who am I");
  EXPECT_EQ(Screen().messageControl.Get()->ArrowType(), CoreGame::eMessageArrowType::Outer);
  // One log message that mentions the unknown id is enough; its exact wording is left open.
  bool named = false;
  for (const auto& event : capture.EventsOf("UI_ConversationCharacters"))
    named = named || event.message.find("nobody_here") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace NarrativeTest
