#pragma once
// BenchClient: the client on the bundled content, offline, on manual clocks
// (the wall and the realtime clock the frames advance), its log kept in
// memory, over a fresh data folder of its own that is removed when it
// goes. The folder is named by the benchmark and the process, so checkouts
// benchmarking side by side never share one. The client is made at once;
// loading is the benchmark's to drive.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/client/ClientApp.h"
#include "engine/platform/Clock.h"

#ifndef GAME_CONTENT_DIR
#error "the benchmark needs the baked content"
#endif

namespace BenchSupport {

class BenchClient {
 public:
  struct Options {
    std::optional<uint64_t> randomSeed;
    float frameDelta = 1.0f / 60.0f;
    // Seconds the realtime clock starts at.
    double realtimeStart = 10.0;
  };

  explicit BenchClient(const std::string& name) : BenchClient(name, Options{}) {}
  BenchClient(const std::string& name, const Options& options)
      : data(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
        realtime(options.realtimeStart),
        realtimeScope(realtime) {
    std::filesystem::remove_all(data);
    CoreGame::App::ClientOptions client;
    client.contentRoot = GAME_CONTENT_DIR;
    client.dataFolder = data;
    client.out = &out;
    client.clock = &clock;
    client.realtime = &realtime;
    client.frameDelta = options.frameDelta;
    client.randomSeed = options.randomSeed;
    app = std::make_unique<CoreGame::App::ClientApp>(client);
  }
  ~BenchClient() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  BenchClient(const BenchClient&) = delete;
  BenchClient& operator=(const BenchClient&) = delete;

  CoreGame::App::ClientApp& operator*() { return *app; }
  CoreGame::App::ClientApp* operator->() { return app.get(); }

  std::filesystem::path data;
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::ManualRealtimeClock realtime;
  Engine::Time::RealtimeScoped realtimeScope;
  std::ostringstream out;
  std::unique_ptr<CoreGame::App::ClientApp> app;
};

}  // namespace BenchSupport
