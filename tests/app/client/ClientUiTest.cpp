// The client on the bundled UI scene: it loads to the main screen, every
// screen type shows and Back closes it, a desync puts the loading screen up
// until the reload is done, and the watch recorder draws both.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/ClientUiManager.h"
#include "app/client/HeadlessLoadingScreen.h"
#include "app/client/WatchRecorder.h"
#include "app/states/AppState_Lobby.h"
#include "core/components/GameTagsManager.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/PngCodec.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/MainScreenHud.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/widgets/UI_LoadingLevelWidget.h"
#include "view/ui/widgets/UI_LoadingMessageBoxWidget.h"
#include "view/world/services/ClientNotificationsManager.h"

namespace {

using Client::View::UI::Widgets::Loading::UI_LoadingLevelWidget;
using CoreGame::eScreenType;
using CoreGame::eWidgetType;
using CoreGame::UI_Manager;
using CoreGame::App::ClientApp;
using CoreGame::App::ClientOptions;

class ClientUi : public ClientTest::ClientTestBed {
 protected:
  ClientUi() : ClientTestBed("client-ui") {}

  static CoreGame::UI_ScreensControllerBase& Controller() {
    CoreGame::UI_ScreensControllerBase* controller = UI_Manager::Instance().ScreensController();
    EXPECT_NE(controller, nullptr);
    return *controller;
  }
  static UI_LoadingLevelWidget& Loading() {
    auto* loading = dynamic_cast<UI_LoadingLevelWidget*>(UI_Manager::Instance().LoadingScreen());
    EXPECT_NE(loading, nullptr);
    return *loading;
  }
  static bool WidgetEnabled(eWidgetType type) {
    CoreGame::UI_ScreenWidget* widget = UI_Manager::Instance().GetScreenWidget(type);
    return widget != nullptr && widget->IsWidgetEnabled().Value();
  }

  static Engine::Texture Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string error;
    auto image = Engine::PngCodec::ReadPng(
        std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, error);
    EXPECT_TRUE(image) << file << ": " << error;
    return image ? *image : Engine::Texture{};
  }
};

