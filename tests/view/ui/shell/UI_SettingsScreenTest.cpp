// The settings screen: the audio switches and their looks, the
// notifications switch following its service, the lines filled once, the
// developer menu for testers only, the quality slider and the web pages.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "pdata/pdata_shared.pb.h"

#include "core/components/BaseUtils.h"
#include "engine/assets/Prefs.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "rules/HandlersUtils.h"
#include "shell/settings/AppSettings.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/FakeUiAnimations.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "tests/view/world/support/FakeAppState_Lobby.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/world/input/IV_AutoQualitySettingsManager.h"
#include "view/world/services/ClientNotificationsManager.h"
#include "view/world/services/IClientNotificationsManager.h"
#include "view/world/services/JsonLocalNotifications.h"

namespace CoreGame {
namespace {

// Construction registers the fake as the process-wide notifications manager and destruction clears
// that slot, so it must exist before a screen is built and only one manager may be registered at a
// time.
class FakeNotifications final : public IClientNotificationsManager {
 public:
  FakeNotifications() { SetInstance(this); }
  ~FakeNotifications() override { SetInstance(nullptr); }
  IEventedProperty<Engine::Object, bool>& IsEnabled() override { return enabled; }
  // The request is logged before the property changes, so a subscriber woken by the change already
  // finds it in `calls`. Writing to `enabled` directly skips the log, which lets a test tell an
  // outside change from a tap.
  void SetEnable(bool enable) override {
    calls.push_back(enable);
    enabled.SetValue(enable);
  }
  EventedProperty<Engine::Object, bool> enabled{true};
  std::vector<bool> calls;
};

// The reported preset stays 1 whatever Setup receives; Setup just records the index. A test
// therefore reads the slider's choice from `setups`, not from QualityPresetIndex().
class FakeQuality final : public IV_AutoQualitySettingsManager {
 public:
  FakeQuality() { SetInstance(this); }
  ~FakeQuality() override { SetInstance(nullptr); }
  int32_t QualityPresetIndex() const override { return 1; }
  void Setup(int32_t index) override { setups.push_back(index); }
  std::vector<int32_t> setups;
};

// Cast to int because the tests compare them with CurrentState(). For the three switches Normal is
// the look of "on" and Custom the look of "off".
constexpr int kNormal = static_cast<int>(eStateButtonViewState::Normal);
constexpr int kCustom = static_cast<int>(eStateButtonViewState::Custom);

// Shared ground for two fixtures that differ in which notifications manager is registered. SetUp
// builds the UI manager and a hidden menu but no settings screen: a test calls Make() itself,
// after setting the state the screen reads while it is created.
class SettingsScreenRig : public testing::Test {
 protected:
  void SetUp() override {
    auto& ui = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    manager = &ui.AddComponent<UI_Manager>();
    BaseUtils::TryInitialize(*manager);
    auto& menuObject = Scene().CreateObject("menu", Engine::TransformKind::Rect);
    auto menuMade = std::make_unique<UI_ScreenWidget>();
    // Set before the component is attached and initialised, so the menu starts hidden. The
    // developer menu test needs that to see a tap turn it on.
    menuMade->isActiveOnStart = false;
    menu = &static_cast<UI_ScreenWidget&>(menuObject.AttachComponent(std::move(menuMade)));
    BaseUtils::TryInitialize(*menu);
    menu->Init(eWidgetType::MainMenu);
    manager->SetScreenWidget(eWidgetType::MainMenu, menu);
    Engine::ApplicationInfo info;
    info.version = "1.2.3";
    Engine::Application::Configure(info);
  }
  // Application info and the transport type are process-wide, and one test switches the transport
  // to Offline. Without this reset the next test would build its screen on those leftovers.
  void TearDown() override {
    Engine::Application::Configure({});
    AppSettings::Instance().SetTransportType(eTransportTypes::Kelvra);
  }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  // Builds the component detached, fills its `button` field, and only then attaches and
  // initialises it, so initialisation finds the field set. The scene object owns the result; the
  // returned pointer is a plain view of it.
  template <class T>
  T* Child(Engine::SceneObject& parent, const char* name) {
    auto& object = parent.CreateChild(name, Engine::TransformKind::Rect);
    auto made = std::make_unique<T>();
    // A compile-time branch, so a T that does not derive from UI_Button need not have a `button`
    // field at all.
    if constexpr (std::is_base_of_v<UI_Button, T>)
      made->button = &object.AddComponent<Engine::Button>();
    auto& c = static_cast<T&>(object.AttachComponent(std::move(made)));
    BaseUtils::TryInitialize(c);
    return &c;
  }
  Engine::TextLabel* Label(Engine::SceneObject& parent, const char* name) {
    return &parent.CreateChild(name, Engine::TransformKind::Rect).AddComponent<Engine::TextLabel>();
  }

