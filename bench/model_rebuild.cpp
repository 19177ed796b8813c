// The player-state model after a request, on a large game-base document
// (300 visitor tasks with orders, 300 placed objects, 500 unplaced object
// types, 200 simple tokens, dishes cooking, events): the incremental rebuild
// (one model update pass and its flush) after a request that changed two
// top-level fields (the gold count and the energy restore start), beside
// rebuilding the model from scratch (a new model root built, linked and
// updated from the same document). "allocs" is heap allocations per
// iteration.
#include <memory>

#include <benchmark/benchmark.h>

#include "pdata/pdata_game_base.pb.h"

#include "bench/support/LargeModelRun.h"
#include "model/state/GameModelsRoot.h"
#include "tests/model/support/LargeModel.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/support/CountingAllocator.h"

namespace {

using GameModels::GameModelsRoot;

using Run = BenchSupport::LargeModelRun;

void BM_IncrementalRebuild(benchmark::State& state) {
  Run run;
  run.BuildModel();
  size_t allocations = 0;
  bool flip = false;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    Run::Apply(flip ? run.before : run.after);
    allocations += counter.Count();
    flip = !flip;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IncrementalRebuild)->Unit(benchmark::kMicrosecond);

void BM_RebuildFromScratch(benchmark::State& state) {
  Run run;
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    GameModelsRoot::DestroyInstance();
    GameModelsRoot::CreateInstance();
    Run::Apply(run.after);
    allocations += counter.Count();
    state.PauseTiming();
    Run::DrainRequests();
    state.ResumeTiming();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RebuildFromScratch)->Unit(benchmark::kMicrosecond);

// For scale: the document's own copy, which every request's prediction pays.
void BM_DocumentCopy(benchmark::State& state) {
  const pdata::PDataGameBase document = ModelTest::LargeDocument(ModelTest::LargeScale{});
  for (auto _ : state) {
    pdata::PDataGameBase copy = document;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_DocumentCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
