// The ring of speaker bubbles on the shipped conversation content: each new
// speaker enters the next bubble while the one before leaves, so speakers
// A, B, A take three bubbles in turn; the same speaker again stays put.
#include <string>

#include <gtest/gtest.h>

#include "client_view_data/view_data_characters.pb.h"

#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/conversations/UI_ConversationCharacters.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"

namespace NarrativeTest {
namespace {

using CoreGame::UI_ConversationCharacterBubble;
using CoreGame::UI_ConversationCharacterInfo;
using CoreGame::UI_ConversationCharacters;

// Puts two speakers into the view data, both with the same figure prefab, so the tests tell them
// apart by id alone. If the screen fails to instantiate, ring stays null and each test stops at
// its first assertion.
class UI_ConversationCharactersTest : public NarrativeScreensFixture {
 protected:
  UI_ConversationCharactersTest() {
    client_view_data::ViewDataCharactersCollection characters;
    for (const char* id : {"guest_a", "guest_b"}) {
      auto& guest = (*characters.mutable_personalizedcharactersdata())[id];
      guest.set_name(std::string("char_") + id + "_name");
      guest.mutable_conversationdata()->set_prefabname(
          "Prefabs/UI/Conversation/Characters/story_guest");
    }
    // Has to be set before Build() and the instantiation, so that the screen is made with both
    // speakers known.
    configs.charactersView = characters;
    Build();
    auto* screen = Instantiate<CoreGame::UI_ConversationScreen>(
        "Prefabs/UI/Screens/Content/UI_ConversationScreen");
    if (screen != nullptr)
      ring = screen->characters.Get();
  }

  static UI_ConversationCharacterInfo Speaker(const std::string& id) {
    UI_ConversationCharacterInfo info;
    info.CharacterId = id;
    return info;
  }
  // The bubbles' speakers, "" for an empty or leaving one.
  std::vector<std::string> Speakers() const {
    // A slot with no bubble gives "?", which keeps a hole in the content from passing as an empty
    // bubble.
    std::vector<std::string> ids;
    for (size_t i = 0; i < ring->charactersBubbles.Size(); ++i) {
      UI_ConversationCharacterBubble* bubble = ring->charactersBubbles[i];
      ids.push_back(bubble != nullptr ? bubble->CharacterId() : "?");
    }
    return ids;
  }

  UI_ConversationCharacters* ring = nullptr;
};

TEST_F(UI_ConversationCharactersTest, SpeakersABAEnterThreeBubblesInTurn) {
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->charactersBubbles.Size(), 3u);
  // The fourth row shows the wrap: after bubble 2 the next of three is 0 again. The third row
  // shows that guest_a does not return to bubble 0, where it stood first.
  struct Case {
    const char* speaker;
    int32_t bubble;
    std::vector<std::string> speakers;
  } const cases[] = {
      {"guest_a", 0, {"guest_a", "", ""}},
      {"guest_b", 1, {"", "guest_b", ""}},
      {"guest_a", 2, {"", "", "guest_a"}},
      {"guest_b", 0, {"guest_b", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speaker);
    ring->ShowCharacter(Speaker(c.speaker));
    EXPECT_EQ(ring->BubbleIndex(), c.bubble);
    // The new bubble is current as soon as ShowCharacter() returns, before any frame has run.
    EXPECT_EQ(ring->CurrentBubble(), ring->charactersBubbles[static_cast<size_t>(c.bubble)]);
    // Gives the entering and leaving animations time to end; the completion and the emptied
    // bubbles are checked after that.
    Frame(4);
    EXPECT_TRUE(ring->IsCompleted());
    EXPECT_EQ(Speakers(), c.speakers);
  }
}

TEST_F(UI_ConversationCharactersTest, TheSameSpeakerAgainStaysInItsBubbleAndCompletesAtOnce) {
  ASSERT_NE(ring, nullptr);
  ring->ShowCharacter(Speaker("guest_a"));
  Frame(4);
  ASSERT_TRUE(ring->IsCompleted());
  ring->ShowCharacter(Speaker("guest_a"));
  // No frame runs after the second ShowCharacter(), so a restarted entrance would show up here as
  // not completed.
  EXPECT_TRUE(ring->IsCompleted());
  EXPECT_EQ(ring->BubbleIndex(), 0);
  EXPECT_FALSE(ring->CurrentBubble()->IsAnimating());
}

}  // namespace
}  // namespace NarrativeTest
