// The conversation's reward card on the shipped content: it shows its texts,
// its skip button works only once the card is ready, and the close callback
// comes once, when the card has finished hiding.
#include <string>

#include <gtest/gtest.h>

#include "shell/localization/LocalizationManager.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/conversations/UI_ConversationScreen.h"

namespace NarrativeTest {
namespace {

using CoreGame::UI_Conversation_CongratulationWindow;

class UI_ConversationCongratulationTest : public NarrativeScreensFixture {
 protected:
  UI_ConversationCongratulationTest() {
    Build();
    auto* screen = Instantiate<CoreGame::UI_ConversationScreen>(
        "Prefabs/UI/Screens/Content/UI_ConversationScreen");
    if (screen != nullptr)
      card = screen->congratulationWindow.Get();
  }
  void Mount() {
    card->MountData("m_common_ok", "m_common_cancel", "m_common_ok", "",
                    CoreGame::WeakDelegateArgs0(listen, [this] { ++closed; }));
  }

  UI_Conversation_CongratulationWindow* card = nullptr;
  CoreGame::WeakCallbacksStorage listen;
  int closed = 0;
};

TEST_F(UI_ConversationCongratulationTest, TheCardClosesOnceAfterItsHideAndOnlyWhenReady) {
  ASSERT_NE(card, nullptr);
  Mount();
  using Kelvra::Game::LocalizationManager;
  EXPECT_EQ(card->header.Get()->Text(), LocalizationManager::GetText("m_common_ok"));
  EXPECT_EQ(card->nameLabel.Get()->Text(), LocalizationManager::GetText("m_common_cancel"));
  EXPECT_TRUE(card->IsShowing().Value());
  // Still showing: the skip is not taken.
  if (!card->IsReady().Value()) {
    card->skipBtn.Get()->OnTap();
    Frame();
    EXPECT_TRUE(card->IsShowing().Value());
  }
  Frame();
  ASSERT_TRUE(card->IsReady().Value());
  card->skipBtn.Get()->OnTap();
  EXPECT_EQ(closed, card->IsShowing().Value() ? 0 : 1) << "the callback waits for the hide";
  Frame();
  EXPECT_FALSE(card->IsShowing().Value());
  EXPECT_EQ(closed, 1);
  card->skipBtn.Get()->OnTap();
  Frame();
  EXPECT_EQ(closed, 1);
  // A second card calls its own callback, not the first one's again.
  Mount();
  Frame();
  card->skipBtn.Get()->OnTap();
  Frame();
  EXPECT_EQ(closed, 2);
}

}  // namespace
}  // namespace NarrativeTest
