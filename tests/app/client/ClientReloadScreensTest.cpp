// Every screen across a desync reload. The UI stays loaded while the reload
// builds a new model and new configs, and screen contents are pooled, so a
// screen must show what the new load reads, never what the old one left.
// From a new profile's first run, each screen type is shown (by its HUD
// button where the main screen has one, else as the layout sweep shows it),
// then a reload switches the texts' language: the screen comes back (one
// that cannot be returned to gives way to the main screen), its title
// reads in the new language, and its close button takes it down. The
// recipe book, opened by taps, closed, and opened again after a switch to
// Deutsch by taps, shows its tiles in German. An order screen opened on a
// customer whose task the reload took gives way to the main screen.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client_view_data/view_data_tokens.pb.h"

#include "app/client/ClientApp.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Recipe.h"
#include "model/state/BM_RecipesScreen.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/localization/LocalizationManager.h"
#include "tests/app/client/support/AreaHuds.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/DesyncReload.h"
#include "tests/app/client/support/MainScreenHud.h"
#include "tests/app/client/support/ScreenParts.h"
#include "tests/app/client/support/SeatedCustomers.h"
#include "view/ui/controls/UI_SettingsBtnWidget.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/cooking/UI_RecipeLot.h"
#include "view/ui/cooking/UI_RecipesScreen.h"
#include "view/ui/events/UI_EventDetailsScreen.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/hud/UI_AreaHUD.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/spices/UI_SpiceScreenCell.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"
#include "view/ui/tasks/UI_ActiveTaskButtons.h"
#include "view/ui/widgets/UI_ChooseLanguageWidget.h"
#include "view/ui/widgets/UI_EventsWidget.h"
#include "view/ui/widgets/UI_EventsWidget_Frame.h"

namespace {

using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;
using Kelvra::Game::LocalizationManager;

// The main screen's bottom HUD button that opens the screen, if it has one.
const char* HudButtonOf(eScreenType type) {
  switch (type) {
    case eScreenType::Shop:
      return "ShopBtn";
    case eScreenType::Bank:
      return "BankBtn";
    case eScreenType::Settings:
      return "SettingsBtn";
    default:
      return nullptr;
  }
}

class ClientReloadScreens : public ClientTest::ClientTestBed {
 protected:
  ClientReloadScreens() : ClientTestBed("client-reload-screens") {}

  // The first object at `path` below the current screen (a content's own
  // name is its template's).
  static Engine::SceneObject* FindBelow(Engine::SceneObject& root, const char* path) {
    std::vector<Engine::SceneObject*> below{&root};
    root.GetDescendants(below);
    for (Engine::SceneObject* object : below)
      if (Engine::SceneObject* found = object->Find(path))
        return found;
    return nullptr;
  }
  static Engine::SceneObject* OnScreen(const char* path) {
    CoreGame::UI_Screen* screen = UI_Manager::Instance().CurrentScreenPtr();
    if (screen == nullptr || path == nullptr)
      return nullptr;
    return FindBelow(screen->GetSceneObject(), path);
  }
  void Open(eScreenType type) {
    if (const char* button = HudButtonOf(type)) {
      CoreGame::UI_ScreenWidget* bottom =
          UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_Bottom);
      ASSERT_NE(bottom, nullptr);
      Engine::SceneObject* found = bottom->GetSceneObject().Find(button);
      ASSERT_NE(found, nullptr) << button;
      ASSERT_TRUE(Taps().TapUi(*found, 60));
    } else {
      UI_Manager::Instance().ShowScreen(type);
      Frames(*client, 60);
    }
    ASSERT_EQ(Current(), type);
  }

