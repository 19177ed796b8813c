// The client in a window on SDL's dummy video driver (memory only): what it
// shows, that it changes nothing in the game, and that closing it saves and
// quits.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "client_configs_crc/client_saved_pdata.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "app/client/WindowFrontEnd.h"
#include "app/states/AppState_Lobby.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/window/FrameFit.h"
#include "engine/window/SdlWindow.h"
#include "requests/Requester.h"
#include "schemas/support/MessageJson.h"
#include "tests/app/client/support/ClientTestBed.h"
#include "tests/shell/support/ShellTestRuntime.h"

#ifndef GAME_CONTENT_DIR
#error "the window tests need the baked content"
#endif

namespace {

using CoreGame::App::ClientApp;
using CoreGame::App::ClientOptions;
using CoreGame::App::ScriptedSession;
using CoreGame::App::WindowFrontEnd;
using Journal = std::vector<std::string>;

// A small window: the 1080 x 1920 frame at a tenth.
constexpr int cWindowWidth = 108;
constexpr int cWindowHeight = 192;

pdata::PDataGameBase ReadSavedGameBase(const std::filesystem::path& file) {
  client_configs_crc::ClientSavedPdata saved;
  pdata::PDataGameBase document;
  EXPECT_TRUE(SchemaSupport::FromJson(ShellTest::ShellTestRuntime::Read(file), saved)) << file;
  EXPECT_TRUE(SchemaSupport::FromJson(saved.pdatastream(), document)) << file;
  return document;
}

// Writes the presses and clicks it gets, with the frame they came in.
class ClickJournal final : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerClickHandler {
 public:
  ClickJournal(Journal& journal, const ClientApp& client) : journal_(journal), client_(client) {}
  void OnPointerDown(Engine::PointerEventData& data) override { Log("down", data); }
  void OnPointerClick(Engine::PointerEventData& data) override { Log("click", data); }

 private:
  void Log(const char* what, const Engine::PointerEventData& data) {
    std::ostringstream line;
    line << "frame " << client_.Frames() << " " << what << " pointer " << data.pointerId << " at "
         << data.position.x << "," << data.position.y;
    journal_.push_back(line.str());
  }
  Journal& journal_;
  const ClientApp& client_;
};

// Forwards to the real window, first pushing into SDL what the script
// holds for the frame (as the system would report it).
class ScriptedWindow final : public Engine::IWindow {
 public:
  explicit ScriptedWindow(Engine::SdlWindow& window) : window_(window) {}
  std::map<int64_t, std::vector<SDL_Event>> script;

  bool PollEvents(Engine::Input& input) override {
    for (SDL_Event& e : script[frame_])
      EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    ++frame_;
    return window_.PollEvents(input);
  }
  void Present(const Engine::Texture& frame) override { window_.Present(frame); }
  bool IsClosed() const override { return window_.IsClosed(); }

 private:
  Engine::SdlWindow& window_;
  int64_t frame_ = 0;
};

// One run of the client on its own clocks and data folder.
struct ClientRun {
  std::filesystem::path data = ShellTest::FreshTempDir("window");
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::ManualRealtimeClock realtime{100.0};
  Engine::Time::RealtimeScoped realtimeScope{realtime};
  std::ostringstream out;
  std::unique_ptr<ClientApp> client;

