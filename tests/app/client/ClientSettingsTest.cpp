// The client on the bundled content, played by taps: the main screen's
// settings button opens the settings screen, its sound switch is turned
// off and stays off for the next run, the close button goes back; a desync
// puts the resync overlay up; the watch command draws the main screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/WatchRecorder.h"
#include "engine/platform/Screen.h"
#include "engine/render/PngCodec.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/MainScreenHud.h"
#include "view/ui/controls/UI_SettingsBtnWidget.h"
#include "view/ui/controls/UI_StateButton.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_OvenryScreen.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/ui/shell/UI_SettingsScreen.h"
#include "view/world/services/IV_AudioManager.h"

namespace {

using Client::View::Storages::V_PrefsStorage;
using Client::View::UI::Widgets::Buttons::UI_SettingsBtnWidget;
using CoreGame::eScreenType;
using CoreGame::UI_Manager;

class ClientSettings : public ClientTest::ClientTestBed {
 protected:
  ClientSettings() : ClientTestBed("client-settings") {}

  static UI_SettingsBtnWidget* SettingsButton() { return ClientTest::SettingsButton(); }

  static Engine::Texture Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string error;
    auto image = Engine::PngCodec::ReadPng(
        std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}}, error);
    EXPECT_TRUE(image) << file << ": " << error;
    return image ? *image : Engine::Texture{};
  }
};

TEST_F(ClientSettings, TapsOpenSettingsTurnTheSoundOffForTheNextRunAndCloseGoesBack) {
  {
    auto client = Loaded();
    ASSERT_EQ(Current(), eScreenType::Ovenry);
    ASSERT_NE(OnCurrentScreen<CoreGame::UI_OvenryScreen>(), nullptr);
    ASSERT_NE(IV_AudioManager::Instance(), nullptr);
    EXPECT_TRUE(IV_AudioManager::Instance()->IsSoundOn());

    auto* settingsButton = SettingsButton();
    ASSERT_NE(settingsButton, nullptr);
    Tap(settingsButton->GetSceneObject());
    ASSERT_EQ(Current(), eScreenType::Settings);
    auto* settings = OnCurrentScreen<CoreGame::UI_SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    CoreGame::UI_StateButton* sound = settings->soundButton.Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->CurrentState(), static_cast<int>(CoreGame::eStateButtonViewState::Normal));
    // The developer menu is a tester's: a new player's screen, once shown, has none.
    client->Step();
    EXPECT_FALSE(settings->devMenu.Get()->GetSceneObject().ActiveInHierarchy());

    Tap(sound->GetSceneObject());
    EXPECT_FALSE(IV_AudioManager::Instance()->IsSoundOn());
    EXPECT_EQ(sound->CurrentState(), static_cast<int>(CoreGame::eStateButtonViewState::Custom));
    EXPECT_FALSE(CoreGame::AppStorage::Get("sound_state", true));

    Tap(settings->closeButton.Get()->GetSceneObject());
    EXPECT_EQ(Current(), eScreenType::Ovenry);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }

  // The next run starts with the sound off and shows it so.
  auto client = Loaded();
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  EXPECT_FALSE(IV_AudioManager::Instance()->IsSoundOn());
  Tap(SettingsButton()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Settings);
  EXPECT_EQ(OnCurrentScreen<CoreGame::UI_SettingsScreen>()->soundButton.Get()->CurrentState(),
            static_cast<int>(CoreGame::eStateButtonViewState::Custom));
}

// The music and sound buttons name their switch's state, stored in the
// prefs: each tap flips the switch, stores it and renames the button, and
// the next run shows what was stored.
TEST_F(ClientSettings, TheMusicAndSoundButtonsNameTheirStoredStateAndATapFlipsIt) {
  const auto label = [](CoreGame::UI_StateButton* button) {
    return button != nullptr && button->label.Get() != nullptr ? button->label.Get()->Text()
                                                               : std::string("<no label>");
  };
  const auto music = [] {
    return OnCurrentScreen<CoreGame::UI_SettingsScreen>()->musicButton.Get();
  };
  const auto sound = [] {
    return OnCurrentScreen<CoreGame::UI_SettingsScreen>()->soundButton.Get();
  };
  {
    auto client = Loaded();
    Tap(SettingsButton()->GetSceneObject());
    ASSERT_EQ(Current(), eScreenType::Settings);
    EXPECT_EQ(label(music()), "Music on");
    EXPECT_EQ(label(sound()), "Sound on");

    struct Step {
      const char* tap;
      bool musicOn, soundOn;
      const char* musicText;
      const char* soundText;
    };
    for (const Step& step : {Step{"music", false, true, "Music off", "Sound on"},
                             Step{"sound", false, false, "Music off", "Sound off"},
                             Step{"sound", false, true, "Music off", "Sound on"}}) {
      SCOPED_TRACE(std::string("a tap on ") + step.tap);
      Tap((std::string(step.tap) == "music" ? music() : sound())->GetSceneObject());
      EXPECT_EQ(IV_AudioManager::Instance()->IsMusicOn(), step.musicOn);
      EXPECT_EQ(IV_AudioManager::Instance()->IsSoundOn(), step.soundOn);
      EXPECT_EQ(CoreGame::AppStorage::Get(std::string(V_PrefsStorage::MusicStateKey), true),
                step.musicOn);
      EXPECT_EQ(CoreGame::AppStorage::Get(std::string(V_PrefsStorage::SoundStateKey), true),
                step.soundOn);
      EXPECT_EQ(label(music()), step.musicText);
      EXPECT_EQ(label(sound()), step.soundText);
    }
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }
  auto client = Loaded();
  Tap(SettingsButton()->GetSceneObject());
  ASSERT_EQ(Current(), eScreenType::Settings);
  EXPECT_EQ(label(music()), "Music off");
  EXPECT_EQ(label(sound()), "Sound on");
}

TEST_F(ClientSettings, TheWatchCommandDrawsTheMainScreenWithItsSettingsButton) {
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
  client->RemoveFrameHooks(&recorder);
  ASSERT_EQ(Current(), eScreenType::Ovenry);
  ASSERT_FALSE(recorder.Written().empty());
  const Engine::Texture picture = Read(recorder.Written().back());
  ASSERT_EQ(picture.rgba.size(), size_t{90} * 160 * 4);
  const auto pixel = [&](int x, int y) {
    const size_t at = (static_cast<size_t>(y) * 90 + static_cast<size_t>(x)) * 4;
    return std::vector<uint8_t>(picture.rgba.begin() + static_cast<std::ptrdiff_t>(at),
                                picture.rgba.begin() + static_cast<std::ptrdiff_t>(at + 3));
  };
  // Not an empty frame: the settings button's middle (pictures run from the
  // top row down) is not what the middle of the restaurant shows.
  auto* button = SettingsButton();
  ASSERT_NE(button, nullptr);
  const auto* rect = dynamic_cast<const Engine::RectTransform*>(&button->GetTransform());
  ASSERT_NE(rect, nullptr);
  const auto corners = rect->GetWorldCorners();
  const glm::vec2 at =
      Engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
  // The picture is the whole screen scaled down (it keeps its own size).
  const int x = static_cast<int>(at.x * 90.0f / static_cast<float>(Engine::Screen::Width()));
  const int y =
      159 - static_cast<int>(at.y * 160.0f / static_cast<float>(Engine::Screen::Height()));
  ASSERT_TRUE(x >= 0 && x < 90 && y >= 0 && y < 160) << at.x << "," << at.y;
  EXPECT_NE(pixel(x, y), pixel(45, 80));
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
