// What one request costs the model on a large game-base document (300
// visitor tasks with orders, 300 placed objects, 500 unplaced object types,
// 200 simple tokens, dishes cooking, events): the model's update after the
// request, step by step in the root's update order (utilities, account,
// energy, productions, environments, events, task containers, inventory,
// production objects), then the storage pass and the flush; beside it the
// clone of the same document that the prediction takes for every request.
// "allocs" is heap allocations per iteration; the "us_*" and "allocs_*"
// counters are each step's microseconds and allocations per iteration.
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "pdata/pdata_game_base.pb.h"

#include "bench/support/LargeModelRun.h"
#include "core/components/GameCycleManager.h"
#include "core/properties/UpdatablesStorage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_Root.h"
#include "model/state/BM_Utils.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_TaskContainers.h"
#include "requests/prediction/PDataDocuments.h"
#include "tests/model/support/LargeModel.h"
#include "tests/model/support/ModelConfigs.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Clock = std::chrono::steady_clock;
using GameModels::GameModelsRoot;

using Run = BenchSupport::LargeModelRun;

enum Step {
  kUtils,
  kAccount,
  kEnergy,
  kProductions,
  kEnvironments,
  kEvents,
  kTaskContainers,
  kInventory,
  kProductionObjects,
  kStoragePass,
  kFlush,
  kSteps
};
constexpr const char* kStepNames[kSteps] = {
    "us_utils", "us_account",   "us_energy",       "us_productions",  "us_environment", "us_events",
    "us_tasks", "us_inventory", "us_prod_objects", "us_storage_pass", "us_flush"};

// The root's update, one timed step at a time, inside the storage's pass.
void ApplyInSteps(const pdata::PDataGameBase& doc,
                  double (&seconds)[kSteps],
                  size_t (&allocations)[kSteps]) {
  GameModels::BM_Root& root = GameModelsRoot::BaseRoot();
  auto time = [&](Step step, auto&& work) {
    const CoreGameTest::ScopedAllocationCounter counter;
    const auto start = Clock::now();
    work();
    seconds[step] += std::chrono::duration<double>(Clock::now() - start).count();
    allocations[step] += counter.Count();
  };
  CoreGame::UpdatablesStorage::PreProcess();
  time(kUtils, [&] { root.Utils().UpdateData(doc); });
  time(kAccount, [&] { root.Account().UpdateData(doc); });
  time(kEnergy, [&] { root.Energy().UpdateData(doc); });
  time(kProductions, [&] { root.Productions().UpdateData(doc); });
  time(kEnvironments, [&] {
    root.Environments().UpdateData(doc.has_environments() ? &doc.environments() : nullptr);
  });
  time(kEvents, [&] { root.Events().UpdateData(doc); });
  time(kTaskContainers, [&] { root.TaskContainers().UpdateData(doc); });
  time(kInventory, [&] { root.Inventory().UpdateData(doc); });
  time(kProductionObjects, [&] {
    root.EnvironmentsModel().UpdateProductionObjects(doc.has_production() ? &doc.production()
                                                                          : nullptr);
  });
  time(kStoragePass, [&] {
    CoreGame::UpdatablesStorage::Process();
    CoreGame::UpdatablesStorage::PostProcess();
    GameModelsRoot::Instance()->PostUpdate();
  });
  time(kFlush, [&] { CoreGame::GameCycleManager::Instance().UpdateChanges(); });
}

// The update after a request, alternating between the two documents so
// that every pass has the request's changes to apply.
void BM_RequestUpdateByStep(benchmark::State& state) {
  Run run;
  run.BuildModel();
  double seconds[kSteps] = {};
  size_t stepAllocations[kSteps] = {};
  size_t allocations = 0;
  bool flip = false;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    ApplyInSteps(flip ? run.before : run.after, seconds, stepAllocations);
    allocations += counter.Count();
    flip = !flip;
  }
  const double iterations = static_cast<double>(state.iterations());
  for (int step = 0; step < kSteps; ++step) {
    state.counters[kStepNames[step]] = seconds[step] * 1e6 / iterations;
    // "us_tasks" -> "allocs_tasks"
    state.counters[std::string("allocs_") + (kStepNames[step] + 3)] =
        static_cast<double>(stepAllocations[step]) / iterations;
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RequestUpdateByStep)->Unit(benchmark::kMicrosecond);

// The same update as the lobby runs it, through the model root.
void BM_RequestUpdate(benchmark::State& state) {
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
BENCHMARK(BM_RequestUpdate)->Unit(benchmark::kMicrosecond);

// The prediction's clone of the same document.
void BM_CloneDocument(benchmark::State& state) {
  const pdata::PDataGameBase document = ModelTest::LargeDocument(ModelTest::LargeScale{});
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    auto copy = CoreGame::App::Prediction::CloneDocument(document);
    benchmark::DoNotOptimize(copy.get());
    copy.reset();
    allocations += counter.Count();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CloneDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