  ClientRun() {
    ClientOptions options;
    options.randomSeed = 7;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = data;
    options.out = &out;
    options.clock = &clock;
    options.realtime = &realtime;
    client = std::make_unique<ClientApp>(options);
  }
  ~ClientRun() {
    client.reset();
    Engine::Application::ResetRecords();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  // A canvas whose top half is a red image that journals its pointers.
  void AddRedTopHalf(Journal& journal) {
    Engine::SceneObject& root = client->Runtime().Scenes().ActiveScene().CreateObject(
        "TestCanvas", Engine::TransformKind::Rect);
    // Above the client's UI (its loading screen is up while the taps come).
    root.AddComponent<Engine::Canvas>().SetSortingOrder(1000);
    Engine::SceneObject& half = root.CreateChild("TopHalf", Engine::TransformKind::Rect);
    Engine::RectTransform& rect = *half.GetRectTransform();
    rect.SetAnchorMin({0.0f, 0.5f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    half.AddComponent<Engine::Image>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    half.AddComponent<ClickJournal>(journal, *client);
  }

  pdata::PDataGameBase Saved() const { return ReadSavedGameBase(data / "Offline" / "pdata.json"); }
};

class WindowFrontEndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  std::unique_ptr<Engine::SdlWindow> OpenWindow() {
    Engine::SdlWindow::Options options;
    options.windowWidth = cWindowWidth;
    options.windowHeight = cWindowHeight;
    std::string error;
    auto window = Engine::SdlWindow::Open(options, error);
    EXPECT_NE(window, nullptr) << error;
    return window;
  }

  static SDL_Event MouseButton(uint32_t type, const Engine::SdlWindow& window, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window.WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(uint32_t type, const Engine::SdlWindow& window, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = window.WindowId();
    e.tfinger.fingerId = 41;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Close(const Engine::SdlWindow& window) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window.WindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
  }
};

TEST_F(WindowFrontEndTest, ShowsWhatTheRuntimeDrewAndLabelsUseTheShippedFont) {
  ClientRun run;
  Journal clicks;
  run.AddRedTopHalf(clicks);
  auto window = OpenWindow();
  ASSERT_NE(window, nullptr);
  // The fake text engine has every glyph; DejaVu Sans has no CJK.
  EXPECT_TRUE(Engine::ITextEngine::Instance().HasGlyph(U'\u4e2d'));
  {
    WindowFrontEnd frontEnd(*run.client, *window);
    ASSERT_TRUE(frontEnd.Drawing().HasFont());
    EXPECT_FALSE(Engine::ITextEngine::Instance().HasGlyph(U'\u4e2d'));
    EXPECT_TRUE(Engine::ITextEngine::Instance().HasGlyph(U'A'));

    // Nobody clicks: a new profile's loading waits on its privacy policy.
    const WindowFrontEnd::Result result = frontEnd.Play(30, false);
    EXPECT_FALSE(result.loaded) << run.out.str();
    EXPECT_EQ(result.waitsFor, "privacy policy [Accept]") << run.out.str();
    EXPECT_FALSE(result.closedByPerson);
    // Every frame was shown, the quit's last one included.
    EXPECT_EQ(frontEnd.PresentedFrames(), run.client->Frames());
    EXPECT_EQ(run.client->Frames(), 31);

    const Engine::Texture shown = window->ReadPresented();
    ASSERT_EQ(shown.width, cWindowWidth);
    ASSERT_EQ(shown.height, cWindowHeight);
    const auto rgb = [&](int x, int y) {
      const uint8_t* p = &shown.rgba[static_cast<size_t>(y * shown.width + x) * 4u];
      return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgb(54, 20), (std::vector<int>{255, 0, 0}));  // the top half, y down
    // Below it the client's own picture: the dialog over the loading screen.
    EXPECT_NE(rgb(54, 170), (std::vector<int>{255, 0, 0}));
    // The run ended as a quit does.
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(run.client->Runtime().HasShutDown());
  }
  // The window is gone, the client's drawing stays: the labels keep the
  // font they were laid out with until the client goes.
  EXPECT_FALSE(Engine::ITextEngine::Instance().HasGlyph(U'\u4e2d'));
  EXPECT_EQ(run.client->Runtime().Renderer(), nullptr);
  run.client.reset();
  EXPECT_TRUE(Engine::ITextEngine::Instance().HasGlyph(U'\u4e2d'));
}

// The same session, with the same presses, headless and in the window: the
// game makes the same requests with the same answers and saves what they
// changed alike, and the UI gets the same pointer events in the same frames.
TEST_F(WindowFrontEndTest, TheWindowChangesNothingInTheGame) {
  const Engine::FrameFit fit = Engine::FrameFit::Fit(1080, 1920, cWindowWidth, cWindowHeight);
  // A window pixel's centre in the frame, as the mouse over it reports.
  const auto at = [&](float x, float y) { return fit.ToScreen({x + 0.5f, y + 0.5f}, 1080, 1920); };
  using Kind = Engine::PointerEvent::Kind;

  const auto play = [](ClientRun& run) {
    EXPECT_TRUE(run.client->StepUntilLoaded(60)) << run.out.str();
    ScriptedSession session(*run.client);
    EXPECT_TRUE(session.Run(1200)) << run.out.str();
    run.client->StepUntilIdle(600);
    Engine::Application::Quit();
    run.client->Step();
  };

  Journal headlessClicks, windowClicks;
  std::string headlessOut, windowOut;
  pdata::PDataGameBase headlessSaved, windowSaved;
  {
    ClientRun run;
    run.AddRedTopHalf(headlessClicks);
    std::vector<Engine::ScriptedFrame> frames(8);
    frames[2].pointers = {{Kind::Down, 0, at(50, 40), {}, 0}};
    frames[3].pointers = {{Kind::Up, 0, at(50, 40), {}, 0}};
    frames[5].pointers = {{Kind::Down, 1, at(54, 48), {}, 0}, {Kind::Up, 1, at(54, 48), {}, 0}};
    frames[7].pointers = {{Kind::Down, 0, at(50, 150), {}, 0}, {Kind::Up, 0, at(50, 150), {}, 0}};
    run.client->Runtime().Events().GetInput().QueueScript(std::move(frames));
    play(run);
    headlessOut = run.out.str();
    headlessSaved = run.Saved();
  }
  {
    ClientRun run;
    run.AddRedTopHalf(windowClicks);
    auto sdl = OpenWindow();
    ASSERT_NE(sdl, nullptr);
    ScriptedWindow window(*sdl);
    window.script[2] = {MouseButton(SDL_MOUSEBUTTONDOWN, *sdl, 50, 40)};
    window.script[3] = {MouseButton(SDL_MOUSEBUTTONUP, *sdl, 50, 40)};
    // The window's (54, 48) as a touch: the centre of that pixel.
    const float tx = 54.5f / cWindowWidth, ty = 48.5f / cWindowHeight;
    window.script[5] = {Finger(SDL_FINGERDOWN, *sdl, tx, ty), Finger(SDL_FINGERUP, *sdl, tx, ty)};
    window.script[7] = {MouseButton(SDL_MOUSEBUTTONDOWN, *sdl, 50, 150),
                        MouseButton(SDL_MOUSEBUTTONUP, *sdl, 50, 150)};
    WindowFrontEnd frontEnd(*run.client, window);
    play(run);
    EXPECT_EQ(frontEnd.PresentedFrames(), run.client->Frames());
    windowOut = run.out.str();
    windowSaved = run.Saved();
  }
  EXPECT_NE(headlessOut.find("(CompleteSubTaskRequest): local 200, server 200"), std::string::npos)
      << headlessOut;
  EXPECT_EQ(windowOut, headlessOut);
  // What the session changed was saved alike. (Not the whole document: under
  // the sanitizers, a run after other clients in the same process has been
  // seen to draw another courier order than the run before it.)
  EXPECT_EQ(SchemaSupport::ToJson(windowSaved.tokens()),
            SchemaSupport::ToJson(headlessSaved.tokens()));
  EXPECT_EQ(SchemaSupport::ToJson(windowSaved.visitortasksprogress()),
            SchemaSupport::ToJson(headlessSaved.visitortasksprogress()));
  EXPECT_EQ(SchemaSupport::ToJson(windowSaved.environments()),
            SchemaSupport::ToJson(headlessSaved.environments()));
  const Journal expectedClicks{
      "frame 2 down pointer 0 at 505,1515", "frame 3 click pointer 0 at 505,1515",
      "frame 5 down pointer 1 at 545,1435", "frame 5 click pointer 1 at 545,1435"};
  EXPECT_EQ(headlessClicks, expectedClicks);
  EXPECT_EQ(windowClicks, headlessClicks);
}

// --session in a window plays the session a headless run plays, step for
// step: the shop and the bank included.
TEST_F(WindowFrontEndTest, ASessionInTheWindowPlaysTheHeadlessSession) {
  const auto played = [](const std::string& out) {
    Journal steps;
    for (const std::string& line : ClientTest::Lines(out))
      if (line.rfind("player: ", 0) == 0 || line.find("): local ") != std::string::npos)
        steps.push_back(line);
    return steps;
  };
  Journal headless;
  {
    ClientRun run;
    ASSERT_TRUE(run.client->StepUntilLoaded(60)) << run.out.str();
    ScriptedSession session(*run.client, ScriptedSession::ClientSession());
    EXPECT_TRUE(session.Run(ScriptedSession::cClientSessionPhaseFrames)) << run.out.str();
    headless = played(run.out.str());
  }
  ClientRun run;
  auto sdl = OpenWindow();
  ASSERT_NE(sdl, nullptr);
  WindowFrontEnd frontEnd(*run.client, *sdl);
  const WindowFrontEnd::Result result = frontEnd.Play(60, true);
  EXPECT_TRUE(result.loaded);
  EXPECT_TRUE(result.sessionSucceeded) << run.out.str();
  const Journal window = played(run.out.str());
  for (const char* step : {"player: buy vase_lot in the shop and place it",
                           "player: buy gems_small for real money", "player: left the bank"})
    EXPECT_NE(std::find(window.begin(), window.end(), step), window.end()) << step << "\n"
                                                                           << run.out.str();
  EXPECT_EQ(window, headless);
}

TEST_F(WindowFrontEndTest, ClosingTheWindowSettlesTheRequestsUnderWaySavesAndQuits) {
  ClientRun run;
  auto sdl = OpenWindow();
  ASSERT_NE(sdl, nullptr);
  ScriptedWindow window(*sdl);
  WindowFrontEnd frontEnd(*run.client, window);
  ASSERT_TRUE(run.client->StepUntilLoaded(60)) << run.out.str();
  ClientTest::RemoveCookHand(*run.client);
  const pdata::PDataGameBase& document = *run.client->Lobby().LastValidPDataBase();
  ASSERT_EQ(document.hand().items_size(), 0);
  // Taken from the first placed object, then the window closes at once.
  auto request = std::make_unique<tavrel::UseEnvObjRequest>();
  request->set_envobjinvid(document.environments().placedobjects(0).envobjinvid());
  CoreGame::Requests::Requester::Instance()->Add(
      std::unique_ptr<const google::protobuf::Message>(std::move(request)));
  const int64_t closeAt = run.client->Frames();
  window.script[closeAt] = {Close(*sdl)};

  const WindowFrontEnd::Result result = frontEnd.Play(std::nullopt, false);
  EXPECT_TRUE(result.loaded);
  EXPECT_TRUE(result.closedByPerson);
  EXPECT_TRUE(frontEnd.IsClosed());
  // Nothing was shown after the close.
  EXPECT_EQ(frontEnd.PresentedFrames(), closeAt);
  EXPECT_TRUE(run.client->IsIdle());
  EXPECT_TRUE(Engine::Application::IsQuitRequested());
  EXPECT_TRUE(run.client->Runtime().HasShutDown());
  // The answer reached the save.
  EXPECT_EQ(run.Saved().hand().items_size(), 1);
}

}  // namespace
