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

#include "core/components/GameCycleManager.h"
#include "core/properties/UpdatablesStorage.h"
#include "model/state/GameModelsRoot.h"
#include "requests/Requester.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/model/support/LargeModel.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/support/CountingAllocator.h"

namespace {

using GameModels::GameModelsRoot;

// One headless run with the large configuration loaded.
class Run {
 public:
  Run() {
    runtime_.Clock().SetUtcNowMs(ModelTest::kNowMs);
    CoreGame::UpdatablesStorage::Dispose();
    CoreGame::Requests::Requester::CreateInstance();
    ModelTest::ModelConfigs configs = ModelTest::ModelConfigs::Minimal();
    ModelTest::AddLargeConfigs(configs, scale);
    ModelTest::LoadConfigs(configs);
    first = ModelTest::LargeDocument(scale);
    second = first;
    // What a request that paid gold and restored a unit of energy leaves.
    ModelTest::SetToken(second, "gold", 95);
    second.mutable_energy()->set_startrestoretime(ModelTest::kNow);
  }
  ~Run() {
    GameModelsRoot::DestroyInstance();
    CoreGame::UpdatablesStorage::Dispose();
  }

  // One model update pass as the lobby runs it, then the flush.
  static void Apply(const pdata::PDataGameBase& document) {
    CoreGame::UpdatablesStorage::PreProcess();
    GameModelsRoot::Instance()->UpdateData(&document);
    CoreGame::UpdatablesStorage::Process();
    CoreGame::UpdatablesStorage::PostProcess();
    GameModelsRoot::Instance()->PostUpdate();
    CoreGame::GameCycleManager::Instance().UpdateChanges();
  }
  static void DrainRequests() {
    while (CoreGame::Requests::Requester::Instance()->PopNextRequest()) {
    }
  }

  ModelTest::LargeScale scale;
  pdata::PDataGameBase first;
  pdata::PDataGameBase second;

 private:
  CoreGameTest::CoreTestRuntime runtime_;
};

void BM_IncrementalRebuild(benchmark::State& state) {
  Run run;
  GameModelsRoot::CreateInstance();
  Run::Apply(run.first);
  Run::Apply(run.second);
  Run::Apply(run.first);
  Run::DrainRequests();
  size_t allocations = 0;
  bool flip = false;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    Run::Apply(flip ? run.first : run.second);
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
    Run::Apply(run.second);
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
