// client: the restaurant client, headless, on the bundled content.
//
//   client [--content DIR] [--data DIR] [--frames N] [--seed N] [--session]
//          [--online URL] [--store-script S] [--window] [--watch K [--watch-size WxH]
//          [--watch-sheet]]
//
// Starts the client, steps frames until the loading chain is loaded (or N
// frames passed, 600 by default), printing the chain's progress, and with
// --session then plays a short scripted session as a player would, by taps
// on the screens (the start-up dialogs answered, a customer's order taken,
// cooked and served, the event started by the hall's button and a held chest
// opened, a vase bought in the shop and placed, and gems bought in the
// bank), printing each customer's road through the restaurant
// and each request's result. With --frames the headless run then goes on
// until N frames passed in all. A headless run steps its frames on a fixed
// clock (1/60 s a frame from a fixed instant, as fast as it can), so two
// runs with one seed on the same saved game print the same lines. The
// persistent data folder (--data) keeps the saved game, so a second run
// continues it. --seed seeds the engine's random source (by default with
// its fixed default seed); the seed is printed at start. Identities (device,
// session and request ids) never come from it: they differ on every install.
// --online URL plays online against the back end at URL (http or https;
// plain http only to loopback or to this explicitly named development
// server) instead of the settings' transport. --store-script S scripts the development store's
// outcomes (comma-separated: approve, cancel, fail:<reason>, pending,
// empty-receipt, init-fail:<reason>, restore, unavailable; approve when the
// script runs out). With --window the
// client plays in a desktop window, on the system's clock at 60 frames a
// second (with --session, the same session first), until it is closed (or,
// with --frames, for N frames in all), then ends as a quit does and saves;
// the last line names what the window showed. With no display to show it
// on, it fails at once saying so. --watch K draws every K-th frame (the world through the camera
// rig's main camera, its labels, then the UI: what the window shows) into a
// PNG file under the data folder's "frames" folder, at the screen's size or
// WxH; --watch-sheet then also writes one contact sheet of them there. Exit
// code 0 when loaded (and, with --session, when every action succeeded),
// else 1 (online, a back end that can't be reached is named with the
// reason); 2 for bad usage, the argument and its rule named on stderr.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pdata/pdata_game_base.pb.h"

#include "app/client/ClientApp.h"
#include "app/client/ClientNetApp.h"
#include "app/client/ScriptedSession.h"
#include "app/client/WatchRecorder.h"
#include "app/client/WindowFrontEnd.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/window/SdlWindow.h"
#include "net/io/NetClient.h"
#include "requests/transports/offline/OfflinePdataFiles.h"
#include "rules/profile/RecordedTime.h"
#include "schemas/value_rules/SavedPdata.h"
#include "store/dev/LedgerPurchasingModule.h"

#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif
#ifndef GAME_DEFAULT_DATA_DIR
#define GAME_DEFAULT_DATA_DIR "userdata"
#endif