  // References are set on the detached screen first, because initialisation reads them to fill the
  // lines and set the switches. Anything a test wants shown at the start must be in place before
  // this call. Each call adds another screen object and leaves earlier ones alone.
  UI_SettingsScreen& Make() {
    auto& object = Scene().CreateObject("settings", Engine::TransformKind::Rect);
    auto made = std::make_unique<UI_SettingsScreen>();
    made->musicButton = Child<UI_StateButton>(object, "music");
    made->soundButton = Child<UI_StateButton>(object, "sound");
    made->notificationsButton = Child<UI_StateButton>(object, "notifications");
    made->devMenu = Child<UI_Button>(object, "dev");
    made->closeButton = Child<UI_Button>(object, "close");
    made->userAgreementButton = Child<UI_StateButton>(object, "eula");
    made->useOfPersonalDataButton = Child<UI_StateButton>(object, "personal");
    made->versionText = Label(object, "version");
    made->serverText = Label(object, "server");
    made->playerIdText = Label(object, "player");
    made->gameServiceText = Label(object, "games");
    made->qualitySettingsSlider =
        &object.CreateChild("quality", Engine::TransformKind::Rect).AddComponent<Engine::Slider>();
    // The range is set before the screen initialises, so both the starting preset 1 and the 2.7 a
    // test sets later lie inside it.
    made->qualitySettingsSlider.Get()->SetRange(0.0f, 3.0f);
    auto& screen = static_cast<UI_SettingsScreen&>(object.AttachComponent(std::move(made)));
    BaseUtils::TryInitialize(screen);
    return screen;
  }