  // A reload in `language`, set as the chooser sets it before its reload.
  void ReloadIn(const std::string& language) {
    LocalizationManager::SetLanguageCode(language);
    ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
    Frames(*client, 60);
    ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), language);
  }

  // The event the hall announces, started by its popup, then its details
  // from the event's HUD button.
  void StartTheHallEvent() {
    CoreGame::UI_AreaHUD* hall = ClientTest::AreaHud(*client, "hall");
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(Taps().TapUi(hall->eventBtn.Get()->GetSceneObject(), 60));
    client->StepUntilIdle(120);
    auto* frame = dynamic_cast<Client::View::UI::Widgets::Frames::UI_EventsWidget_Frame*>(
        UI_Manager::Instance().GetWidgetFrame(eWidgetType::EventsInfo));
    ASSERT_NE(frame, nullptr);
    Client::View::UI::Widgets::UI_EventsWidget* start = frame->Content().Value();
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(Taps().TapUi(start->startBtn.Get()->GetSceneObject(), 60));
    ASSERT_TRUE(client->StepUntilIdle(600));
    ASSERT_NE(GameModels::GameModelsRoot::BaseRoot().Events().CurrentActiveEvent().Value(),
              nullptr);
  }
  // The recipe book through the event's HUD button and its details, with
  // its tiles loaded.
  CoreGame::UI_RecipesScreen* OpenRecipesByTaps() {
    CoreGame::UI_ScreenWidget* left =
        UI_Manager::Instance().GetScreenWidget(eWidgetType::HUD_MiddleLeft);
    auto* eventButton =
        left != nullptr
            ? left->GetSceneObject().GetComponentInChildren<CoreGame::UI_ActiveEventBtnWidget>(true)
            : nullptr;
    EXPECT_NE(eventButton, nullptr);
    if (eventButton != nullptr) {
      EXPECT_TRUE(eventButton->GetSceneObject().ActiveInHierarchy()) << "the event's HUD button";
    }
    if (eventButton == nullptr || !Taps().TapUi(eventButton->GetSceneObject(), 90))
      return nullptr;
    return OpenRecipesFromTheDetails();
  }
  CoreGame::UI_RecipesScreen* OpenRecipesFromTheDetails() {
    EXPECT_EQ(Current(), eScreenType::EventDetails);
    auto* details = OnCurrentScreen<CoreGame::UI_EventDetailsScreen>();
    EXPECT_NE(details, nullptr);
    if (details == nullptr || !Taps().TapUi(details->recipesBtn.Get()->GetSceneObject(), 90))
      return nullptr;
    EXPECT_EQ(Current(), eScreenType::Recipes);
    auto* recipes = OnCurrentScreen<CoreGame::UI_RecipesScreen>();
    EXPECT_NE(recipes, nullptr);
    for (int i = 0; recipes != nullptr && i < 120 && Shown(*recipes).empty(); ++i)
      client->Step();
    return recipes;
  }
  static std::vector<CoreGame::UI_RecipeLot*> Shown(const CoreGame::UI_RecipesScreen& recipes) {
    std::vector<CoreGame::UI_RecipeLot*> shown;
    for (CoreGame::UI_RecipeLot* lot : recipes.Lots())
      if (lot->EntryRecipeModel() != nullptr && lot->GetSceneObject().ActiveInHierarchy())
        shown.push_back(lot);
    return shown;
  }
  static std::string NameOf(const CoreGame::UI_RecipeLot& lot) {
    const Engine::TextLabel* label = lot.recipeName.Get();
    return label != nullptr ? label->Text() : std::string("(no label)");
  }
  // Where a reload leaves a screen shown before it: the same screen, but
  // one that cannot be returned to shows data of what the reload ended and
  // gives way to the main screen, as does the chest opening, which has no
  // chest left to open once it shows again (a screen without a content
  // stays whatever it is).
  static eScreenType AfterTheReload(eScreenType type) {
    CoreGame::UI_Screen* screen =
        UI_Manager::Instance().ScreensController()->ScreenAt(static_cast<size_t>(type));
    const bool gives =
        (!screen->IsSupportReturnToThisScreen() && !screen->ContentPrefabPath().empty()) ||
        type == eScreenType::LootBox;
    return gives ? eScreenType::Ovenry : type;
  }
  // The texts the current screen shows, in a fixed order.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    CoreGame::UI_Screen* screen = UI_Manager::Instance().CurrentScreenPtr();
    if (screen == nullptr)
      return texts;
    std::vector<Engine::TextLabel*> labels;
    screen->GetSceneObject().GetComponentsInChildren(labels, false);
    for (const Engine::TextLabel* label : labels)
      texts.push_back(label->Text());
    std::sort(texts.begin(), texts.end());
    return texts;
  }
  // By its close button, else back to the main screen as a switch does.
  void Close(const ClientTest::ScreenParts& screen) {
    if (Current() == eScreenType::Ovenry)
      return;
    if (screen.close != nullptr) {
      ASSERT_NO_FATAL_FAILURE(TapClose(screen.close));
      ASSERT_EQ(Current(), eScreenType::Ovenry) << "its close button goes back where it came from";
      return;
    }
    UI_Manager::Instance().ShowScreen(eScreenType::Ovenry);
    Frames(*client, 30);
  }
  void TapClose(const char* path) {
    Engine::SceneObject* close = OnScreen(path);
    ASSERT_NE(close, nullptr) << path;
    ASSERT_TRUE(Taps().TapUi(*close, 60));
  }

  std::unique_ptr<CoreGame::App::ClientApp> client;
};

