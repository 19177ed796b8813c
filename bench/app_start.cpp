// The client on the bundled content, offline, on manual clocks: a start to
// loaded (wall time, and frames as a counter), and one game request's whole
// road (queued, predicted, sent, answered by the fake server after its lag,
// compared and saved), counted in frames too.
//
// A start is measured in process from making the client to loaded, and its
// shutdown is inside each iteration too (the client goes at the end of the
// loop's body). No floor stands beside it: the figure is an absolute one.
// It leaves out what a fresh process pays once and a later start in the
// same process does not (the dynamic loader, protobuf's descriptor pool,
// function-local statics): only the first iteration pays them, and the
// median leaves them out.
#include <memory>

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
    BenchClient run("bench_app_start");
    if (!run->StepUntilLoaded(100)) {
      state.SkipWithError("not loaded");
      break;
    }
    frames = run->Frames();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_OfflineStartToLoaded)->Unit(benchmark::kMillisecond);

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
