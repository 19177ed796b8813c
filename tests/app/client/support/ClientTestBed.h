#pragma once
// ClientTestBed: the client on the bundled content (baked by the build into
// GAME_CONTENT_DIR), offline, on manual clocks, in a fresh data folder that
// goes when the test ends. Every log line of the test is captured, and every
// desync the client raises is written down by reason.
//
// A test's fixture derives from it and names its data folder:
//   class ClientUi : public ClientTest::ClientTestBed {
//    protected:
//     ClientUi() : ClientTestBed("client-ui") {}
//   };
// Make() starts one client (one at a time per process); Options() gives the
// options Make uses, for a test that changes one before starting it.
// Taps() touches the client Make started last as a finger does (the tap
// driver), e.g. Taps().TapTag("UI_OrderDetails_AcceptBtn"): a touch that
// finds nothing fails the test with a message naming what it looked for.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
#include "app/client/TapDriver.h"
#include "app/states/AppState_Lobby.h"
#include "core/events/WeakCallbacksStorage.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Clock.h"
#include "engine/scene/SceneManager.h"
#include "tests/shell/support/ShellTestRuntime.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/world/ui/IUI_HandWidget.h"

#ifndef GAME_CONTENT_DIR
#error "the client tests need the baked content"
#endif

namespace ClientTest {

using Journal = std::vector<std::string>;

// The lines of a text, without their line ends.
inline Journal Lines(const std::string& text) {
  Journal lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Takes the cook's hand off the screen, for a test that fills the model's
// hand without an order: the hand on screen empties a hand that serves no
// order.
inline void RemoveCookHand(CoreGame::App::ClientApp& client) {
  CoreGame::UI_ScreenWidget* hand =
      CoreGame::UI_Manager::Instance().GetScreenWidget(CoreGame::eWidgetType::Hand);
  ASSERT_NE(hand, nullptr);
  Engine::Destroy(&hand->GetSceneObject());
  client.Step();
  ASSERT_EQ(IUI_HandWidget::FromUiManager(), nullptr);
}

// The tap driver of a test: each touch that finds nothing adds a failure
// with the driver's message and returns false (ASSERT_TRUE it to stop).
class TestTaps {
 public:
  using TapDriver = CoreGame::App::TapDriver;
  explicit TestTaps(CoreGame::App::ClientApp& client) : driver_(client) {}

  bool TapAt(glm::vec2 at, int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapAt(at, framesAfter));
  }
  bool TapTag(std::string_view tag, int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapTag(tag, framesAfter));
  }
  bool TapUi(const Engine::SceneObject& element, int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapUi(element, framesAfter));
  }
  bool TapWorldObject(const Engine::SceneObject& object,
                      int framesAfter = TapDriver::cFramesAfterTap) {
    return Check(driver_.TapWorldObject(object, framesAfter));
  }
  // A drag: a press, moves, a release, each with its frame.
  bool PressAt(glm::vec2 at) { return Check(driver_.PressAt(at)); }
  bool PressTag(std::string_view tag) { return Check(driver_.PressTag(tag)); }
  bool PressWorldObject(const Engine::SceneObject& object) {
    return Check(driver_.PressWorldObject(object));
  }
  void MoveTo(glm::vec2 at) { driver_.MoveTo(at); }
  void Release() { driver_.Release(); }
  // The screen point a tap on the tag would take, without touching.
  std::optional<glm::vec2> PointOfTag(std::string_view tag) {
    const CoreGame::App::TapResult point = driver_.PointOfTag(tag);
    if (!Check(point))
      return std::nullopt;
    return point.at;
  }
  TapDriver& Driver() { return driver_; }

 private:
  static bool Check(const CoreGame::App::TapResult& result) {
    if (!result)
      ADD_FAILURE() << result.error;
    return result.ok;
  }

  TapDriver driver_;
};

class ClientTestBed : public ::testing::Test {
 protected:
  explicit ClientTestBed(std::string_view folder) : data(ShellTest::FreshTempDir(folder)) {}
  ~ClientTestBed() override {
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  CoreGame::App::ClientOptions Options(std::optional<uint64_t> seed = std::nullopt) {
    CoreGame::App::ClientOptions options;
    options.randomSeed = seed;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = data;
    options.out = &out;
    options.clock = &clock;
    options.realtime = &realtime;
    return options;
  }

  std::unique_ptr<CoreGame::App::ClientApp> Make(std::optional<uint64_t> seed = std::nullopt) {
    return Make(Options(seed));
  }

  std::unique_ptr<CoreGame::App::ClientApp> Make(const CoreGame::App::ClientOptions& options) {
    taps_.reset();
    auto client = std::make_unique<CoreGame::App::ClientApp>(options);
    taps_.emplace(*client);
    // One listener however many clients the test starts.
    desyncListener_.Clear();
    CoreGame::App::AppState::StatePrepareToDesyncEvent().AddListener(
        desyncListener_, [this](CoreGame::AppState*, CoreGame::eDesyncStateReason reason) {
          desyncs.push_back(std::string(CoreGame::ToString(reason)));
        });
    return client;
  }

  // Touches on the client Make started last, while it lives.
  TestTaps& Taps() {
    if (!taps_)
      throw std::logic_error("Taps() before Make()");
    return *taps_;
  }

  // Error and fatal lines of the test, for "nothing went wrong" checks.
  Journal Errors() const {
    Journal errors;
    for (const auto& e : capture.Events()) {
      if (e.level >= CoreGame::Level::ERROR)
        errors.push_back(e.loggerName + ": " + e.Msg() + " " + e.exceptionText);
    }
    return errors;
  }

  std::filesystem::path data;
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::ManualRealtimeClock realtime{100.0};
  Engine::Time::RealtimeScoped realtimeScope{realtime};
  std::ostringstream out;
  CoreGame::ScopedLogCapture capture;
  CoreGame::WeakCallbacksStorage listeners;
  Journal desyncs;

 private:
  CoreGame::WeakCallbacksStorage desyncListener_;
  std::optional<TestTaps> taps_;
};

}  // namespace ClientTest