TEST_F(ClientReloadScreens, EveryScreenComesBackFromAReloadAsAFreshOpeningShowsIt) {
  client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  bool german = false;
  for (const ClientTest::ScreenParts& screen : ClientTest::ScreenPartsTable()) {
    SCOPED_TRACE(CoreGame::ToString(screen.type));
    ASSERT_NO_FATAL_FAILURE(Open(screen.type));
    german = !german;
    ASSERT_NO_FATAL_FAILURE(ReloadIn(german ? "de" : "en"));
    const eScreenType expected = AfterTheReload(screen.type);
    ASSERT_EQ(Current(), expected);
    if (screen.type == eScreenType::LootBox) {
      // The player is told, and the box's button takes it down.
      CoreGame::UI_ScreenWidget* box =
          UI_Manager::Instance().GetScreenWidget(eWidgetType::MessageBox);
      ASSERT_NE(box, nullptr);
      ASSERT_TRUE(box->IsActive().Value()) << "the chest opening says it has no chest";
      Engine::SceneObject* ok = FindBelow(box->GetSceneObject(), "OkBtn");
      ASSERT_NE(ok, nullptr);
      ASSERT_TRUE(Taps().TapUi(*ok, 30));
      EXPECT_FALSE(box->IsActive().Value());
    }
    if (expected != screen.type)
      continue;
    CoreGame::UI_Screen* shown = UI_Manager::Instance().CurrentScreenPtr();
    ASSERT_NE(shown, nullptr);
    if (!shown->ContentPrefabPath().empty()) {
      ASSERT_NE(shown->BaseContentPtr(), nullptr) << "its content came back";
      EXPECT_TRUE(shown->BaseContentPtr()->GetSceneObject().ActiveInHierarchy());
    }
    // What it shows now is what an opening on the new load shows.
    const std::vector<std::string> reloaded = Texts();
    ASSERT_NO_FATAL_FAILURE(Close(screen));
    ASSERT_NO_FATAL_FAILURE(Open(screen.type));
    EXPECT_EQ(reloaded, Texts()) << "the texts of a fresh opening";
    ASSERT_NO_FATAL_FAILURE(Close(screen));
  }
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The reused recipe book after a switch to Deutsch by taps: the content
// made on the old load is prepared on the new one and its tiles with it.
TEST_F(ClientReloadScreens, TheRecipeBookOpenedAgainAfterASwitchToDeutschShowsGermanTiles) {
  client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_NO_FATAL_FAILURE(StartTheHallEvent());
  CoreGame::UI_RecipesScreen* recipes = OpenRecipesByTaps();
  ASSERT_NE(recipes, nullptr);
  const auto before = Shown(*recipes);
  ASSERT_FALSE(before.empty()) << "the recipe book shows its tiles";
  const std::vector<std::string> englishTexts = Texts();
  // Back to the details, then to the main screen.
  ASSERT_NO_FATAL_FAILURE(TapClose("CloseBtn"));
  ASSERT_EQ(Current(), eScreenType::EventDetails);
  ASSERT_NO_FATAL_FAILURE(TapClose("CloseBtn"));
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  // Deutsch from the settings' language chooser.
  auto* settingsButton = ClientTest::SettingsButton();
  ASSERT_NE(settingsButton, nullptr);
  ASSERT_TRUE(Taps().TapUi(settingsButton->GetSceneObject(), 90));
  ASSERT_EQ(Current(), eScreenType::Settings);
  auto* settings = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(Taps().TapUi(settings->languageButton.Get()->GetSceneObject()));
  auto* chooser = dynamic_cast<Client::View::UI::Widgets::UI_ChooseLanguageWidget*>(
      settings->chooseLanguageWidget.Get());
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(Taps().TapUi(chooser->LangButtons().at("de").Target()->GetSceneObject(), 1));
  for (int i = 0; i < 300 && desyncs.empty(); ++i)
    client->Step();
  ASSERT_EQ(desyncs, ClientTest::Journal{"ChangeSettings"});
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  ASSERT_TRUE(client->StepUntilIdle(300));
  ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
  ASSERT_EQ(Current(), eScreenType::Settings);
  ASSERT_NO_FATAL_FAILURE(TapClose("CloseBtn"));
  ASSERT_EQ(Current(), eScreenType::Ovenry);

  recipes = OpenRecipesByTaps();
  ASSERT_NE(recipes, nullptr);
  const auto after = Shown(*recipes);
  ASSERT_EQ(after.size(), before.size()) << "the same tiles, made on the new load";
  for (CoreGame::UI_RecipeLot* lot : after) {
    const GameModels::BM_Recipe& recipe = lot->EntryRecipeModel()->RecipeModel();
    EXPECT_EQ(NameOf(*lot), LocalizationManager::GetText(recipe.ResultTokenViewData().textname()))
        << recipe.RecipeTypeId();
  }
  // The dishes' names are the same in both tables; the book's own texts
  // are not.
  EXPECT_NE(Texts(), englishTexts) << ::testing::PrintToString(Texts());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// The spice storage keeps its content across a reload: opened, put away and
// opened again after a reload into Deutsch, its own texts (the locked
// boxes' and the table's) read in German.
TEST_F(ClientReloadScreens, TheSpiceStorageShownAfterAReloadIntoDeutschReadsInGerman) {
  client = Loaded();
  const auto texts = [] {
    std::vector<std::string> shown;
    auto* storage = OnCurrentScreen<CoreGame::UI_SpiceStorageScreen>();
    if (storage == nullptr)
      return shown;
    for (size_t cell = 1; cell < 3; ++cell) {
      CoreGame::UI_SpiceScreenCupboardCell* box = storage->CupboardCell(cell);
      const Engine::TextLabel* lock =
          box != nullptr ? box->lockWidget.unlockDescription.Get() : nullptr;
      shown.push_back(lock != nullptr ? lock->Text() : "-");
    }
    const Engine::TextLabel* table = storage->atomizeDescription.Get();
    shown.push_back(table != nullptr ? table->Text() : "-");
    return shown;
  };
  const auto expected = [] {
    const std::string lock = LocalizationManager::GetText("screen_spices_cell_locked_text");
    return std::vector<std::string>{lock, lock,
                                    LocalizationManager::GetText("screen_spices_table")};
  };
  ASSERT_NO_FATAL_FAILURE(Open(eScreenType::SpiceStorage));
  const std::vector<std::string> english = texts();
  ASSERT_EQ(english, expected());
  // Shown, put away, and shown again on the new load.
  UI_Manager::Instance().ShowScreen(eScreenType::Ovenry);
  Frames(*client, 30);
  ASSERT_NO_FATAL_FAILURE(ReloadIn("de"));
  ASSERT_NO_FATAL_FAILURE(Open(eScreenType::SpiceStorage));
  EXPECT_EQ(texts(), expected());
  EXPECT_NE(texts(), english);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// An order screen opened on a customer's bubble: the reload takes the task
// it shows, so the main screen comes back instead of an empty order, and
// the next bubble opens the order screen on a task of the new model.
TEST_F(ClientReloadScreens, AnOrderScreenWhoseTaskTheReloadTookGivesWayToTheMainScreen) {
  client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  const ClientTest::SeatedCustomer first = ClientTest::WaitForASeatedCustomer(*client);
  ASSERT_NE(first.task, nullptr) << "a customer sits with an order";
  ASSERT_TRUE(Taps().TapTag(first.tag, 30));
  ASSERT_EQ(Current(), eScreenType::OrderScreen);

  ASSERT_TRUE(ClientTest::ReloadAfterDesync(*client, out));
  Frames(*client, 30);
  EXPECT_EQ(Current(), eScreenType::Ovenry);

  const ClientTest::SeatedCustomer next = ClientTest::WaitForASeatedCustomer(*client);
  ASSERT_NE(next.task, nullptr);
  ASSERT_TRUE(Taps().TapTag(next.tag, 30));
  ASSERT_EQ(Current(), eScreenType::OrderScreen);
  CoreGame::UI_OrderScreeen* content = ClientTest::OrderScreenContent();
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->MountedTask(), next.task) << "the new model's task";
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
