// The client on the bundled content, played by taps (the tap driver) on
// its task screens: the welcome screen collects the register's revenue, the
// event started from the hall shows its details by the HUD's event button,
// their score bar and their road to the recipes, a closed recipe
// goes to the cook's hand, and the food truck's chest tapped early sends
// nothing. Offline: every request is predicted, answered by the fake server
// and compared, so a mismatch would show as a desync.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pdata/pdata_game_base.pb.h"

#include "app/client/ClientApp.h"
#include "core/components/GameTagsManager.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_RecipesScreen.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/subtasks/BM_SubTask_Empty.h"
#include "model/tasks/BM_CombinedTaskGroupEntry.h"
#include "model/tasks/BM_Task.h"
#include "model/tasks/BM_Tasks.h"
#include "requests/Requester.h"
#include "schemas/value_rules/SavedPdata.h"
#include "tests/app/client/support/AreaHuds.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/SavedTasks.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_RecipeLot.h"
#include "view/ui/cooking/UI_RecipesScreen.h"
#include "view/ui/cooking/UI_UnknownRecipeDetailsWidget.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/events/UI_EventDetailsScreen_Frame.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/tasks/UI_FoodTruckScreen.h"
#include "view/ui/tasks/UI_WelcomeScreen.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientTaskScreens : public ClientTest::ClientTestBed {
 protected:
  ClientTaskScreens() : ClientTestBed("client-task-screens") {}

  // As a player reaches the event details: the hall's event button, the
  // start button of its popup, then the running event's HUD button.
  void OpenTheEventDetails(CoreGame::App::ClientApp& client) {
    // The hall announces its event: its popup starts it.
    CoreGame::UI_AreaHUD* hall = ClientTest::AreaHud(client, "hall");
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(Taps().TapUi(hall->eventBtn.Get()->GetSceneObject(), 60));
    client.StepUntilIdle(120);
    auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame*>(
        UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::EventsInfo));
    ASSERT_NE(frame, nullptr);
    Client::View::UI::Widgets::UI_EventsWidget* start = frame->Content().Value();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(Taps().TapUi(start->startBtn.Get()->GetSceneObject(), 60));
    ASSERT_TRUE(client.StepUntilIdle(600));
    ASSERT_NE(GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value(),
              nullptr);

    // The running event's HUD button opens its details.
    CoreGame::UI_ScreenWidget* middleLeft =
        UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::HUD_MiddleLeft);
    ASSERT_NE(middleLeft, nullptr);
    auto* eventButton =
        middleLeft->GetSceneObject().GetComponentInChildren<CoreGame::UI_ActiveEventBtnWidget>(
            true);
    ASSERT_NE(eventButton, nullptr);
    Frames(client, 30);
    Tap(eventButton->GetSceneObject());
    ASSERT_EQ(Current(), eScreenType::EventDetails);
  }
};