TEST_F(ClientUi, LoadsToTheMainScreenAndBackClosesEveryOtherScreen) {
  auto client = Make();
  // The loading screen is up from the moment the app state exists, worded
  // from its own table before the game's texts are loaded.
  EXPECT_TRUE(Loading().IsShown());
  EXPECT_EQ(Loading().loadingScreenStatusText.Get()->Text(), "Connecting to the kitchen…");
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  EXPECT_FALSE(Loading().IsShown());
  EXPECT_FALSE(Loading().GetSceneObject().ActiveInHierarchy());
  ASSERT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  EXPECT_EQ(UI_Manager::Instance().CurrentScreenPtr()->GetSceneObject().Name(), "UI_Screen_Ovenry");
  EXPECT_TRUE(WidgetEnabled(eWidgetType::Hand));
  EXPECT_FALSE(WidgetEnabled(eWidgetType::Cinematic));

  for (size_t i = 1; i < CoreGame::cScreenTypesCount; ++i) {
    const auto type = static_cast<eScreenType>(i);
    SCOPED_TRACE(CoreGame::ToString(type));
    UI_Manager::Instance().ShowScreen(type);
    client->Step();
    ASSERT_EQ(Controller().CurrentScreen(), type);
    EXPECT_EQ(UI_Manager::Instance().CurrentScreenPtr()->GetSceneObject().Name(),
              "UI_Screen_" + CoreGame::ToString(type));
    // The mask: the waiting indicator everywhere, the hand only on two screens.
    EXPECT_TRUE(WidgetEnabled(eWidgetType::WaitingForProcessing));
    EXPECT_EQ(WidgetEnabled(eWidgetType::Hand), type == eScreenType::SpiceStorage);
    UI_Manager::Instance().ShowPreviousScreen();
    client->Step();
    ASSERT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  }
  EXPECT_TRUE(WidgetEnabled(eWidgetType::Hand));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

// Escape as the window front end sends it: each press goes to the screen
// widgets that show, then to the screen. The settings screen goes back to the
// main screen, which asks whether to quit in the message box; a shown
// waiting indicator keeps the key.
TEST_F(ClientUi, TheBackKeyGoesBackToTheMainScreenWhichAsksWhetherToQuit) {
  auto client = Loaded();
  ASSERT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  // The settings screen opens from its button on the main screen's HUD.
  const auto openSettings = [&] {
    auto* settings = ClientTest::SettingsButton();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Taps().TapUi(settings->GetSceneObject(), 30));
  };
  const auto escape = [&] {
    client->Runtime().Events().GetInput().PushKey(Engine::KeyCode::Escape);
    client->Step();
    client->Runtime().Events().GetInput().PushKey(Engine::KeyCode::Escape, false);
    client->Step();
  };
  CoreGame::UI_ScreenWidget* box = UI_Manager::Instance().GetScreenWidget(eWidgetType::MessageBox);
  ASSERT_NE(box, nullptr);
  const auto asksToQuit = [&] { return box->IsActive().Value(); };
  CoreGame::UI_ScreenWidget* waiting =
      UI_Manager::Instance().GetScreenWidget(eWidgetType::WaitingForProcessing);
  ASSERT_NE(waiting, nullptr);
  EXPECT_FALSE(waiting->IsActive().Value());

  ASSERT_NO_FATAL_FAILURE(openSettings());
  ASSERT_EQ(Controller().CurrentScreen(), eScreenType::Settings);
  escape();
  EXPECT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  EXPECT_FALSE(asksToQuit());

  escape();
  EXPECT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  EXPECT_TRUE(asksToQuit());
  EXPECT_FALSE(Engine::Application::IsQuitRequested());
  box->ShowWidget(false);
  client->Step();

  ASSERT_NO_FATAL_FAILURE(openSettings());
  ASSERT_EQ(Controller().CurrentScreen(), eScreenType::Settings);
  waiting->ShowWidget(true);
  client->Step();
  ASSERT_TRUE(waiting->IsActive().Value());
  escape();
  EXPECT_EQ(Controller().CurrentScreen(), eScreenType::Settings);
  waiting->ShowWidget(false);
  client->Step();
  escape();
  EXPECT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  EXPECT_FALSE(asksToQuit());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientUi, ADesyncShowsTheResyncOverlayUntilTheReloadAndWatchDrawsIt) {
  auto client = Make();
  CoreGame::App::WatchOptions watch;
  watch.every = 1;
  watch.width = 90;
  watch.height = 160;
  watch.folder = data / "frames";
  CoreGame::App::WatchRecorder recorder(client->Runtime(), watch, out);
  client->AddFrameHooks(&recorder);
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  ASSERT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  ASSERT_FALSE(recorder.Written().empty());
  const Engine::Texture mainScreen = Read(recorder.Written().back());
  EXPECT_EQ(mainScreen.width, 90);

  client->Lobby().EnableDesyncState(CoreGame::eDesyncStateReason::Testing);
  client->Step();
  EXPECT_NE(out.str().find("desync: Testing\n"), std::string::npos) << out.str();
  EXPECT_TRUE(Loading().IsShown());
  EXPECT_TRUE(Loading().GetSceneObject().ActiveInHierarchy());
  const Engine::Texture overlay = Read(recorder.Written().back());
  // The overlay covers the game: the middle of the picture is not the same.
  ASSERT_EQ(overlay.rgba.size(), mainScreen.rgba.size());
  const size_t middle = (static_cast<size_t>(overlay.height / 2 * overlay.width) +
                         static_cast<size_t>(overlay.width / 2)) *
                        4u;
  EXPECT_NE(
      std::vector<uint8_t>(overlay.rgba.begin() + static_cast<std::ptrdiff_t>(middle),
                           overlay.rgba.begin() + static_cast<std::ptrdiff_t>(middle + 3)),
      std::vector<uint8_t>(mainScreen.rgba.begin() + static_cast<std::ptrdiff_t>(middle),
                           mainScreen.rgba.begin() + static_cast<std::ptrdiff_t>(middle + 3)));

  // The reload brings the game back under the same controller and screen.
  ASSERT_TRUE(client->StepUntilLoaded(120)) << out.str();
  client->Step();
  EXPECT_FALSE(Loading().IsShown());
  EXPECT_EQ(Controller().CurrentScreen(), eScreenType::Ovenry);
  EXPECT_EQ(client->LoadingScreen().LoadingPasses(), 2);
  client->RemoveFrameHooks(&recorder);
}

