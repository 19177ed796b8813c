// The language chooser through the real client, played by taps: the settings
// screen's language button lists the supported languages with the current
// one marked; tapping the current one sends nothing; tapping the second one
// changes the profile's language through the back end, reloads the game
// and shows its texts in that language (the shipped German table is whole;
// the bake's English fallback is tested with the bake): the settings screen
// opened before the change reads in the new language without being opened
// again, and the loading screen never shows a bare text id meanwhile. The profile and the
// device keep the choice, and it holds across a restart.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"
#include "profiles/profiles.pb.h"

#include "app/client/ClientApp.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/storages/AppStorage.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/MainScreenHud.h"
#include "tests/app/client/support/UiBoxes.h"
#include "view/ui/controls/UI_SettingsBtnWidget.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_StylesStorage.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/ui/widgets/UI_ChooseLanguageWidget.h"
#include "view/ui/widgets/UI_LoadingLevelWidget.h"
#include "view/world/services/IAppState_Lobby.h"

namespace {

using Client::View::UI::Widgets::UI_ChooseLanguageWidget;
using Client::View::UI::Widgets::Buttons::UI_SettingsBtnWidget;
using CoreGame::eScreenType;
using CoreGame::UI_Manager;
using Kelvra::Game::LocalizationManager;

class ClientLanguage : public ClientTest::ClientTestBed {
 protected:
  ClientLanguage() : ClientTestBed("client-language") {}

  std::unique_ptr<CoreGame::App::ClientApp> Loaded(bool firstRun) {
    auto client = Make();
    EXPECT_TRUE(client->StepUntilLoaded(60)) << out.str();
    if (firstRun)
      ClientTest::PlayFirstTutorial(*client);
    client->Step();
    WatchRequests();
    return client;
  }

  void WatchRequests() {
    requests.clear();
    requestListener.Clear();
    CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
        requestListener, [this](const std::shared_ptr<CoreGame::Requests::IRequest>& request) {
          requests.push_back(request);
        });
  }

  std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> LanguageRequests() const {
    std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> found;
    for (const auto& request : requests)
      if (dynamic_cast<const profiles::ChangeLanguageRequest*>(&request->RequestData()) != nullptr)
        found.push_back(request);
    return found;
  }

  // Settings (unless it is the screen already), then its language button:
  // the chooser, shown.
  UI_ChooseLanguageWidget* OpenChooser() {
    if (Current() != eScreenType::Settings) {
      auto* settingsButton = ClientTest::SettingsButton();
      EXPECT_NE(settingsButton, nullptr);
      if (settingsButton == nullptr || !Taps().TapUi(settingsButton->GetSceneObject(), 90))
        return nullptr;
    }
    EXPECT_EQ(Current(), eScreenType::Settings);
    settings = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
    EXPECT_NE(settings, nullptr);
    if (settings == nullptr || settings->languageButton.Get() == nullptr)
      return nullptr;
    auto* chooser = dynamic_cast<UI_ChooseLanguageWidget*>(settings->chooseLanguageWidget.Get());
    EXPECT_NE(chooser, nullptr);
    if (chooser == nullptr)
      return nullptr;
    EXPECT_FALSE(chooser->IsActive().Value()) << "hidden while the settings screen comes in";
    if (!Taps().TapUi(settings->languageButton.Get()->GetSceneObject()))
      return nullptr;
    EXPECT_TRUE(chooser->IsActive().Value());
    return chooser;
  }

  static std::map<std::string, std::string> Labels(const UI_ChooseLanguageWidget& chooser) {
    std::map<std::string, std::string> labels;
    for (const auto& [code, ref] : chooser.LangButtons())
      if (const CoreGame::UI_Button* button = ref.Target())
        labels[code] = button->Label() != nullptr ? button->Label()->Text() : "(no label)";
    return labels;
  }

  static glm::vec4 Background(const UI_ChooseLanguageWidget& chooser, const std::string& code) {
    const CoreGame::UI_Button* button = chooser.LangButtons().at(code).Target();
    return button != nullptr && button->background.Get() != nullptr
               ? button->background.Get()->Color()
               : glm::vec4(-1.0f);
  }

  std::vector<std::shared_ptr<CoreGame::Requests::IRequest>> requests;
  CoreGame::WeakCallbacksStorage requestListener;
  CoreGame::UI_SettingsScreen* settings = nullptr;
};

