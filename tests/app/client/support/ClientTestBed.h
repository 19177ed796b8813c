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
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "app/client/ClientApp.h"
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
    auto client = std::make_unique<CoreGame::App::ClientApp>(options);
    // One listener however many clients the test starts.
    desyncListener_.Clear();
    CoreGame::App::AppState::StatePrepareToDesyncEvent().AddListener(
        desyncListener_, [this](CoreGame::AppState*, CoreGame::eDesyncStateReason reason) {
          desyncs.push_back(std::string(CoreGame::ToString(reason)));
        });
    return client;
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
};

}  // namespace ClientTest