TEST_F(ClientUi, TheWorldViewReachesTheUiScenesNotificationsAndCanvasGroup) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  ASSERT_EQ(ui, &UI_Manager::Instance());
  ASSERT_NE(ui->UICanvasGroup(), nullptr);
  // The hand widget waits for an order; the cook's hand is not open.
  EXPECT_FALSE(ui->IsWidgetActive(eWidgetType::Hand));

  CoreGame::IUI_Notifications* notes = CoreGame::IUI_Notifications::Instance();
  ASSERT_NE(notes, nullptr);
  auto* toast = CoreGame::UI_Notifications::Instance().textNotification.Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_FALSE(toast->GetSceneObject().ActiveSelf());
  for (auto style : {CoreGame::eNotificationStyleType::Notification_Default,
                     CoreGame::eNotificationStyleType::Notification_Positive,
                     CoreGame::eNotificationStyleType::Notification_Negative})
    notes->ShowTextNotification("notification_msg_not_enough_bauty_lvl", style);
  client->Step();
  EXPECT_TRUE(toast->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(toast->description.Get()->Text(), "notification_msg_not_enough_bauty_lvl");
  // It hides by itself after its stay.
  for (int i = 0; i < 600 && toast->GetSceneObject().ActiveSelf(); ++i)
    client->Step();
  EXPECT_FALSE(toast->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientUi, AnAlertGoesThroughTheUiScenesErrorBoxAndThePlayerPressesIt) {
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  CoreGame::WeakCallbacksStorage callbacks;
  int pressed = 0;
  client->Ui().ShowSystemErrorWidget("Oops", "Something broke", "OK", true,
                                     callbacks.CreateDelegate<>([&] { ++pressed; }));
  EXPECT_TRUE(client->Ui().IsAlertShown());
  EXPECT_NE(out.str().find("alert: Oops - Something broke [OK]\n"), std::string::npos);
  client->Step();
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(client->Ui().IsAlertShown());

  // An alert that stays on screen (a needed update) is left for the player.
  client->Ui().ShowSystemErrorWidget("Update", "A new version", "Store", false,
                                     callbacks.CreateDelegate<>([&] { ++pressed; }));
  client->Step();
  client->Step();
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(client->Ui().IsAlertShown());
}

// A damaged save: a new game starts, and the system error box tells the
// player so and where the old save was kept, byte for byte. It waits for the
// player (a tap under it reaches nothing), the player's tap on OK closes it,
// and the new game's tutorial plays by taps.
TEST_F(ClientUi, ADamagedSaveIsToldInTheErrorBoxUntilThePlayerTapsOk) {
  {
    auto client = Make();
    ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
    ASSERT_TRUE(client->StepUntilIdle(600)) << out.str();
  }
  const std::filesystem::path offline = data / "Offline";
  const std::filesystem::path save = offline / "pdata.json";
  ASSERT_TRUE(std::filesystem::exists(save));
  const std::string damaged("{\"version\": 17, \"pdata\x00\xff\n  broken", 31);
  std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;
  out.str("");
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();

  using Client::View::UI::Widgets::MessageBox::UI_LoadingMessageBoxWidget;
  auto* box = dynamic_cast<UI_LoadingMessageBoxWidget*>(
      UI_Manager::Instance().loadingMessageBoxWidget.Get());
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->IsShown()) << out.str();
  EXPECT_EQ(box->headerText->Text(), "Your save could not be read");
  EXPECT_EQ(box->okButtonText->Text(), "OK");
  const std::string message = box->descriptionText->Text();
  const std::string told =
      "A new game has started. Nothing of the old save is lost: it is kept as it was at ";
  ASSERT_EQ(message.rfind(told, 0), 0u) << message;
  EXPECT_NE(out.str().find("alert: Your save could not be read - " + message + " [OK]\n"),
            std::string::npos)
      << out.str();

  // The game file lies where the box says, as it was.
  const std::string places = message.substr(told.size(), message.size() - told.size() - 1);
  const std::string keptPrefix = save.string() + ".unreadable-";
  const size_t at = places.find(keptPrefix);
  ASSERT_NE(at, std::string::npos) << message;
  const size_t end = places.find(", ", at);
  const std::filesystem::path kept = places.substr(at, end == std::string::npos ? end : end - at);
  std::ifstream in(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged) << kept;

  // Nothing answers it but the player: it stays, and covers the game.
  for (int i = 0; i < 30; ++i)
    client->Step();
  ASSERT_TRUE(box->IsShown());
  Engine::SceneObject* oven = CoreGame::GameTagsManager::Instance().TryFindEntity("EnvObject_oven");
  ASSERT_NE(oven, nullptr);
  EXPECT_FALSE(Taps().Driver().PointOfWorldObject(*oven).ok);

  Tap(box->okButton.Get()->GetSceneObject(), 2);
  EXPECT_FALSE(box->IsShown());
  EXPECT_EQ(client->Ui().PlayerAlertButton(), nullptr);
  ClientTest::PlayFirstTutorialOnly(*client);
  EXPECT_FALSE(box->IsShown());
}

TEST_F(ClientUi, TheNotificationsSwitchIsTheWorldViewsManagerAndThePlayersChoiceOutlivesARun) {
  {
    auto client = Make();
    ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
    client->Step();
    CoreGame::IClientNotificationsManager* notifications =
        CoreGame::IClientNotificationsManager::Instance();
    ASSERT_NE(notifications, nullptr);
    EXPECT_NE(dynamic_cast<Client::View::Notifications::ClientNotificationsManager*>(notifications),
              nullptr);
    // The lobby started the service once the main part had loaded.
    EXPECT_TRUE(notifications->IsEnabled().Value());
    notifications->SetEnable(false);
    EXPECT_FALSE(notifications->IsEnabled().Value());
  }
  EXPECT_EQ(CoreGame::IClientNotificationsManager::Instance(), nullptr);
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(60)) << out.str();
  client->Step();
  ASSERT_NE(CoreGame::IClientNotificationsManager::Instance(), nullptr);
  EXPECT_FALSE(CoreGame::IClientNotificationsManager::Instance()->IsEnabled().Value());
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
