// The character card: its subject is mounted on the frame before the
// content shows, a second mount replaces the figure, and a tap on the card
// only acts through the action that opened it.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "client_view_data/view_data_characters.pb.h"

#include "core/events/WeakRef.h"
#include "engine/fsm/MachineSystem.h"
#include "engine/fsm/StateMachine.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/view/cutscenes/support/NarrativeScreensFixture.h"
#include "view/cutscenes/screens/UI_CharacterCardScreen.h"

namespace NarrativeTest {
namespace {

using CoreGame::eScreenType;
using CoreGame::UI_CharacterCardScreen;
using CoreGame::UI_CharacterCardScreen_Frame;

// Opens the card in two ways, through a state machine whose action shows it and by mounting an id
// on its frame directly, and checks who is displayed. The constructor fills the character data
// before Build, so both ids resolve once the screens exist. The action path also links a tap back
// to the machine, which is why those tests read its current state. Content and Figure reach into
// the loaded content, so a frame has to run after the showing before they are used.
class UI_CharacterCardScreenTest : public NarrativeScreensFixture {
 protected:
  UI_CharacterCardScreenTest() {
    client_view_data::ViewDataCharactersCollection characters;
    // Both characters share one prefab and differ in id and texts, so a replaced figure can be
    // told by object identity but not by its look. The text keys follow the id, as in
    // "story_guest_name".
    for (const char* id : {"story_guest", "other_guest"}) {
      auto& guest = (*characters.mutable_personalizedcharactersdata())[id];
      guest.mutable_conversationdata()->set_prefabname(
          "Prefabs/UI/Conversation/Characters/story_guest");
      guest.mutable_descriptiondata()->set_textname(std::string(id) + "_name");
      guest.mutable_descriptiondata()->set_textdescription(std::string(id) + "_desc");
    }
    configs.charactersView = characters;
    Build();
  }

  // Builds a machine of two states whose first state runs the show action. The click event is
  // pasted into the JSON unescaped, so it must hold no quotes or backslashes. With "tapped" it
  // matches the transition and a tap leads from Card to Tapped.
  Engine::Fsm::StateMachine& Play(const std::string& clickEvent) {
    const std::string text = R"({ "card": { "states": [
        { "name": "Card", "actions": [ { "$type": "Cutscenes.CS_UiShowCharacterCardScreen, Fsm",
            "characterId": { "value": "story_guest" }, "clickEvent": ")" +
                             clickEvent + R"(" } ],
          "transitions": [ { "event": "tapped", "to": "Tapped" } ] },
        { "name": "Tapped" } ] } })";
    auto machine = std::make_unique<Engine::Fsm::StateMachine>();
    machine->SetDocument(rt.Runtime().Machines().Parse("Fsm/card", text));
    Engine::SceneObject& owner = Scene().CreateObject("card");
    // The scene object takes over the machine; the returned reference holds for as long as that
    // object lives.
    return static_cast<Engine::Fsm::StateMachine&>(owner.AttachComponent(std::move(machine)));
  }
  UI_CharacterCardScreen_Frame& Card() {
    return ScreenFrame<UI_CharacterCardScreen_Frame>(eScreenType::CharacterCard);
  }
  UI_CharacterCardScreen& Content() { return *Card().Content().Value(); }
  // Gives the first child under the inner holder, or null when the holder is unset or has no
  // child. The content itself must already be loaded.
  Engine::SceneObject* Figure() {
    auto* holder = Content().characterHolder.Get()->characterHolder.Get();
    return holder != nullptr && holder->GetSceneObject().ChildCount() > 0
               ? &holder->GetSceneObject().Child(0)
               : nullptr;
  }
};

TEST_F(UI_CharacterCardScreenTest, TheCardShowsItsCharacterAndATapSendsTheActionsEvent) {
  Engine::Fsm::StateMachine& machine = Play("tapped");
  Frame();
  EXPECT_EQ(Current(), &Card());
  ASSERT_NE(Card().Content().Value(), nullptr);
  EXPECT_EQ(Content().characterNameText.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("story_guest_name"));
  EXPECT_EQ(Content().characterHolder.Get()->CharacterId(), "story_guest");
  EXPECT_EQ(machine.CurrentStateName(), "Card");
  // Calls the button's handler directly, without going through input; the state is read after the
  // next frame.
  Content().ScreenClickBtn()->OnTap();
  Frame();
  EXPECT_EQ(machine.CurrentStateName(), "Tapped");
}

TEST_F(UI_CharacterCardScreenTest, WithoutAClickEventATapChangesNothing) {
  Engine::Fsm::StateMachine& machine = Play("");
  Frame();
  Content().ScreenClickBtn()->OnTap();
  Frame();
  // The transition to Tapped is still in the document, so staying in Card shows that the tap did
  // not fire it.
  EXPECT_EQ(machine.CurrentStateName(), "Card");
  EXPECT_EQ(Current(), &Card());
}

TEST_F(UI_CharacterCardScreenTest, ASecondMountReplacesTheFigure) {
  Play("");
  Frame();
  ASSERT_NE(Figure(), nullptr);
  // Watches the first figure by weak reference, so its destruction can be seen without touching a
  // dead object.
  CoreGame::WeakRef<Engine::SceneObject> first(Figure());
  Card().MountData("other_guest");
  Frame();
  EXPECT_EQ(Content().characterHolder.Get()->CharacterId(), "other_guest");
  EXPECT_EQ(first.Target(), nullptr);
  ASSERT_NE(Figure(), nullptr);
  // Exactly one child: the new figure took the place of the old one and was not added beside it.
  EXPECT_EQ(Content().characterHolder.Get()->characterHolder.Get()->GetSceneObject().ChildCount(),
            1u);
}

TEST_F(UI_CharacterCardScreenTest, AnIdGivenBeforeTheContentLoadsIsMountedWhenItLoads) {
  // The frame is available before the screen is shown, while its content is still null; the id has
  // to be kept until the content arrives.
  UI_CharacterCardScreen_Frame& card = Card();
  ASSERT_EQ(card.Content().Value(), nullptr) << "the card has not been shown yet";
  card.MountData("other_guest");
  CoreGame::UI_Manager::Instance().ShowScreen(eScreenType::CharacterCard);
  Frame();
  ASSERT_EQ(Current(), &card);
  ASSERT_NE(card.Content().Value(), nullptr);
  EXPECT_EQ(Content().characterHolder.Get()->CharacterId(), "other_guest");
  EXPECT_EQ(Content().characterNameText.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("other_guest_name"));
  // The back key is taken and does nothing; the card is never returned to.
  EXPECT_TRUE(card.OnBackButton());
  Frame();
  EXPECT_EQ(Current(), &card);
  EXPECT_FALSE(card.IsSupportReturnToThisScreen());
}

}  // namespace
}  // namespace NarrativeTest
