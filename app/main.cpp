// client: the restaurant client, headless, on the bundled content.
//
//   client [--content DIR] [--data DIR] [--frames N] [--seed N] [--session]
//          [--watch K [--watch-size WxH] [--watch-sheet]]
//
// Starts the client, steps frames until the loading chain is loaded (or N
// frames passed, 600 by default), printing the chain's progress, and with
// --session then plays a short scripted session of game actions, printing
// each request's result. The persistent data folder (--data) keeps the
// saved game, so a second run continues it. --seed seeds the engine's
// random source (by default with its fixed default seed); the seed is
// printed at start. --watch K draws every K-th frame (the world through the
// main camera, then the UI) into a PNG file under the data folder's
// "frames" folder, at the screen's size or WxH; --watch-sheet then also
// writes one contact sheet of them there. Exit code 0 when loaded (and,
// with --session, when every action succeeded), else 1; 2 for bad usage.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/client/ClientApp.h"
#include "app/client/ScriptedSession.h"
#include "app/client/WatchRecorder.h"
#include "engine/platform/Random.h"

#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif
#ifndef GAME_DEFAULT_DATA_DIR
#define GAME_DEFAULT_DATA_DIR "userdata"
#endif

namespace {

int Usage() {
  std::cerr << "usage: client [--content DIR] [--data DIR] [--frames N] [--seed N] [--session]\n"
               "              [--watch K [--watch-size WxH] [--watch-sheet]]\n";
  return 2;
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
  options.randomSeed = Engine::Random::kDefaultSeed;
  int watchEvery = 0;
  bool watchSheet = false;
  bool watchSized = false;
  CoreGame::App::WatchOptions watch;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--content" && hasValue) {
      options.contentRoot = argv[++i];
    } else if (arg == "--data" && hasValue) {
      options.dataFolder = argv[++i];
    } else if (arg == "--frames" && hasValue) {
      try {
        maxFrames = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        return Usage();
      }
      if (maxFrames <= 0)
        return Usage();
    } else if (arg == "--seed" && hasValue) {
      options.randomSeed = ParseSeed(argv[++i]);
      if (!options.randomSeed)
        return Usage();
    } else if (arg == "--session") {
      session = true;
    } else if (arg == "--watch" && hasValue) {
      try {
        watchEvery = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        return Usage();
      }
      if (watchEvery <= 0)
        return Usage();
    } else if (arg == "--watch-size" && hasValue) {
      if (!ParseSize(argv[++i], watch.width, watch.height))
        return Usage();
      watchSized = true;
    } else if (arg == "--watch-sheet") {
      watchSheet = true;
    } else {
      return Usage();
    }
  }
  if ((watchSized || watchSheet) && watchEvery == 0)
    return Usage();
  if (!std::filesystem::is_directory(options.contentRoot)) {
    std::cerr << "client: no content at " << options.contentRoot.string()
              << " (build the content target first)\n";
    return 1;
  }

  try {
    std::cout << "client: content " << options.contentRoot.string() << ", data "
              << options.dataFolder.string() << "\n";
    options.paceToRealTime = true;
    CoreGame::App::ClientApp client(options);
    std::unique_ptr<CoreGame::App::WatchRecorder> recorder;
    if (watchEvery > 0) {
      watch.every = watchEvery;
      watch.folder = options.dataFolder / "frames";
      recorder = std::make_unique<CoreGame::App::WatchRecorder>(client.Runtime(), watch, std::cout);
      client.SetFrameObserver(recorder.get());
    }
    if (!client.StepUntilLoaded(maxFrames)) {
      std::cout << "client: not loaded after " << client.Frames() << " frames\n";
      return 1;
    }
    bool succeeded = true;
    if (session) {
      CoreGame::App::ScriptedSession script(client);
      succeeded = script.Run(maxFrames);
    }
    // The requests under way reach the server role, so the save holds them.
    client.StepUntilIdle(maxFrames);
    std::cout << "client: stopped after " << client.Frames() << " frames\n";
    if (recorder != nullptr) {
      client.SetFrameObserver(nullptr);
      std::cout << "watch: " << recorder->Written().size() << " frames written\n";
      if (watchSheet && !recorder->WriteContactSheet())
        succeeded = false;
    }
    return succeeded ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "client: " << e.what() << "\n";
    return 1;
  }
}
