// The recipe book as a player opens it (the event's HUD button, then the
// details' recipes button): its tabs arrive after their row was laid out and
// its cards after the grid was, and each is laid out again when it comes, so
// the tabs of a row stand side by side and every card the tab shows sits in
// the scroll area, below the tabs, whole.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "model/state/BM_Events.h"
#include "model/state/GameModelsRoot.h"
#include "tests/app/client/support/AreaHuds.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/UiBoxes.h"
#include "view/ui/controls/UI_Tabs.h"
#include "view/ui/cooking/UI_RecipeLot.h"
#include "view/ui/cooking/UI_RecipesScreen.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"

namespace {

using ClientTest::Box;
using ClientTest::BoxOf;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;

// Fixture that brings a loaded client to a running event by real taps. The test then walks on
// through the HUD and the details screen, so each screen is reached from the one before it and a
// failed step ends the run there.
class ClientRecipesLayout : public ClientTest::ClientTestBed {
 protected:
  ClientRecipesLayout() : ClientTestBed("client-recipes-layout") {}

  // The hall's event, started from its popup by taps.
  void StartTheHallEvent(CoreGame::App::ClientApp& client) {
    CoreGame::UI_AreaHUD* hall = ClientTest::AreaHud(client, "hall");
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(Taps().TapUi(hall->eventBtn.Get()->GetSceneObject(), 60));
    client.StepUntilIdle(120);
    // The cast gives null when the frame is missing or of another type, so the assertion below
    // covers both, as well as a tap that opened nothing.
    auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame*>(
        UI_Manager::Instance().GetWidgetFrame(eWidgetType::EventsInfo));
    ASSERT_NE(frame, nullptr);
    Client::View::UI::Widgets::UI_EventsWidget* popup = frame->Content().Value();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Taps().TapUi(popup->startBtn.Get()->GetSceneObject(), 60));
    ASSERT_TRUE(client.StepUntilIdle(600));
    // The start tap counts only once the model reports an active event; the test goes on to tap
    // that event's button.
    ASSERT_NE(GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value(),
              nullptr);
  }
};

TEST_F(ClientRecipesLayout, TheTabsStandSideBySideAndTheCardsSitWholeBelowThem) {
  auto client = Loaded();
  // A failed ASSERT inside the helper returns from the helper alone; this wrapper makes it end the
  // test too.
  ASSERT_NO_FATAL_FAILURE(StartTheHallEvent(*client));
  CoreGame::UI_ScreenWidget* left =
      UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_MiddleLeft);
  ASSERT_NE(left, nullptr);
  auto* eventButton =
      left->GetSceneObject().GetComponentInChildren<CoreGame::UI_ActiveEventBtnWidget>(true);
  ASSERT_NE(eventButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(eventButton->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::EventDetails);
  auto* details = OnCurrentScreen<CoreGame::UI_EventDetailsScreen>();
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(Taps().TapUi(details->recipesBtn.Get()->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Recipes);
  auto* recipes = OnCurrentScreen<CoreGame::UI_RecipesScreen>();
  ASSERT_NE(recipes, nullptr);
  // Collects afresh on each call, because lots become active as frames pass. Lots that are
  // inactive, themselves or through a parent, are left out.
  const auto shownLots = [&] {
    std::vector<const CoreGame::UI_RecipeLot*> shown;
    for (const CoreGame::UI_RecipeLot* lot : recipes->Lots())
      if (lot->GetSceneObject().ActiveInHierarchy())
        shown.push_back(lot);
    return shown;
  };
  // Stops at the first shown lot or after 120 steps. Running out is not a failure here; the check
  // for an empty list further down reports it.
  for (int i = 0; i < 120 && shownLots().empty(); ++i)
    client->Step();
  Frames(*client, 30);

  CoreGame::UI_Tabs* strip = recipes->tabs.Get();
  ASSERT_NE(strip, nullptr);
  ClientTest::NamedBoxes tabs;
  // Starts above any real screen position, so the first tab replaces it. Tabs with bottoms at 700
  // and 640 leave 640.
  float tabsBottom = 1.0e9f;
  for (const Engine::RectTransform* row : strip->TabRows()) {
    const Engine::SceneObject& shown = row->GetSceneObject();
    for (size_t i = 0; i < shown.ChildCount(); ++i) {
      const Box box = BoxOf(shown.Child(i));
      // The number is the count of tabs gathered so far, across rows, so tabs of the same name
      // stay distinct in a failure message.
      tabs.emplace_back(shown.Child(i).Name() + " " + std::to_string(tabs.size()), box);
      tabsBottom = std::min(tabsBottom, box.min.y);
    }
  }
  // With fewer than two tabs there would be no pair to compare and the check below would prove
  // nothing.
  ASSERT_GE(tabs.size(), 2u) << "the book has its tabs";
  ClientTest::ExpectApart(tabs);

  const Box area = BoxOf(recipes->scrollRect.Get()->GetSceneObject());
  ASSERT_FALSE(shownLots().empty()) << "the tab shows its recipes";
  for (const CoreGame::UI_RecipeLot* lot : shownLots()) {
    const Box card = BoxOf(lot->GetSceneObject());
    // Adds the recipe's name to any failure reported for this card.
    SCOPED_TRACE(lot->recipeName.Get()->Text());
    EXPECT_GE(card.min.x, area.min.x) << "cut at the left edge " << card;
    EXPECT_LE(card.max.x, area.max.x) << "cut at the right edge " << card;
    // Y grows upwards, so a card's top is its max.y. With the tabs' bottom at 640, a top at 640.4
    // passes and one at 641 fails. The card's lower edge is not compared with the area.
    EXPECT_LE(card.max.y, tabsBottom + 0.5f) << "over the tabs " << card;
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