TEST_F(ClientTaskScreens, TheWelcomeScreenCollectsThePendingRevenueAndGoesToTheMainScreen) {
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  ClientTest::AddPendingRevenue(document);
  Save(document);

  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Welcome);
  auto* welcome = OnCurrentScreen<CoreGame::UI_WelcomeScreen>();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->revenueDescription.Get()->Text(), "The register holds 4 gold");
  const int64_t before = Gold();

  auto& entry = GameModels::GameModelsRoot::BaseRoot().Tasks().FindTasksEntry("PassiveRevenue",
                                                                              "CashRegister");
  std::vector<GameModels::BM_SubTask_Empty*> empties;
  for (const auto& task : entry.ActiveTasks().Elements())
    empties.push_back(task->TryFindSubTask<GameModels::BM_SubTask_Empty>(false));
  ASSERT_EQ(empties.size(), 2u);

  Tap(welcome->skipBtn.Get()->GetSceneObject());
  client->StepUntilIdle(120);
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_EQ(Gold() - before, 400);
  EXPECT_TRUE(entry.ActiveTasks().Elements().empty());
  const pdata::PDataGameBase saved = Saved();
  for (const auto& group : saved.passiverevenuetasksprogress().groupsdata())
    for (const auto& e : group.groupentries())
      EXPECT_EQ(e.tasksprogress().runningtasks_size(), 0) << e.entrytypeid();
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientTaskScreens, TheEventDetailsFillTheBarByTheScoreAndTheirRecipesButtonOpensTheTabs) {
  // The score is written into the save: earning 200 by serving the event's
  // dishes would take the test most of an hour of play. The event itself is
  // started and its details reached by taps.
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  auto* score = document.mutable_tokens()->add_actualtokens();
  score->set_tokentypeid("event_score");
  score->set_count(200);
  Save(document);

  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_NO_FATAL_FAILURE(OpenTheEventDetails(*client));
  GameModels::BM_Event* fest =
      GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value().get();
  ASSERT_NE(fest, nullptr);
  EXPECT_EQ(fest->EventTypeId(), "pizza_fest");
  ASSERT_EQ(Current(), eScreenType::EventDetails);
  auto* details = OnCurrentScreen<CoreGame::UI_EventDetailsScreen>();
  ASSERT_NE(details, nullptr);
  EXPECT_NEAR(details->stagesInfo.Get()->progress.Get()->FillAmount(), 0.4444f, 1e-3f);
  EXPECT_EQ(details->stagesInfo.Get()->score.Get()->Text(), "200");

  Tap(details->recipesBtn.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Recipes);
  auto* recipes = OnCurrentScreen<CoreGame::UI_RecipesScreen>();
  ASSERT_NE(recipes, nullptr);
  ASSERT_NE(recipes->tabs.Get()->ActiveTab().Value(), nullptr);
  EXPECT_FALSE(recipes->Lots().empty());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientTaskScreens, DiscoverOnAClosedRecipeFixesItInTheHandAndReturnsToTheMainScreen) {
  auto client = Loaded();
  // The recipes are reached from the running event's details.
  ASSERT_NO_FATAL_FAILURE(OpenTheEventDetails(*client));
  auto* details = OnCurrentScreen<CoreGame::UI_EventDetailsScreen>();
  ASSERT_NE(details, nullptr);
  Tap(details->recipesBtn.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Recipes);
  auto* recipes = OnCurrentScreen<CoreGame::UI_RecipesScreen>();
  ASSERT_NE(recipes, nullptr);
  // A closed recipe's tile, on whichever tab holds it.
  CoreGame::UI_RecipeLot* closed = nullptr;
  for (const auto& tabRow : GameModels::GameModelsRoot::BaseRoot().RecipesScreen().GroupsByRow()) {
    for (const auto& group : tabRow) {
      if (closed != nullptr)
        break;
      recipes->tabs.Get()->SetActiveTab(group->ViewData().gametag());
      client->Step();
      for (CoreGame::UI_RecipeLot* lot : recipes->Lots())
        if (closed == nullptr && lot->GetSceneObject().ActiveInHierarchy() &&
            !lot->EntryRecipeModel()->RecipeModel().IsOpenedNow())
          closed = lot;
    }
  }
  ASSERT_NE(closed, nullptr) << "the sample profile opens every recipe";
  GameModels::BM_Recipe& recipe = closed->EntryRecipeModel()->RecipeModel();
  Tap(closed->GetSceneObject());
  CoreGame::UI_UnknownRecipeDetailsWidget* window = recipes->unkownRecipeWindow.Get();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Model(), &recipe);
  auto* hand = dynamic_cast<CoreGame::UI_HandWidget*>(
      UI_Manager::Instance().GetWidgetFrame(CoreGame::eWidgetType::Hand));
  ASSERT_NE(hand, nullptr);
  // The hand takes the recipe as its fixed recipe (and tells so), and keeps
  // it with no order in hand: it shows the recipe for the cook to gather.
  std::vector<GameModels::BM_Recipe*> fixed;
  hand->RecipeChangedEvent().AddListener(
      listeners, [&fixed, hand]() { fixed.push_back(hand->FixedRecipe()); });
  Tap(window->discoverBtn.Get()->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_FALSE(fixed.empty());
  EXPECT_EQ(fixed.front(), &recipe);
  EXPECT_EQ(hand->FixedRecipe(), &recipe);
  EXPECT_TRUE(hand->IsWidgetActive());
  EXPECT_TRUE(hand->OrderIsNull());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientTaskScreens, TheFoodTrucksChestTappedEarlyShowsItsPossibleRewardsAndSendsNothing) {
  Loaded().reset();
  pdata::PDataGameBase document = Saved();
  ClientTest::AddFoodTruck(document);
  Save(document);

  auto client = Loaded();
  // The truck's stand opens its screen, as a player taps it.
  Engine::SceneObject* stand = CoreGame::GameTagsManager::Instance().TryFindEntity(
      "EnvObject_logic_comm_food_truck_driver_stand");
  ASSERT_NE(stand, nullptr) << "the level holds the food truck's stand";
  for (int i = 0; i < 120; ++i)
    client->Step();
  ASSERT_TRUE(Taps().TapWorldObject(*stand, 90));
  ASSERT_EQ(Current(), eScreenType::FoodTruck);
  auto* truck = OnCurrentScreen<CoreGame::UI_FoodTruckScreen>();
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(truck->TaskModel(), nullptr);
  // Two orders shown, the other slots hidden.
  for (size_t i = 0; i < truck->orderWidgets.items.size(); ++i)
    EXPECT_EQ(truck->orderWidgets[i]->IsVisible(), i < 2) << i;
  EXPECT_EQ(truck->timerText.Get()->Text().rfind("Leaves in ", 0), 0u)
      << truck->timerText.Get()->Text();

  // The tap reaches the chest.
  int clicks = 0;
  static_cast<IUI_TapHandler&>(*truck->rewardWidget.Get())
      .ClickEvent()
      .AddListener(listeners, [&clicks](IUI_TapHandler*) { ++clicks; });
  const pdata::PDataGameBase before = *client->Lobby().LastValidPDataBase();
  Tap(truck->rewardWidget.Get()->GetSceneObject());
  EXPECT_EQ(Current(), eScreenType::FoodTruck);
  EXPECT_TRUE(CoreGame::Requests::Requester::Instance()->IsEmpty());
  EXPECT_EQ(clicks, 1);
  // Nothing went out: the truck's task is as it was.
  EXPECT_EQ(client->Lobby().LastValidPDataBase()->regulartasksprogress().SerializeAsString(),
            before.regulartasksprogress().SerializeAsString());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
