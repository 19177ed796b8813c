// The client on the bundled content, played by taps (the tap driver) on
// its task screens: the welcome screen collects the register's revenue, the
// event started from the hall shows its details by the HUD's event button,
// their score bar and their road to the recipes, whose tabs tapped show
// their groups' tiles and whose tiles open the recipe's details, a closed
// recipe goes to the cook's hand, and the food truck's chest tapped early sends
// nothing. Offline: every request is predicted, answered by the fake server
// and compared, so a mismatch would show as a desync.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_tokens.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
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
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/AreaHuds.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/SavedTasks.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/controls/UI_Tab.h"
#include "view/ui/controls/UI_Tabs.h"
#include "view/ui/cooking/UI_HandWidget.h"
#include "view/ui/cooking/UI_OpenRecipeWidget.h"
#include "view/ui/cooking/UI_RecipeDetailsWidget.h"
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

  // The hall announces its event: its popup's start button starts it.
  void StartTheHallsEvent(CoreGame::App::ClientApp& client) {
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
  }
  // As a player reaches the event details: the event started from the hall
  // (unless it runs), then the running event's HUD button.
  void OpenTheEventDetails(CoreGame::App::ClientApp& client) {
    if (GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value() == nullptr) {
      ASSERT_NO_FATAL_FAILURE(StartTheHallsEvent(client));
    }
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
  // The recipe book, reached from the running event's details by their
  // recipes button; null when it did not show (the test has failed).
  CoreGame::UI_RecipesScreen* OpenTheRecipes(CoreGame::App::ClientApp& client) {
    OpenTheEventDetails(client);
    if (HasFatalFailure())
      return nullptr;
    auto* details = OnCurrentScreen<CoreGame::UI_EventDetailsScreen>();
    EXPECT_NE(details, nullptr);
    if (details == nullptr)
      return nullptr;
    Tap(details->recipesBtn.Get()->GetSceneObject());
    EXPECT_EQ(Current(), eScreenType::Recipes);
    auto* recipes = OnCurrentScreen<CoreGame::UI_RecipesScreen>();
    EXPECT_NE(recipes, nullptr);
    return recipes;
  }
  // The book's tabs, in the strip's order.
  static std::vector<CoreGame::UI_Tab*> Tabs(CoreGame::UI_RecipesScreen& recipes) {
    std::vector<CoreGame::UI_Tab*> tabs;
    recipes.tabs.Get()->GetSceneObject().GetComponentsInChildren(tabs);
    return tabs;
  }
  // A finger's tap on the tab's button; the tab is then the active one.
  void TapTab(CoreGame::App::ClientApp& client,
              CoreGame::UI_RecipesScreen& recipes,
              CoreGame::UI_Tab& tab) {
    ASSERT_TRUE(Taps().TapUi(tab.tabButton.Get()->GetSceneObject(), 10));
    Frames(client, 10);
    ASSERT_EQ(recipes.tabs.Get()->ActiveTab().Value(), &tab);
  }
  static std::vector<CoreGame::UI_RecipeLot*> ShownLots(const CoreGame::UI_RecipesScreen& recipes) {
    std::vector<CoreGame::UI_RecipeLot*> shown;
    for (CoreGame::UI_RecipeLot* lot : recipes.Lots())
      if (lot->GetSceneObject().ActiveInHierarchy())
        shown.push_back(lot);
    return shown;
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

// The recipe book by taps: each tab, tapped, shows exactly the tiles of
// its group, each named by its dish; a closed recipe's tile opens the
// window that counts its ingredients, whose discover button sends the cook
// to gather them; once gathered, the recipe's tile opens its details (dish,
// what it earns, its ingredients), which close by their button.
TEST_F(ClientTaskScreens, EachTabShowsItsGroupsTilesAndATileOpensItsRecipesDetails) {
  auto client = Loaded();
  CoreGame::UI_RecipesScreen* recipes = OpenTheRecipes(*client);
  ASSERT_NE(recipes, nullptr);
  const std::vector<CoreGame::UI_Tab*> tabs = Tabs(*recipes);
  ASSERT_GE(tabs.size(), 2u) << "the book has tabs to choose";
  CoreGame::UI_RecipeLot* opened = nullptr;
  CoreGame::UI_RecipeLot* closed = nullptr;
  // Twice round, so that the tab first shown is chosen again by a tap.
  for (int round = 0; round < 2; ++round)
    for (CoreGame::UI_Tab* tab : tabs) {
      ASSERT_NO_FATAL_FAILURE(TapTab(*client, *recipes, *tab));
      const GameModels::IBM_UiGroup* group = tab->GroupModel();
      ASSERT_NE(group, nullptr);
      const auto shown = ShownLots(*recipes);
      EXPECT_FALSE(shown.empty()) << group->ViewData().gametag();
      size_t inGroup = 0;
      for (CoreGame::UI_RecipeLot* lot : recipes->Lots()) {
        GameModels::BM_Recipe& recipe = lot->EntryRecipeModel()->RecipeModel();
        const bool belongs = group->ContainsEntry(recipe.RecipeTypeId());
        inGroup += belongs ? 1u : 0u;
        EXPECT_EQ(lot->GetSceneObject().ActiveInHierarchy(), belongs)
            << group->ViewData().gametag() << " " << recipe.RecipeTypeId();
      }
      EXPECT_EQ(shown.size(), inGroup);
      for (CoreGame::UI_RecipeLot* lot : shown) {
        GameModels::BM_Recipe& recipe = lot->EntryRecipeModel()->RecipeModel();
        EXPECT_EQ(lot->recipeName.Get()->Text(), Kelvra::Game::LocalizationManager::GetText(
                                                     recipe.ResultTokenViewData().textname()));
        EXPECT_EQ(lot->unknownlView.Get()->ActiveSelf(), !recipe.IsOpenedNow());
        CoreGame::UI_RecipeLot*& kind = recipe.IsOpenedNow() ? opened : closed;
        if (kind == nullptr)
          kind = lot;
      }
    }
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(opened, nullptr) << "a new profile has discovered no recipe yet";
  auto tabOf = [&](GameModels::BM_Recipe& recipe) {
    for (CoreGame::UI_Tab* tab : Tabs(*recipes))
      if (tab->GroupModel()->ContainsEntry(recipe.RecipeTypeId()))
        return tab;
    return static_cast<CoreGame::UI_Tab*>(nullptr);
  };

  // A closed recipe's tile opens the window that counts its ingredients;
  // its discover button sends the cook to gather them.
  GameModels::BM_Recipe& recipe = closed->EntryRecipeModel()->RecipeModel();
  ASSERT_NE(tabOf(recipe), nullptr);
  ASSERT_NO_FATAL_FAILURE(TapTab(*client, *recipes, *tabOf(recipe)));
  Tap(closed->GetSceneObject(), 30);
  CoreGame::UI_UnknownRecipeDetailsWidget* window = recipes->unkownRecipeWindow.Get();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(window->Model(), &recipe);
  EXPECT_EQ(window->recipeName.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText(recipe.ResultTokenViewData().textname()));
  EXPECT_EQ(window->ingredientsCount.Get()->Text(),
            "Ingredients: " + std::to_string(recipe.SortedIngridients().size()));
  Tap(window->discoverBtn.Get()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_NO_FATAL_FAILURE(CookWhatTheHandNeeds(*client));
  ASSERT_TRUE(client->StepUntilIdle(600));
  ASSERT_TRUE(recipe.IsOpenedNow()) << "gathering its ingredients discovers the recipe";
  // The new recipe's card is taken by its OK; the hand, which covers the
  // HUD, is closed by its button.
  CoreGame::UI_OpenRecipeWidget* card = nullptr;
  for (int i = 0; i < 120 && card == nullptr; ++i) {
    client->Step();
    card = UI_Manager::Instance()
               .GetSceneObject()
               .GetComponentInChildren<CoreGame::UI_OpenRecipeWidget>();
  }
  ASSERT_NE(card, nullptr) << "the discovered recipe is announced";
  Frames(*client, 30);
  ASSERT_TRUE(Taps().TapUi(card->okButton.Get()->GetSceneObject(), 60));
  ASSERT_TRUE(client->StepUntilIdle(600));
  if (Hand() != nullptr && Hand()->IsWidgetActive()) {
    ASSERT_TRUE(Taps().TapUi(Hand()->closeButton.Get()->GetSceneObject(), 30));
    ASSERT_TRUE(client->StepUntilIdle(600));
  }

  // Back in the book, the recipe's tile drops its closed look and opens
  // the recipe's details: its dish, what it earns, its ingredients; their
  // button closes them.
  recipes = OpenTheRecipes(*client);
  ASSERT_NE(recipes, nullptr);
  ASSERT_NO_FATAL_FAILURE(TapTab(*client, *recipes, *tabOf(recipe)));
  CoreGame::UI_RecipeLot* tile = nullptr;
  for (CoreGame::UI_RecipeLot* lot : ShownLots(*recipes))
    if (&lot->EntryRecipeModel()->RecipeModel() == &recipe)
      tile = lot;
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->unknownlView.Get()->ActiveSelf());
  CoreGame::UI_RecipeDetailsWidget* details = recipes->recipeDetails.Get();
  ASSERT_NE(details, nullptr);
  EXPECT_FALSE(details->GetSceneObject().ActiveInHierarchy());
  Tap(tile->GetSceneObject(), 30);
  ASSERT_TRUE(details->GetSceneObject().ActiveInHierarchy()) << "the tap opens the details";
  EXPECT_EQ(details->recipeName.Get()->Text(),
            Kelvra::Game::LocalizationManager::GetText(recipe.ResultTokenViewData().textname()));
  EXPECT_FALSE(details->profitLabel.Get()->Text().empty()) << "what the dish earns";
  EXPECT_EQ(details->profitLabel.Get()->Text(),
            CoreGame::UI_RecipeDetailsWidget::GetProfitString(recipe));
  const auto& ingredients = recipe.SortedIngridients();
  size_t rows = 0;
  for (size_t i = 0; i < details->ingredients.items.size(); ++i) {
    CoreGame::UI_RecipeIngredient* row = details->ingredients[i];
    const bool shows = i < ingredients.size();
    EXPECT_EQ(row->GetSceneObject().ActiveSelf(), shows) << i;
    if (shows) {
      EXPECT_FALSE(row->ingredientName.Get()->Text().empty()) << ingredients[i];
    }
    rows += shows ? 1u : 0u;
  }
  EXPECT_EQ(rows, std::min(ingredients.size(), details->ingredients.items.size()));
  Tap(details->closeBtn.Get()->GetSceneObject(), 30);
  EXPECT_FALSE(details->GetSceneObject().ActiveInHierarchy()) << "its button closes it";
  EXPECT_EQ(Current(), eScreenType::Recipes);
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientTaskScreens, DiscoverOnAClosedRecipeFixesItInTheHandAndReturnsToTheMainScreen) {
  auto client = Loaded();
  CoreGame::UI_RecipesScreen* recipes = OpenTheRecipes(*client);
  ASSERT_NE(recipes, nullptr);
  // A closed recipe's tile, on whichever tab holds it, the tabs tapped.
  CoreGame::UI_RecipeLot* closed = nullptr;
  for (CoreGame::UI_Tab* tab : Tabs(*recipes)) {
    if (closed != nullptr)
      break;
    ASSERT_NO_FATAL_FAILURE(TapTab(*client, *recipes, *tab));
    for (CoreGame::UI_RecipeLot* lot : ShownLots(*recipes))
      if (closed == nullptr && !lot->EntryRecipeModel()->RecipeModel().IsOpenedNow())
        closed = lot;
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
