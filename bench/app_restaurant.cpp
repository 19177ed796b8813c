// The sample restaurant headless, offline, on manual clocks, with the
// scripted player serving its customers: frames of the whole client (the
// simulation, the world view, the UI, the requests and the fake server) per
// wall-clock second, beside the bare runtime stepping the same frames on an
// empty level (the floor).
//
// - BM_RestaurantFrame: one frame per iteration of a restaurant that has
//   run for a while (steady state). Counters: "x_real_time" (simulated
//   seconds per wall second, 60 frames a second; the target is 200),
//   "hour_s" (wall seconds a simulated hour would take), and allocations
//   per frame of the client (the scripted player's own are left out):
//   "allocs_per_frame" over every frame, "allocs_per_quiet_frame" over the
//   quiet frames ("quiet_frames" of them). A quiet frame is one where
//   neither side of the road has work: at its start and at its end the
//   client's queue is empty, the fake server holds no request and no
//   dynamic lots are on their way, and no request is added or answered
//   during it. A frame with work allocates its message, its predicted
//   documents, the server's copies and the offline save; a quiet frame has
//   nothing of its own to allocate (the target is 0). What a quiet frame
//   still runs is the whole game: customers come, order, eat and leave,
//   effects fly and tweens run.
// - BM_EmptyLevelFrame: the runtime alone stepping an empty scene.
// - BM_RestaurantHour: a simulated hour from loading on, once; its counters
//   say how many orders the player served in the first five minutes and in
//   the hour.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/client/ScriptedPlayer.h"
#include "app/states/AppState_Lobby.h"
#include "bench/support/BenchClient.h"
#include "engine/platform/Clock.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "requests/Requester.h"
#include "requests/fakeserver/RequestsHandler_FakeServer.h"
#include "requests/prediction/LocalPredictionDispatch.h"
#include "requests/transports/offline/OfflineNetTransport.h"
#include "tests/support/CountingAllocator.h"

namespace {

using CoreGame::App::ScriptedPlayer;

constexpr float cFrameDelta = 1.0f / 60.0f;
constexpr int64_t cFramesPerHour = 60 * 60 * 60;
// How long the restaurant runs before the steady state is measured.
constexpr int cWarmUpFrames = 60 * 60 * 5;

struct Restaurant {
  explicit Restaurant(const char* name)
      : client(name, {.randomSeed = 25, .frameDelta = cFrameDelta}) {}

  bool Load() {
    if (!client->StepUntilLoaded(100))
      return false;
    ScriptedPlayer::Options playing;
    playing.out = &client.out;
    player = std::make_unique<ScriptedPlayer>(client->Lobby().RequestRoad(), playing);
    CoreGame::Requests::Requester::Instance()->AddedEvent().AddListener(
        watching,
        [this](const std::shared_ptr<CoreGame::Requests::IRequest>&) { ++requestEvents; });
    client->Lobby().ServerProcessedRequestEvent().AddListener(
        watching,
        [this](CoreGame::Requests::IRequest&, const pdata::PDataGameBase&) { ++requestEvents; });
    return true;
  }
  void ResetCounts() {
    frameAllocations = 0;
    quietFrameAllocations = 0;
    quietFrames = 0;
  }
  // Work on either side of the road: a queued request, a request the fake
  // server holds, dynamic lots it has yet to deliver.
  bool RoadHasWork() {
    if (!CoreGame::Requests::Requester::Instance()->IsEmpty())
      return true;
    auto* offline = dynamic_cast<CoreGame::NetTransports::Impl::Offline::OfflineNetTransport*>(
        client->Lobby().NetTransport());
    return offline != nullptr && (offline->FakeServer().HasCurrentRequest() ||
                                  offline->IsRequestingDynamicLots().Value());
  }
  void Frame() {
    // The client's frame is counted; the player stands for the person.
    const bool workBefore = RoadHasWork();
    const int64_t events = requestEvents;
    const size_t before = CoreGameTest::ThreadAllocationCount();
    client->Step();
    const size_t allocations = CoreGameTest::ThreadAllocationCount() - before;
    frameAllocations += allocations;
    if (!workBefore && events == requestEvents && !RoadHasWork()) {
      quietFrameAllocations += allocations;
      ++quietFrames;
    }
    player->Update();
    // The log of a long run is not kept.
    if (client.out.tellp() > 1 << 20)
      client.out.str(std::string());
  }

