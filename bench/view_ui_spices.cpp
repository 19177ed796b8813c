// The spice storage screen's per-frame pieces: locating a drag over the
// cupboard and the table (two drop-grid look-ups per pointer move) and
// redrawing counters. Both run every drag frame and every cell redraw, so
// they must allocate nothing, and a counter rewrites its text only when its
// number changes (counted as text writes per iteration).
#include <benchmark/benchmark.h>

#include "tests/support/CountingAllocator.h"
#include "view/ui/spices/CountWidget.h"
#include "view/ui/spices/UI_SpiceDropGrid.h"

namespace {

void BM_DragLocate(benchmark::State& state) {
  CoreGame::UI_SpiceDropGrid cupboard;
  CoreGame::UI_SpiceDropGrid table;
  cupboard.SetLines({120, 400, 680, 960}, {570, 850, 1130, 1410, 1690});
  table.SetLines({0, 1080}, {200, 460});
  glm::vec2 at{130.0f, 580.0f};
  CoreGameTest::ScopedAllocationCounter allocs;
  for (auto _ : state) {
    at.x = at.x > 1000.0f ? 130.0f : at.x + 7.0f;
    benchmark::DoNotOptimize(cupboard.GetIndex(at));
    benchmark::DoNotOptimize(table.GetIndex(at));
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragLocate);

void BM_CounterRedraw(benchmark::State& state) {
  CoreGame::CountWidget count;
  const bool changing = state.range(0) != 0;
  uint32_t n = 5;
  CoreGameTest::ScopedAllocationCounter allocs;
  for (auto _ : state) {
    if (changing)
      n = n == 5 ? 6 : 5;
    count.SetCount(n);
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs.Count()), benchmark::Counter::kAvgIterations);
  state.counters["writes"] = benchmark::Counter(static_cast<double>(count.TextWrites()),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CounterRedraw)->Arg(0)->Arg(1);

}  // namespace
