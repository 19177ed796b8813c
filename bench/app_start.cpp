// The client on the bundled content, offline, on manual clocks: a start to
// loaded (wall time, and frames as a counter), and one game request's whole
// road (queued, predicted, sent, answered by the fake server after its lag,
// compared and saved), counted in frames too.
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/client/ClientApp.h"
#include "app/states/AppState_Lobby.h"
#include "engine/platform/Clock.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"

#ifndef GAME_CONTENT_DIR
#error "the benchmark needs the baked content"
#endif

namespace {

using CoreGame::App::ClientApp;

// A client over a fresh data folder of its own, removed when the run ends.
struct Run {
  explicit Run(std::filesystem::path folder) : data(std::move(folder)), realtimeScope(realtime) {
    CoreGame::App::ClientOptions options;
    options.contentRoot = GAME_CONTENT_DIR;
    options.dataFolder = data;
    options.out = &out;
    options.clock = &clock;
    options.realtime = &realtime;
    client = std::make_unique<ClientApp>(options);
  }
  ~Run() {
    client.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  std::filesystem::path data;
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::ManualRealtimeClock realtime{10.0};
  Engine::Time::RealtimeScoped realtimeScope;
  std::ostringstream out;
  std::unique_ptr<ClientApp> client;
};

// By process: checkouts benchmarking side by side must not share one.
std::filesystem::path Folder(const char* name) {
  const auto folder =
      std::filesystem::temp_directory_path() / (name + ("_" + std::to_string(::getpid())));
  std::filesystem::remove_all(folder);
  return folder;
}

// From nothing to the tenth loading step done, a new profile each time.
void BM_OfflineStartToLoaded(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    Run run(Folder("bench_app_start"));
    if (!run.client->StepUntilLoaded(100)) {
      state.SkipWithError("not loaded");
      break;
    }
    frames = run.client->Frames();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_OfflineStartToLoaded)->Unit(benchmark::kMillisecond);

// One use of a table (a decor object: the rules change nothing) from the
// queue to the back end's confirmation, on a loaded client.
void BM_OneRequestRoad(benchmark::State& state) {
  Run run(Folder("bench_app_request"));
  if (!run.client->StepUntilLoaded(100) || !run.client->StepUntilIdle(200)) {
    state.SkipWithError("not loaded");
    return;
  }
  uint32_t tableId = 0;
  for (const auto& object :
       run.client->Lobby().LastValidPDataBase()->environments().placedobjects()) {
    if (object.envobjtypeid() == "table_two")
      tableId = object.envobjinvid();
  }
  int64_t frames = 0;
  int64_t requests = 0;
  for (auto _ : state) {
    auto message = std::make_unique<tavrel::UseEnvObjRequest>();
    message->set_envobjinvid(tableId);
    auto request = std::dynamic_pointer_cast<CoreGame::Requests::Request>(
        CoreGame::Requests::Requester::Instance()->Add(
            std::unique_ptr<const google::protobuf::Message>(std::move(message))));
    bool answered = false;
    CoreGame::WeakCallbacksStorage listeners;
    request->CompletedByServerEvent().AddListener(
        listeners, [&](CoreGame::Requests::IRequest&) { answered = true; });
    const int64_t before = run.client->Frames();
    while (!answered && run.client->Frames() - before < 100)
      run.client->Step();
    if (!answered || request->ResCode() != 200) {
      state.SkipWithError("the request was not confirmed");
      break;
    }
    frames += run.client->Frames() - before;
    ++requests;
  }
  state.counters["frames"] =
      requests > 0 ? static_cast<double>(frames) / static_cast<double>(requests) : 0.0;
}
BENCHMARK(BM_OneRequestRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