  BenchSupport::BenchClient client;
  std::unique_ptr<ScriptedPlayer> player;
  CoreGame::WeakCallbacksStorage watching;
  // Requests added or answered so far.
  int64_t requestEvents = 0;
  size_t frameAllocations = 0;
  size_t quietFrameAllocations = 0;
  int64_t quietFrames = 0;
};

// Wall time of the timed loop, read beside the library's own timer.
class WallTimer {
 public:
  WallTimer() : start_(std::chrono::steady_clock::now()) {}
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

void SetFrameCounters(benchmark::State& state, double wallSeconds) {
  state.SetItemsProcessed(state.iterations());
  const double frames = static_cast<double>(state.iterations());
  if (frames <= 0 || wallSeconds <= 0)
    return;
  // Each frame is one sixtieth of a simulated second.
  state.counters["x_real_time"] = frames * static_cast<double>(cFrameDelta) / wallSeconds;
  state.counters["hour_s"] = wallSeconds / frames * static_cast<double>(cFramesPerHour);
}

void BM_RestaurantFrame(benchmark::State& state) {
  Restaurant restaurant("bench_app_restaurant_frame");
  if (!restaurant.Load()) {
    state.SkipWithError("not loaded");
    return;
  }
  for (int i = 0; i < cWarmUpFrames; ++i)
    restaurant.Frame();
  restaurant.ResetCounts();
  const WallTimer wall;
  for (auto _ : state)
    restaurant.Frame();
  const double seconds = wall.Seconds();
  state.counters["allocs_per_frame"] = benchmark::Counter(
      static_cast<double>(restaurant.frameAllocations), benchmark::Counter::kAvgIterations);
  state.counters["quiet_frames"] = static_cast<double>(restaurant.quietFrames);
  state.counters["allocs_per_quiet_frame"] =
      restaurant.quietFrames == 0 ? 0.0
                                  : static_cast<double>(restaurant.quietFrameAllocations) /
                                        static_cast<double>(restaurant.quietFrames);
  state.counters["served_orders"] = static_cast<double>(restaurant.player->ServedOrders());
  SetFrameCounters(state, seconds);
}
BENCHMARK(BM_RestaurantFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyLevelFrame(benchmark::State& state) {
  Engine::ManualClock clock{1'700'000'000'000};
  Engine::Runtime::Options options;
  options.clock = &clock;
  options.contentRoot = GAME_CONTENT_DIR;
  options.fixedDelta = cFrameDelta;
  Engine::Runtime runtime(options);
  runtime.Scenes().CreateScene("Empty");
  for (int i = 0; i < 60; ++i)
    runtime.Step(cFrameDelta);
  CoreGameTest::ScopedAllocationCounter allocs;
  const WallTimer wall;
  for (auto _ : state)
    runtime.Step(cFrameDelta);
  const double seconds = wall.Seconds();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
  SetFrameCounters(state, seconds);
  runtime.Shutdown();
}
BENCHMARK(BM_EmptyLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_RestaurantHour(benchmark::State& state) {
  constexpr int64_t cFramesPerMinute = 60 * 60;
  int32_t served = 0, servedBy5 = 0;
  for (auto _ : state) {
    Restaurant restaurant("bench_app_restaurant_hour");
    if (!restaurant.Load()) {
      state.SkipWithError("not loaded");
      return;
    }
    for (int64_t frame = 0; frame < cFramesPerHour; ++frame) {
      restaurant.Frame();
      if (frame + 1 == 5 * cFramesPerMinute)
        servedBy5 = restaurant.player->ServedOrders();
    }
    served = restaurant.player->ServedOrders();
  }
  // The orders served in the first five minutes and in the whole hour.
  state.counters["served_orders_5min"] = static_cast<double>(servedBy5);
  state.counters["served_orders"] = static_cast<double>(served);
  state.counters["frames"] = static_cast<double>(cFramesPerHour);
}
BENCHMARK(BM_RestaurantHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