TEST_F(ClientLanguage, TheChooserListsTheLanguagesAndTheCurrentOneSendsNothing) {
  auto client = Loaded(true);
  ASSERT_EQ(LocalizationManager::CurrentLanguageCode(), "en");
  UI_ChooseLanguageWidget* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  // The technical language's code is no plain language code: no button.
  EXPECT_EQ(Labels(*chooser),
            (std::map<std::string, std::string>{{"de", "Deutsch"}, {"en", "English"}}));
  EXPECT_EQ(Background(*chooser, "en"),
            CoreGame::UI_StylesStorage::GetButtonsStyle("Green").BackgroundColor());
  EXPECT_EQ(Background(*chooser, "de"),
            CoreGame::UI_StylesStorage::GetButtonsStyle("LightBlue").BackgroundColor());
  // The chooser's panel holds its title and every language's button.
  Frames(*client, 30);
  const ClientTest::Box panel =
      ClientTest::BoxOf(chooser->customContentFitter.Get()->GetSceneObject());
  for (const auto& [code, ref] : chooser->LangButtons()) {
    const ClientTest::Box button = ClientTest::BoxOf(ref.Target()->GetSceneObject());
    EXPECT_TRUE(panel.min.x <= button.min.x && panel.min.y <= button.min.y &&
                button.max.x <= panel.max.x && button.max.y <= panel.max.y)
        << code << ": " << button << " outside the panel " << panel;
  }

  ASSERT_TRUE(Taps().TapUi(chooser->LangButtons().at("en").Target()->GetSceneObject()));
  EXPECT_FALSE(chooser->IsActive().Value());
  EXPECT_EQ(Current(), eScreenType::Settings);
  ASSERT_TRUE(client->StepUntilIdle(300));
  EXPECT_TRUE(LanguageRequests().empty());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ClientLanguage, TheSecondLanguageReloadsTheGameInItsTextsAndHoldsAcrossARestart) {
  {
    auto client = Loaded(true);
    UI_ChooseLanguageWidget* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    CoreGame::UI_SettingsScreen* openedBefore = settings;
    ASSERT_NE(openedBefore, nullptr);
    // A new profile has no name and an offline run no server: both said by text ids.
    EXPECT_EQ(openedBefore->playerIdText.Get()->Text(), "Player: None");
    EXPECT_EQ(openedBefore->serverText.Get()->Text(), "Server: Offline");
    ASSERT_TRUE(Taps().TapUi(chooser->LangButtons().at("de").Target()->GetSceneObject(), 1));
    const auto sent = LanguageRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dynamic_cast<const profiles::ChangeLanguageRequest&>(sent[0]->RequestData()).lang(),
              "de");
    // Every status line the loading screen shows until the game is back.
    std::vector<std::string> statuses;
    const auto sampleStatus = [&statuses] {
      auto* loading = dynamic_cast<Client::View::UI::Widgets::Loading::UI_LoadingLevelWidget*>(
          UI_Manager::Instance().LoadingScreen());
      if (loading == nullptr || loading->loadingScreenStatusText.Get() == nullptr ||
          !loading->GetSceneObject().ActiveInHierarchy())
        return;
      const std::string& text = loading->loadingScreenStatusText.Get()->Text();
      if (!text.empty() && (statuses.empty() || statuses.back() != text))
        statuses.push_back(text);
    };
    for (int i = 0; i < 300 && desyncs.empty(); ++i) {
      client->Step();
      sampleStatus();
    }
    EXPECT_TRUE(sent[0]->IsSuccess());
    EXPECT_EQ(desyncs, (ClientTest::Journal{"ChangeSettings"})) << "one reload, no compare fault";
    for (int i = 0; i < 600 && !client->IsLoaded(); ++i) {
      client->Step();
      sampleStatus();
    }
    ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
    client->Step();
    EXPECT_FALSE(statuses.empty()) << "the loading screen showed";
    for (const std::string& status : statuses)
      EXPECT_EQ(status.find("ui_loading_"), std::string::npos) << "a bare text id: " << status;
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
    EXPECT_EQ(CoreGame::AppStorage::Get("AppLangugage", ""), "de");
    const pdata::PDataShared* profile = CoreGame::IAppState_Lobby::Instance()->ProfileData();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->settings().languagedata().lang(), "de") << "the profile keeps the choice";
    // The reload keeps the screen the player was on, and its texts follow.
    EXPECT_EQ(Current(), eScreenType::Settings);
    EXPECT_EQ(OnCurrentScreen<CoreGame::UI_SettingsScreen>(), openedBefore)
        << "the same screen, not opened again";
    EXPECT_EQ(openedBefore->playerIdText.Get()->Text(), "Spieler: Keiner");
    EXPECT_EQ(openedBefore->languageText.Get()->Text(), "Deutsch");

    WatchRequests();
    chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->chooseLanguageLabel.Get()->Text(), "Sprache wählen");
    EXPECT_EQ(Background(*chooser, "de"),
              CoreGame::UI_StylesStorage::GetButtonsStyle("Green").BackgroundColor());
    // The German table is whole: the texts beyond the settings read in German too.
    EXPECT_EQ(LocalizationManager::GetText("settings_google_play_desc"),
              "Melde dich an, um deinen Fortschritt zu sichern.");
    EXPECT_EQ(LocalizationManager::GetText("shop_tab_furniture"), "Möbel");
    ASSERT_TRUE(Taps().TapUi(chooser->LangButtons().at("de").Target()->GetSceneObject()));
    EXPECT_TRUE(LanguageRequests().empty()) << "the current language sends nothing";
  }

  desyncs.clear();
  auto client = Loaded(false);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "de");
  UI_ChooseLanguageWidget* chooser = OpenChooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->chooseLanguageLabel.Get()->Text(), "Sprache wählen");
  EXPECT_EQ(Background(*chooser, "de"),
            CoreGame::UI_StylesStorage::GetButtonsStyle("Green").BackgroundColor());
  EXPECT_TRUE(desyncs.empty()) << ::testing::PrintToString(desyncs);
}

}  // namespace
