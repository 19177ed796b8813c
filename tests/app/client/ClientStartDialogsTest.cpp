// The dialogs loading shows, answered by the player's taps and by nobody
// else: a new profile's privacy policy, whose tap sends the agreement that a
// second start finds; a wiped profile's compensation, its gift opened and
// the dialog closed by taps, what it shows credited once. And in the window
// the person's click answers the privacy policy, the front end none.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "config_game/config_game.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/pdata_shared.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ClientUiManager.h"
#include "app/client/ScriptedSession.h"
#include "app/client/WindowFrontEnd.h"
#include "app/states/AppState_Lobby.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/window/FrameFit.h"
#include "engine/window/SdlWindow.h"
#include "shell/config/GameConfigsAccessor.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/app/client/support/OfflineSave.h"
#include "tests/app/client/support/RequestLog.h"
#include "tests/app/client/support/SavedSimpleTokens.h"
#include "view/ui/controls/UI_RewardWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/widgets/UI_PrivacyPolicyWidget.h"
#include "view/ui/widgets/UI_WipeCompensationWidget.h"

namespace {

using Client::View::UI::Widgets::UI_PrivacyPolicyWidget;
using Client::View::UI::Widgets::UI_WipeCompensationWidget;
using CoreGame::App::ClientApp;

// The bit of the simple token "tut_st_0", which the first tutorial gives.
constexpr int32_t kFirstTutorialBit = 1;

class ClientStartDialogs : public ClientTest::ClientTestBed {
 protected:
  ClientStartDialogs() : ClientTestBed("client-start-dialogs") {}

