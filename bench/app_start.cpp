// The client on the bundled content, offline, on manual clocks: a start to
// loaded and, beside it, the shutdown of a loaded client (process CPU time,
// frames as a counter), and one game request's whole road (queued,
// predicted, sent, answered by the fake server after its lag, compared and
// saved), counted in frames too.
//
// The start is timed in process from making the client to loaded: the
// client's construction, and every frame up to the tenth loading step done.
// Timing pauses around its shutdown (the client and its data folder going),
// which BM_OfflineShutdownAfterLoaded times alone: the client's destruction
// after a start to loaded, without the folder's removal. Both use the
// process's CPU time (every thread's), not wall time: a start writes its
// prefs and save with fsync, and the disk's wait is no CPU the target
// counts (the wall time is still shown). No floor stands beside them: the
// figures are absolute ones. They leave out what a fresh process pays once
// and a later start in the same process does not (the dynamic loader,
// protobuf's descriptor pool, function-local statics): only the first
// iteration pays them, and the median leaves them out.
#include <memory>
#include <optional>
#include <utility>

#include <benchmark/benchmark.h>

#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "app/states/AppState_Lobby.h"
#include "bench/support/BenchClient.h"
#include "requests/Request.h"
#include "requests/Requester.h"
#include "shell/config/GameConfigsAccessor.h"

namespace {

using BenchSupport::BenchClient;

// From nothing to the tenth loading step done, a new profile each time.
void BM_OfflineStartToLoaded(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    std::optional<BenchClient> run(std::in_place, "bench_app_start");
    const bool loaded = (*run)->StepUntilLoaded(100);
    frames = (*run)->Frames();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
    if (!loaded) {
      state.SkipWithError("not loaded");
      break;
    }
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_OfflineStartToLoaded)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A loaded client going: everything it made and registered torn down.
void BM_OfflineShutdownAfterLoaded(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::optional<BenchClient> run(std::in_place, "bench_app_shutdown");
    const bool loaded = (*run)->StepUntilLoaded(100);
    state.ResumeTiming();
    run->app.reset();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
    if (!loaded) {
      state.SkipWithError("not loaded");
      break;
    }
  }
}
BENCHMARK(BM_OfflineShutdownAfterLoaded)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One use of a table (a decor object: the rules change nothing) from the
// queue to the back end's confirmation, on a loaded client.
void BM_OneRequestRoad(benchmark::State& state) {
  BenchClient run("bench_app_request");
  if (!run->StepUntilLoaded(100) || !run->StepUntilIdle(200)) {
    state.SkipWithError("not loaded");
    return;
  }
  uint32_t tableId = 0;
  for (const auto& object : run->Lobby().LastValidPDataBase()->environments().placedobjects()) {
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
    const int64_t before = run->Frames();
    while (!answered && run->Frames() - before < 100)
      run->Step();
    if (!answered || request->ResCode() != 200) {
      state.SkipWithError("the request was not confirmed");
      break;
    }
    frames += run->Frames() - before;
    ++requests;
  }
  state.counters["frames"] =
      requests > 0 ? static_cast<double>(frames) / static_cast<double>(requests) : 0.0;
}
BENCHMARK(BM_OneRequestRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