namespace {

// Where a headless run's clock starts (2023-11-14 22:13:20 UTC): a fixed
// instant, so nothing of the wall clock reaches the game.
constexpr int64_t cHeadlessStartUtcMs = 1'700'000'000'000;

// A continued save goes on from the latest moment it records, so its game
// time never runs backwards; a new or unreadable one from the fixed instant.
int64_t HeadlessStartUtcMs(const std::filesystem::path& dataFolder) {
  using CoreGame::NetTransports::Impl::Offline::OfflinePdataFiles;
  const OfflinePdataFiles files(dataFolder / ValueRules::kOfflineFolder);
  const OfflinePdataFiles::SavedPair saved =
      OfflinePdataFiles::TryReadPdata(files.PdataPath(), files.PdataSharedPath());
  if (!saved.IsComplete())
    return cHeadlessStartUtcMs;
  return std::max(cHeadlessStartUtcMs,
                  int64_t{PDataRules::LatestRecordedTime(*saved.basePdata)} * 1000);
}

// Bad usage: what was wrong, then the usage line.
int Usage(std::string_view problem) {
  std::cerr
      << "client: " << problem << "\n"
      << "usage: client [--content DIR] [--data DIR] [--frames N] [--seed N] [--session]\n"
         "              [--online URL] [--store-script S] [--window] [--watch K [--watch-size WxH] "
         "[--watch-sheet]]\n";
  return 2;
}

// "<flag> <value>: <rule>".
int BadValue(std::string_view flag, std::string_view value, std::string_view rule) {
  return Usage(std::string(flag) + " " + std::string(value) + ": " + std::string(rule));
}

// A decimal number of 64 bits, digits only (no sign, no spaces).
std::optional<uint64_t> ParseSeed(std::string_view text) {
  if (text.empty() || text.size() > 20)
    return std::nullopt;
  uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    const auto digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10)
      return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// A count from 1 to INT32_MAX, digits only.
std::optional<int> ParseCount(std::string_view text) {
  const std::optional<uint64_t> value = ParseSeed(text);
  if (!value || *value < 1 || *value > static_cast<uint64_t>(INT32_MAX))
    return std::nullopt;
  return static_cast<int>(*value);
}

// The client in a window until it is closed (or `frames` passed).
int PlayInWindow(CoreGame::App::ClientApp& client, std::optional<int64_t> frames, bool session) {
  Engine::SdlWindow::Options options;
  options.frameWidth = Engine::Screen::Width();
  options.frameHeight = Engine::Screen::Height();
  std::string error;
  auto window = Engine::SdlWindow::Open(options, error);
  if (!window) {
    std::cerr << "client: no window: " << error << "\n";
    return 1;
  }
  CoreGame::App::WindowFrontEnd frontEnd(client, *window);
  const auto result = frontEnd.Play(frames, session);
  const Engine::Texture shown = window->ReadPresented();
  // Stopped while a dialog of loading waits for the person: nothing failed.
  if (!result.waitsFor.empty())
    std::cout << "client: loading waits for the player's answer (" << result.waitsFor << ")\n";
  std::cout << "client: " << (result.closedByPerson ? "window closed" : "stopped") << " after "
            << client.Frames() << " frames; the window showed " << frontEnd.PresentedFrames()
            << " frames of " << options.frameWidth << "x" << options.frameHeight << " at "
            << shown.width << "x" << shown.height << "\n";
  return (result.loaded || !result.waitsFor.empty()) && result.sessionSucceeded ? 0 : 1;
}

// "WxH", each side 1 to 8192 pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos)
    return false;
  const auto side = [](std::string_view digits, int& out) {
    if (digits.empty() || digits.size() > 4)
      return false;
    int v = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9')
        return false;
      v = v * 10 + (c - '0');
    }
    out = v;
    return v >= 1 && v <= 8192;
  };
  return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

}  // namespace