  // Declared first, so the runtime is built before the services below and destroyed after them.
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  WorldViewTest::FakeAppState_Lobby profile;
  std::vector<std::string> journal;
  // Takes `journal`, so it has to stay declared after it.
  UiTest::RecordingAudio audio{journal};
  FakeQuality quality;
  // Both pointers are filled in SetUp and belong to the scene.
  UI_Manager* manager = nullptr;
  UI_ScreenWidget* menu = nullptr;
};

class UI_SettingsScreenTest : public SettingsScreenRig {
 protected:
  // A fixture member, so it is registered before SetUp and long before Make() builds a screen that
  // looks for it.
  FakeNotifications notifications;
};

// The screen on the world view's own notifications manager, whose switch
// is kept in the preferences file from one run to the next.
class UI_SettingsScreenNotificationsManagerTest : public SettingsScreenRig {
 protected:
  // The base goes first because it configures the application without a data path, and the
  // Configure here must come last. Preferences are reset after that, so the next use opens them
  // under the emptied directory and no earlier choice is found.
  void SetUp() override {
    SettingsScreenRig::SetUp();
    std::filesystem::remove_all(dir);
    Engine::ApplicationInfo info;
    info.persistentDataPath = dir;
    Engine::Application::Configure(info);
    Engine::Prefs::ResetShared();
    ILocalNotifications::SetInstance(&service);
  }
  // Undoes SetUp from the end: the service is unregistered, the preferences dropped, the data path
  // cleared by the base, and the directory deleted once nothing is meant to use it.
  void TearDown() override {
    ILocalNotifications::SetInstance(nullptr);
    Engine::Prefs::ResetShared();
    SettingsScreenRig::TearDown();
    std::filesystem::remove_all(dir);
  }
  // A new run: the preferences read again from their file, a new manager
  // and a new screen.
  UI_StateButton& NextRun() {
    // Both pointers are null on the first run, when there is nothing to destroy.
    if (notificationsManager != nullptr)
      rt.Scenes().Destroy(notificationsManager->GetSceneObject());
    if (screen != nullptr)
      rt.Scenes().Destroy(screen->GetSceneObject());
    // Gives the scene a frame to finish the destruction before another manager takes over.
    rt.Frame();
    // Has to come before the new manager is made: otherwise it could read the choice from memory
    // and the test would prove nothing about the file.
    Engine::Prefs::ResetShared();
    notificationsManager = &Scene().CreateObject("notifications").AddComponent<Manager>();
    BaseUtils::TryInitialize(*notificationsManager);
    // Runs once the manager exists, so if initialisation switched notifications on, this manager
    // would show it.
    service.Initialize();  // as the lobby asks at start-up
    screen = &Make();
    rt.Frame();
    return *screen->notificationsButton.Get();
  }
  // The default -1 separates "never written" from a stored 0 (off) and 1 (on).
  int Stored() const {
    return Engine::Prefs::Shared().GetInt(Manager::cSettingsPopertyName_Enabled, -1);
  }

