// The character HUD on the shipped templates: bound by the character view,
// its order bubble made, kept and removed.
#include <string>
#include <vector>

#include "tests/view/ui/hud/HudFixture.h"
#include "view/ui/hud/UI_InteractionElement_Order.h"
#include "view/ui/hud/UI_MessageElement.h"

namespace HudTest {
namespace {

using CoreGame::UI_CharacterHUD;
using CoreGame::UI_InteractionElement_Order;

class UI_CharacterHUDTest : public HudFixture {};

TEST_F(UI_CharacterHUDTest, TheCharacterViewAcceptsTheShippedHud) {
  Start({});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  EXPECT_EQ(character.Hud(), &hud);
  EXPECT_EQ(hud.Owner(), &character);
  EXPECT_EQ(hud.GetSceneObject().Parent(), &character.GetSceneObject());
  // The chat bubble is part of the template, follows the anchor, and waits
  // hidden without showing itself.
  CoreGame::UI_MessageElement* message = hud.MessageElement();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(&hud.MessageHUD(), static_cast<IUI_MessageElement*>(message));
  EXPECT_EQ(message->ParentTransform(), character.HudTransform());
  EXPECT_FALSE(message->IsVisible());
  EXPECT_FALSE(message->IsAutoShow());
  EXPECT_NE(message->Text(), nullptr);
  EXPECT_NE(message->IconImage(), nullptr);
  EXPECT_FALSE(hud.ShowsOrderBubble());
  EXPECT_FALSE(hud.IsReadyToTap());
}

TEST_F(UI_CharacterHUDTest, ATaskGetsItsOrderBubbleOnceAndLosesItWhenAccomplished) {
  Start({11});
  V_Character& character = Character("visitor");
  UI_CharacterHUD& hud = SpawnedHud(character, "7");
  int ready = 0;
  CoreGame::WeakCallbacksStorage callbacks;
  auto readyCallback = [&] {
    return IUI_CharacterHUD::ReadyCallback(
        CoreGame::WeakDelegate<>(callbacks, CoreGame::Callback<>([&ready] { ++ready; })));
  };
  character.SetTask(Task(11), true, readyCallback());
  auto* bubble = dynamic_cast<UI_InteractionElement_Order*>(hud.CurrentAvailableInteraction());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(hud.ShowsOrderBubble());
  EXPECT_TRUE(character.HudShowsOrderBubble());
  EXPECT_EQ(bubble->TaskModel(), Task(11).get());
  EXPECT_EQ(bubble->OwnerName(), "Ann");
  EXPECT_EQ(bubble->GetSceneObject().Parent(), &hud.GetSceneObject());
  EXPECT_EQ(bubble->ParentTransform(), character.HudTransform());
  EXPECT_EQ(bubble->ParentOffset(), UI_CharacterHUD::cBubbleOffset);
  EXPECT_TRUE(bubble->HasClickAnimation());
  const std::vector<std::string>& tags = bubble->SettedGameTags();
  EXPECT_NE(std::find(tags.begin(), tags.end(), "UI_InteractionHud_7"), tags.end());

  // The same task keeps its bubble and only hears "ready" again.
  character.SetTask(Task(11), true, readyCallback());
  EXPECT_EQ(hud.CurrentAvailableInteraction(), bubble);
  EXPECT_EQ(ready, 2);

  // Accomplished: the bubble goes.
  Complete(0);
  rt.Frame();
  EXPECT_EQ(hud.CurrentAvailableInteraction(), nullptr);
  EXPECT_FALSE(hud.ShowsOrderBubble());
}

}  // namespace
}  // namespace HudTest
