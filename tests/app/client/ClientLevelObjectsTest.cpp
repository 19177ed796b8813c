// Pieces of the shipped level and its screens that a new profile meets, by
// taps: a hold on a recipe tile shows the dish in the information popup
// over the recipes screen (reached as a player does, through the hall's
// event); the missions screen's return button leads back to the main
// screen; the door swings open for the customers who come in and closes
// after them; a table lifted in the editor hides its seats' use points and
// shows them again when the edit ends; the level-up's new decoration has a
// tip button that tells what the object is.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "client_view_data/view_data_env_objects.pb.h"
#include "client_view_data/view_data_tokens.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "core/view/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_RecipesScreen.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvObject.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"
#include "simulation/ai/BM_InteractionObject.h"
#include "tests/app/client/support/AreaHuds.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "view/ui/controls/UI_PopupInfo.h"
#include "view/ui/cooking/UI_RecipeLot.h"
#include "view/ui/cooking/UI_RecipesScreen.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/widgets/UI_Congratulations.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"
#include "view/ui/widgets/UI_HudButtons.h"
#include "view/ui/widgets/UI_LvlUpWidgets.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/environment/V_LevelDoorTrigger.h"
#include "view/world/input/V_LobbyGameControl.h"

namespace {

using Client::View::UI::Widgets::UI_PopupInfo;
using Client::View::UI::Widgets::V_CommonState;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;

// Each test starts from Loaded(), goes its way by taps and ends in ExpectClean(), so a screen that
// looks right still fails if the run left a desync or an error behind.
class ClientLevelObjects : public ClientTest::ClientTestBed {
 protected:
  ClientLevelObjects() : ClientTestBed("client-level-objects") {}