int main(int argc, char** argv) {
  CoreGame::App::ClientOptions options;
  options.contentRoot = GAME_CONTENT_DIR;
  options.dataFolder = GAME_DEFAULT_DATA_DIR;
  int maxFrames = 600;
  bool session = false;
  bool window = false;
  bool framesGiven = false;
  options.randomSeed = Engine::Random::kDefaultSeed;
  int watchEvery = 0;
  bool watchSheet = false;
  bool watchSized = false;
  CoreGame::App::WatchOptions watch;
  static constexpr std::string_view kWithValue[] = {"--content",    "--data",        "--frames",
                                                    "--seed",       "--online",      "--watch",
                                                    "--watch-size", "--store-script"};
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (!hasValue &&
        std::find(std::begin(kWithValue), std::end(kWithValue), arg) != std::end(kWithValue))
      return Usage(std::string(arg) + " needs a value");
    if (arg == "--content") {
      options.contentRoot = argv[++i];
    } else if (arg == "--data") {
      options.dataFolder = argv[++i];
    } else if (arg == "--frames") {
      const std::optional<int> count = ParseCount(argv[++i]);
      if (!count)
        return BadValue(arg, argv[i],
                        "the number of frames is a whole number from 1 to 2147483647");
      maxFrames = *count;
      framesGiven = true;
    } else if (arg == "--seed") {
      options.randomSeed = ParseSeed(argv[++i]);
      if (!options.randomSeed)
        return BadValue(arg, argv[i], "the seed is a whole number from 0 to 18446744073709551615");
    } else if (arg == "--online") {
      options.serverUrl = argv[++i];
      if (!CoreGame::App::ClientNetApp::IsServerAddress(*options.serverUrl))
        return BadValue(arg, argv[i], "the back end's address is an http:// or https:// URL");
    } else if (arg == "--store-script") {
      options.storeScript = argv[++i];
      try {
        Purchasing::Dev::ParseScript(options.storeScript);
      } catch (const std::exception& e) {
        return BadValue(arg, argv[i], e.what());
      }
    } else if (arg == "--session") {
      session = true;
    } else if (arg == "--window") {
      window = true;
    } else if (arg == "--watch") {
      const std::optional<int> every = ParseCount(argv[++i]);
      if (!every)
        return BadValue(arg, argv[i],
                        "every K-th frame is drawn, K a whole number from 1 to 2147483647");
      watchEvery = *every;
    } else if (arg == "--watch-size") {
      if (!ParseSize(argv[++i], watch.width, watch.height))
        return BadValue(arg, argv[i], "the size is WxH, each side from 1 to 8192 pixels");
      watchSized = true;
    } else if (arg == "--watch-sheet") {
      watchSheet = true;
    } else {
      return Usage("unknown argument " + std::string(arg));
    }
  }
  if ((watchSized || watchSheet) && watchEvery == 0)
    return Usage(std::string(watchSized ? "--watch-size" : "--watch-sheet") + " needs --watch K");
  if (!std::filesystem::is_directory(options.contentRoot)) {
    std::cerr << "client: no content at " << options.contentRoot.string()
              << " (build the content target first)\n";
    return 1;
  }

  try {
    std::cout << "client: content " << options.contentRoot.string() << ", data "
              << options.dataFolder.string() << "\n";
    // A window runs on the system's clock, paced as a device would be, and
    // so does an online run, whose back end answers in wall time; an offline
    // headless run on a fixed clock, as fast as it goes.
    Engine::ManualClock fixedClock;
    Engine::ManualRealtimeClock fixedRealtime;
    std::optional<Engine::Time::RealtimeScoped> realtimeScope;
    if (window || options.serverUrl) {
      options.paceToRealTime = true;
    } else {
      fixedClock.SetUtcNowMs(HeadlessStartUtcMs(options.dataFolder));
      options.clock = &fixedClock;
      options.realtime = &fixedRealtime;
      realtimeScope.emplace(fixedRealtime);
    }
    CoreGame::App::ClientApp client(options);
    std::unique_ptr<CoreGame::App::WatchRecorder> recorder;
    if (watchEvery > 0) {
      watch.every = watchEvery;
      watch.folder = options.dataFolder / "frames";
      recorder = std::make_unique<CoreGame::App::WatchRecorder>(client, watch, std::cout);
      client.AddFrameHooks(recorder.get());
    }
    // What the watch wrote; false when its contact sheet failed.
    const auto finishWatch = [&]() {
      if (recorder == nullptr)
        return true;
      client.RemoveFrameHooks(recorder.get());
      std::cout << "watch: " << recorder->Written().size() << " frames written\n";
      return !watchSheet || recorder->WriteContactSheet();
    };
    if (window) {
      const int code = PlayInWindow(
          client, framesGiven ? std::optional<int64_t>(maxFrames) : std::nullopt, session);
      return finishWatch() ? code : 1;
    }
    if (!client.StepUntilLoaded(maxFrames)) {
      std::cout << "client: not loaded after " << client.Frames() << " frames";
      // Online, the usual cause is a back end that can't be reached: say why.
      const std::string unreachable =
          options.serverUrl ? NetIo::NetClient::Shared().LastUnreachable() : std::string();
      if (!unreachable.empty())
        std::cout << ": the back end at " << *options.serverUrl << " can't be reached ("
                  << unreachable << ")";
      std::cout << "\n";
      return 1;
    }
    bool succeeded = true;
    std::unique_ptr<CoreGame::App::ScriptedSession> script;
    if (session) {
      // The player serves a customer who sat down and asked, as a person
      // would, then shops: the same session a window plays.
      using CoreGame::App::ScriptedSession;
      script = std::make_unique<ScriptedSession>(client, ScriptedSession::ClientSession());
      succeeded = script->Run(std::max(maxFrames, ScriptedSession::cClientSessionPhaseFrames));
    }
    // Asked for a number of frames: the run goes on to it, for watching
    // (after a session, with the player serving on).
    if (framesGiven) {
      if (script != nullptr) {
        script->KeepServing(maxFrames);
      } else {
        while (client.Frames() < maxFrames && !client.Runtime().HasShutDown())
          client.Step();
      }
    }
    // The requests under way reach the server role, so the save holds them.
    client.StepUntilIdle(maxFrames);
    std::cout << "client: stopped after " << client.Frames() << " frames\n";
    if (!finishWatch())
      succeeded = false;
    return succeeded ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "client: " << e.what() << "\n";
    return 1;
  }
}
