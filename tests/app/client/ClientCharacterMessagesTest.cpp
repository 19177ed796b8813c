// The chat bubbles customers show over their heads in the played client:
// the messages come from the characters' own actions (the scripted order
// and meal send none), and each one shows its icon and text from the
// message records.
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

  // The customer's impatience reaches its bubble the same way.
  ASSERT_NE(customer->CharacterInteractionObject(), nullptr);
  customer->CharacterInteractionObject()->SendAIMessage("Impatient");
  client->Step();
  EXPECT_EQ(Showing(*client, impatient), customer);
  EXPECT_EQ(chat.IconImage()->SpriteName().Path(),
            CoreGame::UI_CommonIconsStorage::GetSprite("interaction_wait").Path());
}

}  // namespace