  // Runs exactly this many steps, whether or not anything is still going on. At the client's 60
  // frames a second, 30 steps are half a second.
  void Frames(CoreGame::App::ClientApp& client, int count) {
    for (int i = 0; i < count; ++i)
      client.Step();
  }
  // An ASSERT inside a void helper leaves only the helper: after a failed tap the test is marked
  // as failed but its body runs on. So callers assert the screen or state they expect before they
  // use it.
  void Tap(const Engine::SceneObject& object) { ASSERT_TRUE(Taps().TapUi(object, 90)); }
  template <class T>
  static T* InWidget(eWidgetType type) {
    // A widget that isn't there and a widget without a T both give null, so one check by the
    // caller covers the two. The level-up test relies on this while it polls for a card that may
    // not exist yet.
    CoreGame::UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(type);
    return widget != nullptr ? widget->GetSceneObject().GetComponentInChildren<T>(true) : nullptr;
  }
  void ExpectClean() {
    // Both lists are checked with EXPECT, so a desync doesn't hide the errors that came with it.
    // Only what was gathered up to this call counts, hence its place at the end of a test.
    EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }
};

TEST_F(ClientLevelObjects, HoldingARecipeTileShowsItsDishInTheInformationPopup) {
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  // The hall announces its event: its popup starts it.
  CoreGame::UI_AreaHUD* hall = ClientTest::AreaHud(*client, "hall");
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(Taps().TapUi(hall->eventBtn.Get()->GetSceneObject(), 60));
  client->StepUntilIdle(120);
  // The cast gives null for a missing frame as well as for a frame of another kind, so the next
  // check covers both.
  auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame*>(
      UI_Manager::Instance().GetWidgetFrame(eWidgetType::EventsInfo));
  ASSERT_NE(frame, nullptr);
  Client::View::UI::Widgets::UI_EventsWidget* start = frame->Content().Value();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(Taps().TapUi(start->startBtn.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(600));
  // Asks the model, not the screen: the HUD button and the details below only make sense once the
  // event really runs.
  ASSERT_NE(GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value(), nullptr);

  // The running event's HUD button, its details, their recipes.
  auto* eventButton = InWidget<CoreGame::UI_ActiveEventBtnWidget>(eWidgetType::HUD_MiddleLeft);
  ASSERT_NE(eventButton, nullptr);
  Frames(*client, 30);
  Tap(eventButton->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::EventDetails);
  auto* details = OnCurrentScreen<CoreGame::UI_EventDetailsScreen>();
  ASSERT_NE(details, nullptr);
  Tap(details->recipesBtn.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Recipes);
  auto* recipes = OnCurrentScreen<CoreGame::UI_RecipesScreen>();
  ASSERT_NE(recipes, nullptr);
  // The tiles may take some frames to fill. Up to 120 steps, two seconds of play, are given for a
  // lot that has its recipe and is active; the null test in the inner loop keeps the first such
  // lot, and the outer one stops the stepping.
  CoreGame::UI_RecipeLot* tile = nullptr;
  for (int i = 0; i < 120 && tile == nullptr; ++i) {
    client->Step();
    for (CoreGame::UI_RecipeLot* lot : recipes->Lots())
      if (tile == nullptr && lot->EntryRecipeModel() != nullptr &&
          lot->GetSceneObject().ActiveInHierarchy())
        tile = lot;
  }
  ASSERT_NE(tile, nullptr) << "the recipes screen shows its tiles";
  Frames(*client, 5);

  UI_PopupInfo* popup = CoreGame::UI_GlobalWidgetsStorage::Instance().PopInfo();
  ASSERT_NE(popup, nullptr) << "the scene holds the shared popup";
  // A hold needs the press and the release apart, so the tile's point is looked up and pressed by
  // hand instead of tapped. The finger stays down until Release() below, and the popup has to be
  // checked in between.
  const CoreGame::App::TapResult point = Taps().Driver().PointOfUi(tile->GetSceneObject());
  ASSERT_TRUE(point.ok) << point.error;
  ASSERT_TRUE(Taps().PressAt(point.at));
  Frames(*client, 30);
  ASSERT_EQ(popup->State(), V_CommonState::Visible) << "the popup shows over the recipes screen";
  EXPECT_TRUE(popup->popupWidget.Get()->GetSceneObject().ActiveInHierarchy());
  // The expected texts come from the tile's own model through the same localization call, so the
  // test holds for whichever recipe comes first and in whatever language is loaded.
  const auto& dish = tile->EntryRecipeModel()->RecipeModel().ResultTokenViewData();
  EXPECT_EQ(popup->HeaderLabel.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText(dish.textname()));
  // The dish says what it is, not the blank description's "default".
  ASSERT_FALSE(dish.textdescription().empty());
  EXPECT_EQ(popup->DescriptionLabel.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText(dish.textdescription()));
  // The check before this one would also pass if the dish's own key led to the blank text, since
  // both sides would then be equal. This one rules that out.
  EXPECT_NE(popup->DescriptionLabel.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText("default"));
  Taps().Release();
  Frames(*client, 30);
  EXPECT_EQ(popup->State(), V_CommonState::Invisible);
  ExpectClean();
}

TEST_F(ClientLevelObjects, TheMissionsScreensReturnButtonLeadsBackToTheMainScreen) {
  auto client = Loaded();
  auto* nav =
      InWidget<Client::View::UI::Widgets::Buttons::UI_NavigationBtnWidget>(eWidgetType::HUD_Bottom);
  ASSERT_NE(nav, nullptr);
  Tap(nav->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::LocalMission);
  // Looked up only after the screen has changed, because the search is made on whichever screen is
  // current.
  auto* back = OnCurrentScreen<Client::View::UI::Widgets::Buttons::UI_ReturnButtonWidget>();
  ASSERT_NE(back, nullptr) << "the missions screen holds a return button";
  Tap(back->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  ExpectClean();
}

// The leaf's turn about the up axis, in degrees from its closed rotation.
float LeafTurn(const V_LevelDoorTrigger& door) {
  const glm::quat rotation = door.doorRoot.Get()->GetTransform().LocalRotation();
  // The other quaternion is the identity (w first), so the dot product is just w, the cosine of
  // half the turn. The absolute value is needed because q and -q are the same rotation. It also
  // drops the direction: the result lies between 0 and 180 degrees whichever way the leaf swings.
  const float dot = std::abs(glm::dot(rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
  // A leaf turned by 90 degrees has w = 0.7071, whose arc cosine is 45, doubled to 90. Rounding
  // can push w just above 1, where acos gives NaN, hence the cap. The next float below 1 already
  // gives about 0.04 degrees, so a limit of 0.01 is met only when w comes out as 1.
  return glm::degrees(2.0f * std::acos(std::min(1.0f, dot)));
}

TEST_F(ClientLevelObjects, TheDoorOpensForTheCustomersWhoComeInAndClosesAfterThem) {
  auto client = Loaded();
  // Exactly one door, since the test goes on with the single Instance() and would otherwise not
  // know which one it watches.
  ASSERT_EQ(client->Runtime().Scenes().FindComponents<V_LevelDoorTrigger>().size(), 1u)
      << "the level has its door";
  V_LevelDoorTrigger& door = V_LevelDoorTrigger::Instance();
  ASSERT_NE(door.doorRoot.Get(), nullptr);
  // The restaurant plays on (the scripted player serves by taps):
  // customers walk in through the entrance.
  float widest = 0.0f;
  // The door is closed at the start too, so being closed counts only once it has been seen open;
  // without the second flag the play would stop at once.
  bool closedAgain = false;
  bool opened = false;
  CoreGame::App::ScriptedSession::Options play;
  play.orders = -1;
  play.openChestAndEvent = false;
  play.taps = true;
  CoreGame::App::ScriptedSession session(*client, play);
  // The result is not used: the flags checked below tell whether the door never opened or never
  // closed. The limit is 72000 frames, twenty minutes of play.
  session.PlayUntil(
      [&] {
        if (door.IsDoorOpened()) {
          opened = true;
          // The leaf is sampled in the middle of its swing as well, so only the largest turn seen
          // is compared with the door's full angle.
          widest = std::max(widest, LeafTurn(door));
        } else if (opened && LeafTurn(door) < 0.01f) {
          closedAgain = true;
        }
        return closedAgain;
      },
      20 * 60 * 60);
  ASSERT_TRUE(opened) << "no customer came through the door";
  EXPECT_NEAR(widest, door.openMaxAngle, 0.5f) << "the door swung wide open";
  EXPECT_TRUE(closedAgain) << "the door closed after the last entry";
  ExpectClean();
}

TEST_F(ClientLevelObjects, ATableLiftedInTheEditorHidesItsUsePointsUntilTheEditEnds) {
  auto client = Loaded();
  V_EnvObject* table = nullptr;
  // The type alone may fit several tables, so the first grid coordinate picks the one meant. Views
  // without a model are passed over before their position is read.
  for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements())
    if (view->EnvObjectTypeId() == "table_two" && view->CurrentModel() != nullptr &&
        view->CurrentModel()->GridPos().Value().first == 4)
      table = view;
  ASSERT_NE(table, nullptr);
  ASSERT_NE(table->InteractionObject(), nullptr) << "the table's seats know their table";
  Engine::SceneObject* points = table->InteractionObject()->UsePointsContainer();
  ASSERT_NE(points, nullptr) << "the table's template names its use points";
  // The starting state, without which the hidden points further down would prove no change.
  EXPECT_TRUE(points->ActiveSelf());

  // Held past the long press's time: the editor lifts the table.
  CoreGame::CameraManager::Instance().MovableSteering().TeleportTo(table->GetTransform());
  Frames(*client, 30);
  ASSERT_TRUE(Taps().PressWorldObject(table->GetSceneObject()));
  // The time is read from the gesture itself, so the test follows when the long press is set to
  // another length.
  const float hold = V_LobbyGameControl::Instance().longPressGesture.Get()->TimeToPress();
  // Seconds become frames, cut to a whole number, with 9 to spare so that the hold surely outlasts
  // the gesture. A time of 0.5 would give 30 + 9 = 39 frames.
  Frames(*client, static_cast<int>(hold * 60.0f) + 9);
  Taps().Release();
  Frames(*client, 2);
  ASSERT_EQ(Current(), eScreenType::EnvEditor);
  ASSERT_TRUE(table->IsEditModeEnabled().Value());
  EXPECT_FALSE(points->ActiveSelf()) << "the seats hide while the table is lifted";

  auto* editHud = UI_Manager::Instance()
                      .RootRect()
                      ->GetSceneObject()
                      .GetComponentInChildren<CoreGame::UI_EditEnvObjectHUD>();
  ASSERT_NE(editHud, nullptr);
  // The edit is ended by cancelling it; the same container must then be active again.
  Tap(editHud->cancelButton.Get()->GetSceneObject());
  ASSERT_TRUE(client->StepUntilIdle(120));
  EXPECT_FALSE(table->IsEditModeEnabled().Value());
  EXPECT_TRUE(points->ActiveSelf()) << "the seats show again";
  ExpectClean();
}

TEST_F(ClientLevelObjects, TheLevelUpsNewDecorationTellsWhatItIsByItsTipButton) {
  auto client = Loaded();
  // The scripted player serves until the second level's card shows.
  CoreGame::UI_LvlUpWidget* lvlUp = nullptr;
  auto& account = GameModels::GameModelsRoot::BaseRoot().Account();
  // Besides answering, each call stores the widget in lvlUp, which is what the steps after the
  // play use. The level can rise before the card is up, so both are asked for, and each pointer is
  // tested before it is followed.
  const auto cardShown = [&] {
    lvlUp = InWidget<CoreGame::UI_LvlUpWidget>(eWidgetType::LvlUp);
    return account.AccountLevel().Value() >= 2 && lvlUp != nullptr && lvlUp->IsActive().Value() &&
           lvlUp->congratulationWindow.Get() != nullptr &&
           lvlUp->congratulationWindow.Get()->IsActive().Value();
  };
  CoreGame::App::ScriptedSession::Options play;
  play.orders = -1;
  play.openChestAndEvent = false;
  play.taps = true;
  CoreGame::App::ScriptedSession session(*client, play);
  // At most 108000 frames, thirty minutes of play. If the card never shows, the client's output is
  // printed with the failure.
  ASSERT_TRUE(session.PlayUntil(cardShown, 30 * 60 * 60)) << out.str();
  Frames(*client, 60);

  // Next: the objects the level opens, each with its tip button.
  Tap(lvlUp->skipButton.Get()->GetSceneObject());
  CoreGame::UI_Congratulations_NewAvailable_EnvObjects* objects = lvlUp->unlockedEnvObjWindow.Get();
  ASSERT_NE(objects, nullptr);
  // Tap() can't end the test when it fails, so this is where a skip that led nowhere stops it.
  ASSERT_TRUE(objects->IsActive().Value()) << "the new decoration shows";
  CoreGame::UI_UnlockedElement* first = objects->unlockedObjectsView[0];
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->GetSceneObject().ActiveInHierarchy());
  ASSERT_NE(first->tipButton.Get(), nullptr) << "the element has its tip button";
  Frames(*client, 30);
  // Tapped directly, not through Tap(), with a count of 10 instead of 90; a failed tap ends the
  // test here.
  ASSERT_TRUE(Taps().TapUi(first->tipButton.Get()->GetSceneObject(), 10));

  // The scenes may hold several tips, so only one that is active in the hierarchy counts as shown.
  CoreGame::UI_TextTipNotification* tip = nullptr;
  for (CoreGame::UI_TextTipNotification* t :
       client->Runtime().Scenes().FindComponents<CoreGame::UI_TextTipNotification>())
    if (t->GetSceneObject().ActiveInHierarchy())
      tip = t;
  ASSERT_NE(tip, nullptr) << "the tip shows";
  // Looked up by the element's own type id, so the expected name follows whatever object the level
  // opens.
  const auto& view =
      CoreGameImpl::ClientConfigsAccessor::Instance()->EnvObjectsData().Find(first->EnvObjTypeId());
  EXPECT_EQ(tip->message.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText(view.textname()));
  ExpectClean();
}

}  // namespace
