// The chat bubbles customers show over their heads in the played client:
// the messages come from the characters' own actions (waiting in the queue,
// sitting down to order), each one shows its icon and text from the
// message records, and while one shows it stands in for the customer's
// order bubble, which comes back when it ends.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "engine/runtime/Runtime.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/ai/BM_CharacterInteractionObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/controls/UI_CommonIconsStorage.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement.h"
#include "view/ui/hud/UI_MessageElement.h"
#include "view/world/environment/V_Character.h"

namespace {

using Kelvra::Game::LocalizationManager;

class ClientCharacterMessages : public ClientTest::ClientTestBed {
 protected:
  ClientCharacterMessages() : ClientTestBed("client-character-messages") {}
  std::unique_ptr<CoreGame::App::ClientApp> Loaded() { return ClientTestBed::Loaded(Options(7)); }
  static CoreGame::UI_MessageElement* Chat(V_Character& character) {
    auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(character.Hud());
    return hud != nullptr ? hud->MessageElement() : nullptr;
  }
  // The first customer whose chat bubble shows `text`, or none.
  static V_Character* Showing(CoreGame::App::ClientApp& client, const std::string& text) {
    for (V_Character* c : client.Runtime().Scenes().FindComponents<V_Character>()) {
      CoreGame::UI_MessageElement* chat = c->IsActiveAndEnabled() ? Chat(*c) : nullptr;
      if (chat != nullptr && chat->IsActive() && chat->IsVisible() && chat->Text() != nullptr &&
          chat->Text()->Text() == text)
        return c;
    }
    return nullptr;
  }
};

TEST_F(ClientCharacterMessages, AQueuingCustomerLooksAroundAndAnImpatientOneSaysSo) {
  auto client = Loaded();
  // Waiting in the queue, customers now and then look around or grow
  // impatient; the first such bubble shows its record's text and icon.
  const std::string lookAround = LocalizationManager::GetText("ai_msg_look_around");
  const std::string impatient = LocalizationManager::GetText("ai_msg_impatient");
  ASSERT_NE(lookAround, "ai_msg_look_around");
  ASSERT_NE(impatient, "ai_msg_impatient");
  V_Character* customer = nullptr;
  std::string shown;
  for (int i = 0; i < 60 * 300 && customer == nullptr; ++i) {
    client->Step();
    for (const std::string& text : {lookAround, impatient})
      if (customer == nullptr && (customer = Showing(*client, text)) != nullptr)
        shown = text;
  }
  ASSERT_NE(customer, nullptr) << "no queuing customer said anything";
  CoreGame::UI_MessageElement& chat = *Chat(*customer);
  ASSERT_NE(chat.IconImage(), nullptr);
  EXPECT_EQ(chat.IconImage()->SpriteName().Path(),
            CoreGame::UI_CommonIconsStorage::GetSprite(shown == impatient ? "interaction_wait"
                                                                          : "question")
                .Path());
  // It shows for three seconds, then the bubble closes.
  for (int i = 0; i < 60 * 3 + 30; ++i)
    client->Step();
  EXPECT_EQ(Showing(*client, shown), nullptr);
}

// A customer who sits down says what she wants (her order action's own
// message, not the scripted player's): the chat bubble, with the order's icon, stands in for her
// order bubble while it lasts, three seconds, and then the order bubble comes back.
TEST_F(ClientCharacterMessages, ASeatedCustomersOrderWordCoversHerOrderBubbleThenItComesBack) {
  auto client = Loaded();
  const std::string order = LocalizationManager::GetText("ai_msg_order");
  ASSERT_NE(order, "ai_msg_order");
  // The player serves, so that seats free up and the next customer sits.
  V_Character* customer = nullptr;
  ServeByTapsUntil(
      *client, [&] { return (customer = Showing(*client, order)) != nullptr; }, 60 * 60 * 10,
      false);
  if (HasFatalFailure())
    return;
  ASSERT_NE(customer, nullptr) << "no seated customer said her order";
  CoreGame::UI_MessageElement& chat = *Chat(*customer);
  ASSERT_NE(chat.IconImage(), nullptr);
  EXPECT_EQ(chat.IconImage()->SpriteName().Path(),
            CoreGame::UI_CommonIconsStorage::GetSprite("interaction_order").Path());
  auto* hud = dynamic_cast<CoreGame::UI_CharacterHUD*>(customer->Hud());
  ASSERT_NE(hud, nullptr);
  // While she speaks, her order bubble, once made, stays hidden.
  int spoken = 0;
  bool covered = false;
  for (; spoken < 60 * 4 && chat.IsActive(); ++spoken) {
    CoreGame::UI_InteractionElement* bubble = hud->CurrentAvailableInteraction();
    if (bubble != nullptr && hud->ShowsOrderBubble()) {
      covered = true;
      ASSERT_NE(bubble->CanvasGroupControl(), nullptr);
      EXPECT_TRUE(bubble->CanvasGroupControl()->IsHide()) << "frame " << spoken;
    }
    client->Step();
  }
  EXPECT_FALSE(chat.IsActive());
  EXPECT_LE(spoken, 60 * 3 + 2) << "the message lasts three seconds";
  EXPECT_GE(spoken, 60 * 2) << "the message lasts three seconds";
  ASSERT_TRUE(covered) << "her order bubble came while she spoke";
  // Then the order bubble shows again, and the chat bubble goes.
  for (int i = 0; i < 60; ++i)
    client->Step();
  ASSERT_TRUE(hud->ShowsOrderBubble());
  EXPECT_FALSE(hud->CurrentAvailableInteraction()->CanvasGroupControl()->IsHide());
  EXPECT_EQ(customer->ShownInteractionBubble(),
            &hud->CurrentAvailableInteraction()->GetSceneObject());
  EXPECT_FALSE(chat.IsVisible());
}

}  // namespace