  static UI_PrivacyPolicyWidget& Privacy() {
    return *dynamic_cast<UI_PrivacyPolicyWidget*>(
        CoreGame::UI_Manager::Instance().privacyPolicyWidget.Get());
  }
  static UI_WipeCompensationWidget& Compensation() {
    return *dynamic_cast<UI_WipeCompensationWidget*>(
        CoreGame::UI_Manager::Instance().wipeCompensationWidget.Get());
  }
  // Frames until a dialog of loading waits for a tap it can take.
  bool StepUntilWaiting(ClientApp& client, int maxFrames) {
    for (int i = 0; i < maxFrames && !client.IsLoaded(); ++i) {
      const auto waiting = client.Ui().WaitingButton();
      if (waiting.button != nullptr && Taps().Driver().PointOfUi(*waiting.button).ok)
        return true;
      client.Step();
    }
    return false;
  }
  // Every graphic of the dialog that shows is drawn at full alpha, its
  // panel over the loading screen included.
  static void ExpectDrawnWhole(const Engine::SceneObject& dialog) {
    std::vector<Engine::Graphic*> graphics;
    dialog.GetComponentsInChildren(graphics);
    EXPECT_GE(graphics.size(), 4u);
    for (const Engine::Graphic* graphic : graphics)
      EXPECT_EQ(graphic->RenderAlpha(), 1.0f) << graphic->Name();
  }
  static bool Agreed(const ClientApp& client) {
    const pdata::PDataShared* shared = client.Lobby().LastValidPDataShared();
    return shared != nullptr && shared->settings().gdprdata().agreement();
  }
  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
};

TEST_F(ClientStartDialogs, ANewProfileTapsThePrivacyPolicyAndTheNextStartDoesNotAsk) {
  auto client = Make();
  ASSERT_TRUE(StepUntilWaiting(*client, 300)) << out.str();
  ClientTest::RequestLog sent;
  sent.Start();
  UI_PrivacyPolicyWidget& dialog = Privacy();
  ASSERT_TRUE(dialog.GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(client->Ui().WaitingButton().button, &dialog.okButton.Get()->GetSceneObject());

  // Nobody answers it but the player: loading waits on it, nothing is sent.
  Frames(*client, 300);
  ExpectDrawnWhole(dialog.GetSceneObject());
  EXPECT_FALSE(client->IsLoaded());
  EXPECT_TRUE(dialog.HasCallback());
  EXPECT_EQ(sent.Count(), 0u);
  EXPECT_FALSE(Agreed(*client));
  EXPECT_NE(out.str().find("privacy policy: shown\n"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("privacy policy: accepted"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("\nloaded "), std::string::npos) << out.str();

  // Shown over the loading screen: the tap lands on its button.
  Tap(dialog.okButton.Get()->GetSceneObject(), 2);
  EXPECT_FALSE(dialog.GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(sent.Types(), (ClientTest::Journal{"AgreeWithGDPRRequest"}));
  EXPECT_EQ(Count(out.str(), "privacy policy: accepted\n"), 1u) << out.str();
  ASSERT_TRUE(client->StepUntilLoaded(120)) << out.str();
  EXPECT_TRUE(Agreed(*client));
  EXPECT_EQ(sent.Failed(), ClientTest::Journal{});
  ASSERT_TRUE(client->StepUntilIdle(600));
  client.reset();

  // The agreement was kept: the second start loads without asking.
  out.str("");
  client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  EXPECT_TRUE(Agreed(*client));
  EXPECT_EQ(out.str().find("privacy policy"), std::string::npos) << out.str();
}

TEST_F(ClientStartDialogs, AWipedProfileOpensAndClosesItsCompensationByTapsCreditedOnce) {
  // A new profile holds the starting items and is shown no compensation.
  auto client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  EXPECT_EQ(out.str().find("compensation"), std::string::npos) << out.str();
  // Wiped: the tutorial not begun, and 250 gold and 7 gems more than the
  // starting items.
  int64_t gold = 0, gems = 0;
  for (const auto& entry : CoreGameImpl::GameConfigsAccessor::Instance()
                               ->GlobalSettings()
                               ->gamesettings()
                               .initialitems()
                               .tokens()) {
    if (entry.tokentypeid() == "gold")
      gold = static_cast<int64_t>(entry.count()) + 250;
    if (entry.tokentypeid() == "gems")
      gems = static_cast<int64_t>(entry.count()) + 7;
  }
  ASSERT_GT(gold, 250);
  ASSERT_GT(gems, 7);
  StopAndEditSave(client, [&](pdata::PDataGameBase& document) {
    ASSERT_FALSE(ClientTest::HasSimpleToken(document, kFirstTutorialBit));
    ClientTest::SetSavedToken(document, "gold", static_cast<uint32_t>(gold));
    ClientTest::SetSavedToken(document, "gems", static_cast<uint32_t>(gems));
  });

  out.str("");
  client = Make();
  ASSERT_TRUE(StepUntilWaiting(*client, 300)) << out.str();
  UI_WipeCompensationWidget& dialog = Compensation();
  EXPECT_NE(out.str().find("compensation: shown: gems x7 gold x250\n"), std::string::npos)
      << out.str();
  EXPECT_EQ(client->Ui().WaitingButton().button, &dialog.openButton.Get()->GetSceneObject());
  EXPECT_FALSE(dialog.closeButton.Get()->GetSceneObject().ActiveInHierarchy());
  Frames(*client, 120);
  EXPECT_FALSE(client->IsLoaded());
  EXPECT_TRUE(dialog.GetSceneObject().ActiveInHierarchy());
  ExpectDrawnWhole(dialog.GetSceneObject());

  // The gift opens to the list of what is held beyond the starting items.
  Tap(dialog.openButton.Get()->GetSceneObject(), 30);
  EXPECT_NE(out.str().find("compensation: opened\n"), std::string::npos) << out.str();
  EXPECT_FALSE(dialog.openButton.Get()->GetSceneObject().ActiveInHierarchy());
  EXPECT_TRUE(dialog.rewardWidget.Get()->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(dialog.Rewards().RewardsTokens().size(), 2u);
  EXPECT_EQ(client->Ui().WaitingButton().button, &dialog.closeButton.Get()->GetSceneObject());
  Frames(*client, 60);
  EXPECT_FALSE(client->IsLoaded());
  ExpectDrawnWhole(dialog.GetSceneObject());

  Tap(dialog.closeButton.Get()->GetSceneObject(), 2);
  EXPECT_NE(out.str().find("compensation: closed\n"), std::string::npos) << out.str();
  EXPECT_FALSE(dialog.GetSceneObject().ActiveInHierarchy());
  ASSERT_TRUE(client->StepUntilLoaded(120)) << out.str();
  // What it showed was held already: nothing more is credited.
  EXPECT_EQ(Held("gold"), gold);
  EXPECT_EQ(Held("gems"), gems);

  // A reload before the tutorial shows it again, and credits nothing again.
  ASSERT_TRUE(client->StepUntilIdle(600));
  client.reset();
  out.str("");
  client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  // The scripted loading tapped the gift open and the dialog closed.
  EXPECT_EQ(Count(out.str(), "player: compensation ["), 2u) << out.str();
  EXPECT_EQ(Count(out.str(), "compensation: closed\n"), 1u) << out.str();
  EXPECT_EQ(Held("gold"), gold);
  EXPECT_EQ(Held("gems"), gems);

  // Once the tutorial was played, no compensation is shown any more.
  ClientTest::PlayFirstTutorialOnly(*client);
  ASSERT_FALSE(HasFatalFailure());
  const int64_t afterTutorial = Held("gold");
  ASSERT_TRUE(client->StepUntilIdle(600));
  client.reset();
  out.str("");
  client = Make();
  ASSERT_TRUE(client->StepUntilLoaded(600)) << out.str();
  EXPECT_EQ(out.str().find("compensation"), std::string::npos) << out.str();
  EXPECT_EQ(Held("gold"), afterTutorial);
}

// A person at the window: clicks a dialog's button once it shows, as SDL
// reports a mouse click (down in one frame, up in the next).
class ClickingWindow final : public Engine::IWindow {
 public:
  ClickingWindow(Engine::SdlWindow& window, ClientApp& client, ClientTest::TestTaps& taps)
      : window_(window), client_(client), taps_(taps) {}

  bool PollEvents(Engine::Input& input) override {
    if (up_) {
      Push(SDL_MOUSEBUTTONUP, *up_);
      up_.reset();
    } else if (const auto waiting = client_.Ui().WaitingButton(); waiting.button != nullptr) {
      const CoreGame::App::TapResult point = taps_.Driver().PointOfUi(*waiting.button);
      if (point.ok) {
        const glm::ivec2 at = WindowPixel(point.at);
        Push(SDL_MOUSEBUTTONDOWN, at);
        up_ = at;
        ++clicks;
      }
    }
    return window_.PollEvents(input);
  }
  void Present(const Engine::Texture& frame) override { window_.Present(frame); }
  bool IsClosed() const override { return window_.IsClosed(); }

  int clicks = 0;

 private:
  glm::ivec2 WindowPixel(glm::vec2 screen) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window_.WindowId()), &w, &h);
    const int fw = Engine::Screen::Width(), fh = Engine::Screen::Height();
    const Engine::FrameFit fit = Engine::FrameFit::Fit(fw, fh, w, h);
    const float x = static_cast<float>(fit.x) +
                    screen.x / static_cast<float>(fw) * static_cast<float>(fit.width);
    const float y = static_cast<float>(fit.y) +
                    (1.0f - screen.y / static_cast<float>(fh)) * static_cast<float>(fit.height);
    return {static_cast<int>(x), static_cast<int>(y)};
  }
  void Push(uint32_t type, glm::ivec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window_.WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = at.x;
    e.button.y = at.y;
    EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  Engine::SdlWindow& window_;
  ClientApp& client_;
  ClientTest::TestTaps& taps_;
  std::optional<glm::ivec2> up_;
};

TEST_F(ClientStartDialogs, InTheWindowThePersonsClickAnswersThePrivacyPolicy) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto client = Make();
  Engine::SdlWindow::Options options;
  options.windowWidth = 270;
  options.windowHeight = 480;
  std::string error;
  auto sdl = Engine::SdlWindow::Open(options, error);
  ASSERT_NE(sdl, nullptr) << error;
  {
    // Nobody clicks: the front end answers nothing by itself.
    CoreGame::App::WindowFrontEnd frontEnd(*client, *sdl);
    const auto result = frontEnd.Play(200, false);
    EXPECT_FALSE(result.loaded) << out.str();
    EXPECT_EQ(result.waitsFor, "privacy policy [Accept]");
    EXPECT_EQ(out.str().find("privacy policy: accepted"), std::string::npos) << out.str();
  }
  // A new profile again, at a window where the person clicks.
  out.str("");
  client.reset();
  Engine::Application::ResetRecords();
  std::filesystem::remove_all(data / std::string(ValueRules::kOfflineFolder));
  client = Make();
  {
    // The front end goes before the client it hooks into.
    ClickingWindow window(*sdl, *client, Taps());
    CoreGame::App::WindowFrontEnd frontEnd(*client, window);
    const auto result = frontEnd.Play(300, false);
    EXPECT_TRUE(result.loaded) << out.str();
    EXPECT_EQ(window.clicks, 1) << out.str();
    EXPECT_NE(out.str().find("privacy policy: accepted\n"), std::string::npos) << out.str();
    // The person answered, not the scripted player.
    EXPECT_EQ(out.str().find("player: "), std::string::npos) << out.str();
  }
  client.reset();
  Engine::Application::ResetRecords();
}

}  // namespace