  using Manager = Client::View::Notifications::ClientNotificationsManager;
  // The process id keeps test processes running in parallel from deleting each other's directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("settings_notifications_" + std::to_string(::getpid()));
  JsonLocalNotifications service;
  Manager* notificationsManager = nullptr;
  UI_SettingsScreen* screen = nullptr;
};

TEST_F(UI_SettingsScreenTest, SwitchesShowTheirServicesAndAClickFlipsThem) {
  // With music off and sound on before the screen exists, the two looks differ, so they must come
  // from the service and not from a shared default.
  audio.musicOn = false;
  auto& screen = Make();
  screen.ShowWidget(true);
  UI_StateButton& music = *screen.musicButton.Get();
  UI_StateButton& sound = *screen.soundButton.Get();
  EXPECT_EQ(music.CurrentState(), kCustom);
  EXPECT_EQ(sound.CurrentState(), kNormal);
  // Drops whatever building and showing the screen recorded, leaving the taps alone.
  journal.clear();
  sound.OnTap();
  EXPECT_FALSE(audio.soundOn);
  EXPECT_EQ(sound.CurrentState(), kCustom);
  music.OnTap();
  EXPECT_TRUE(audio.musicOn);
  EXPECT_EQ(music.CurrentState(), kNormal);
  // Each tap leaves its switch entry first and then "sound 1", even the tap that has just turned
  // the sound off.
  EXPECT_EQ(journal, (std::vector<std::string>{"sound off", "sound 1", "music on", "sound 1"}));
}

TEST_F(UI_SettingsScreenTest, TheNotificationsButtonFollowsItsService) {
  auto& screen = Make();
  UI_StateButton& button = *screen.notificationsButton.Get();
  EXPECT_EQ(button.CurrentState(), kNormal);
  notifications.enabled.SetValue(false);  // switched off elsewhere
  rt.Frame();
  EXPECT_EQ(button.CurrentState(), kCustom);
  button.OnTap();
  // A single `true`: the tap flipped the state set from outside, and that outside change did not
  // come back as a SetEnable call.
  EXPECT_EQ(notifications.calls, (std::vector<bool>{true}));
}

TEST_F(UI_SettingsScreenTest, LinesOfAnOfflineBuildAndANamelessProfile) {
  // Chosen before Make(), since the lines are filled while the screen is created.
  AppSettings::Instance().SetTransportType(eTransportTypes::Offline);
  auto& screen = Make();
  // No translations here: each format is its own id, shown as it stands.
  EXPECT_EQ(screen.versionText.Get()->Text(), "c_settings_version_prefix");
  EXPECT_EQ(screen.serverText.Get()->Text(), "c_settings_server_prefix");
  EXPECT_EQ(screen.gameServiceText.Get()->Text(), "settings_google_play_desc");
  EXPECT_FALSE(screen.devMenu.Get()->GetSceneObject().ActiveSelf());
}

TEST_F(UI_SettingsScreenTest, TheDeveloperMenuIsForTestersOnly) {
  // The attribute must be in the document before Make(), which settles whether the button is
  // visible.
  CoreGameImpl::Requests::Handlers::HandlersUtils::SetProfileAttrs(false, profile.document,
                                                                   {pdata::ProfileAttr_Tester});
  auto& screen = Make();
  UI_Button& dev = *screen.devMenu.Get();
  ASSERT_TRUE(dev.GetSceneObject().ActiveSelf());
  EXPECT_FALSE(menu->IsActiveSelf().Value());
  dev.OnTap();
  EXPECT_TRUE(menu->IsActiveSelf().Value());
}

TEST_F(UI_SettingsScreenTest, TheSliderPicksWholePresetsAndPagesOpenInTheBrowser) {
  auto& screen = Make();
  Engine::Slider& slider = *screen.qualitySettingsSlider.Get();
  EXPECT_EQ(slider.Value(), 1.0f);
  slider.SetValue(2.7f);
  // 2.7 gives preset 2, so the fraction is cut off and not rounded to 3. The single entry also
  // shows that placing the slider at 1 on creation did not call Setup.
  EXPECT_EQ(quality.setups, (std::vector<int32_t>{2}));
  screen.userAgreementButton.Get()->OnTap();
  screen.useOfPersonalDataButton.Get()->OnTap();
  const std::vector<std::string>& opened = Engine::Application::OpenedURLs();
  // The list may hold pages opened earlier in the process, so just the last two are checked. The
  // size is asserted first because `size() - 2` is unsigned and would wrap on a shorter list.
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[opened.size() - 2], "https://kelvra.example/end-user-license-agreement/");
  EXPECT_EQ(opened.back(), "https://kelvra.example/en-privacy-policy/");
}

TEST_F(UI_SettingsScreenNotificationsManagerTest,
       TheSwitchReachesTheManagerAndThePlayersChoiceHolds) {
  // The reference points into the current screen, which the following NextRun() destroys, so it
  // must not be used after that call.
  UI_StateButton& first = NextRun();
  ASSERT_EQ(IClientNotificationsManager::Instance(), notificationsManager);
  EXPECT_TRUE(notificationsManager->IsEnabled().Value()) << "never chosen: on";
  EXPECT_EQ(first.CurrentState(), kNormal);

  first.OnTap();
  rt.Frame();
  EXPECT_FALSE(notificationsManager->IsEnabled().Value());
  EXPECT_EQ(first.CurrentState(), kCustom);
  EXPECT_EQ(Stored(), 0);

  // Turned off by the player: the lobby's initialisation leaves it off.
  UI_StateButton& second = NextRun();
  EXPECT_FALSE(notificationsManager->IsEnabled().Value());
  EXPECT_EQ(second.CurrentState(), kCustom);

  second.OnTap();
  rt.Frame();
  EXPECT_TRUE(notificationsManager->IsEnabled().Value());
  EXPECT_EQ(second.CurrentState(), kNormal);
  // Switching back on writes 1 and does not merely remove the key, which would read as -1.
  EXPECT_EQ(Stored(), 1);

  // On screen this run looks like the first one; the stored 1 above is what makes it a kept choice
  // and not the default.
  UI_StateButton& third = NextRun();
  EXPECT_TRUE(notificationsManager->IsEnabled().Value());
  EXPECT_EQ(third.CurrentState(), kNormal);
}

}  // namespace
}  // namespace CoreGame
