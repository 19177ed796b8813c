// The spice storage screen's per-frame pieces: locating a drag over the
// cupboard and the table (two drop-grid look-ups per pointer move) and
// redrawing counters. Both run every drag frame and every cell redraw, so
// they must allocate nothing, and a counter rewrites its text only when its
// number changes (counted as text writes per iteration).
//
// Then the whole screen on the shipped templates (the screen tests'
// fixture): building it with 99 table stacks beside 99 bare instantiations
// of the table-cell template (the floor) and beside 99 bare cells each
// with its item and spice visual (what the table holds); one drag frame over the cupboard
// (the pointer's move located, the preview checked, the item moved) beside
// the floor: the same frame with the item lifted but the finger still, and
// the toolkit's raycast of the point the drag moves to over the same tree
// (the least a pointer move costs the event system), which leaves out the
// pointer's routing (enter, exit, drag events) and the screen's drag work;
// and the steady frame with the screen open. Heap allocations are counted
// per iteration.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/assets/Template.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/spices/SpiceScreenFixture.h"
#include "view/ui/spices/CountWidget.h"
#include "view/ui/spices/UI_SpiceDropGrid.h"

namespace {

using SpiceTest::UI_SpiceScreenItem;
using SpiceTest::UI_SpiceStorageScreen;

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

constexpr int kStacks = 99;

class SpiceBench final : public SpiceTest::SpiceScreenFixture {
 public:
  // `stacks`: the table's stacks (oregano and basil in turn).
  explicit SpiceBench(int stacks) {
    std::vector<std::pair<std::string, uint32_t>> table;
    for (int i = 0; i < stacks; ++i)
      table.emplace_back(i % 2 == 0 ? "oregano" : "basil", static_cast<uint32_t>(i + 1));
    Table(table);
    Box(2, "", 0);
    Start();
  }
  void TestBody() override {}
  using SpiceScreenFixture::At;
  using SpiceScreenFixture::canvasObject;
  using SpiceScreenFixture::CellAt;
  using SpiceScreenFixture::Frames;
  using SpiceScreenFixture::Pointer;
  using SpiceScreenFixture::screen;
  using SpiceScreenFixture::Settle;
  using SpiceScreenFixture::ui;

  // One more screen beside the first, built and shown as the UI does.
  UI_SpiceStorageScreen* BuildScreen() {
    Engine::SceneObject& object =
        CoreGame::BaseUtils::InstantiateWithInitialize(screenTemplate->Root(), canvasObject);
    auto* built = object.GetComponent<UI_SpiceStorageScreen>();
    built->ShowElement(true);
    Frames(1);
    return built;
  }
  std::shared_ptr<Engine::Template> screenTemplate = Engine::Resources::Current()->LoadTemplate(
      "Prefabs/UI/Screens/Content/UI_SpiceStorageScreen");
};

void Report(benchmark::State& state, size_t allocations) {
  state.counters["allocs"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_TableCellsBare_Floor(benchmark::State& state) {
  SpiceBench bench(0);
  auto cell = Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Spices/UI_SpiceTableCell");
  Engine::SceneObject* parent = bench.canvasObject;
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    std::vector<Engine::SceneObject*> made;
    for (int i = 0; i < kStacks; ++i)
      made.push_back(&CoreGame::BaseUtils::InstantiateWithInitialize(cell->Root(), parent));
    bench.Frames(1);
    allocations += counter.Count();
    state.PauseTiming();
    for (Engine::SceneObject* o : made)
      Engine::DestroyImmediate(o);
    state.ResumeTiming();
  }
  Report(state, allocations);
}
BENCHMARK(BM_TableCellsBare_Floor)->Unit(benchmark::kMillisecond);

// What the table shows beside its cells: each cell with its item and the
// item's spice visual, bare.
void BM_TableRowsBare_Floor(benchmark::State& state) {
  SpiceBench bench(0);
  auto* resources = Engine::Resources::Current();
  auto cell = resources->LoadTemplate("Prefabs/UI/Spices/UI_SpiceTableCell");
  auto item = resources->LoadTemplate("Prefabs/UI/Spices/UI_SpiceItem");
  auto visual = resources->LoadTemplate("Prefabs/UI/Spices/Visuals/UI_Spice_oregano");
  Engine::SceneObject* parent = bench.canvasObject;
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    std::vector<Engine::SceneObject*> made;
    for (int i = 0; i < kStacks; ++i) {
      Engine::SceneObject& row =
          CoreGame::BaseUtils::InstantiateWithInitialize(cell->Root(), parent);
      Engine::SceneObject& jar = CoreGame::BaseUtils::InstantiateWithInitialize(item->Root(), &row);
      CoreGame::BaseUtils::InstantiateWithInitialize(visual->Root(), &jar);
      made.push_back(&row);
    }
    bench.Frames(1);
    allocations += counter.Count();
    state.PauseTiming();
    for (Engine::SceneObject* o : made)
      Engine::DestroyImmediate(o);
    state.ResumeTiming();
  }
  Report(state, allocations);
}
BENCHMARK(BM_TableRowsBare_Floor)->Unit(benchmark::kMillisecond);

void BM_ScreenWith99Stacks(benchmark::State& state) {
  SpiceBench bench(kStacks);
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    UI_SpiceStorageScreen* built = bench.BuildScreen();
    allocations += counter.Count();
    state.PauseTiming();
    if (built == nullptr || built->TableCount() != static_cast<size_t>(kStacks)) {
      state.SkipWithError("the screen did not show its 99 stacks");
      break;
    }
    built->ShowElement(false);
    Engine::DestroyImmediate(&built->GetSceneObject());
    bench.Frames(1);
    state.ResumeTiming();
  }
  Report(state, allocations);
}
BENCHMARK(BM_ScreenWith99Stacks)->Unit(benchmark::kMillisecond);

enum class Pointing {
  None,       // no pointer: the steady frame
  Raycast,    // box 1's oregano lifted, the finger still; the point raycast bare
  DragSpice,  // box 1's oregano lifted and dragged
};

// The screen open; the pointer moves between the empty box 2 and the
// locked box 3.
void DragFrame(benchmark::State& state, Pointing pointing) {
  SpiceBench bench(2);
  using K = Engine::PointerEvent::Kind;
  UI_SpiceScreenItem* oregano = bench.screen->CupboardItem(0);
  if (oregano == nullptr) {
    state.SkipWithError("box 1 shows nothing");
    return;
  }
  const glm::vec2 over[2] = {bench.CellAt(1), bench.CellAt(2)};
  const bool moving = pointing == Pointing::DragSpice;
  if (pointing != Pointing::None) {
    bench.Pointer(K::Down, bench.At(*oregano));
    bench.Pointer(K::Move, over[0]);
    // The first drag frames measure the drop grids, once per screen: the
    // measured frames are the steady ones after that.
    bench.Pointer(K::Move, over[1]);
    bench.Pointer(K::Move, over[0]);
  }
  bench.Settle();
  if ((pointing != Pointing::None) != (bench.screen->DraggableItem() == oregano)) {
    state.SkipWithError("the drag did not lift box 1's item, or lifted it unasked");
    return;
  }
  auto* events = Engine::EventSystem::Current();
  size_t allocations = 0;
  size_t journaled = 0;
  int frame = 0;
  bench.ui->journal.reserve(64);
  std::vector<Engine::RaycastResult> hits;
  if (pointing == Pointing::Raycast)
    events->RaycastAll(over[0], hits);  // the buffer made
  for (auto _ : state) {
    {
      CoreGameTest::ScopedAllocationCounter counter;
      if (moving)
        events->GetInput().PushPointer({K::Move, 0, over[++frame % 2], {}, 0});
      if (pointing == Pointing::Raycast) {
        events->RaycastAll(over[++frame % 2], hits);
        benchmark::DoNotOptimize(hits.data());
      }
      bench.Frames(1);
      allocations += counter.Count();
    }
    // The test fake of the UI manager writes each call into its journal (a
    // string each); the real manager writes nothing, so they are counted
    // apart.
    journaled += bench.ui->journal.size();
    bench.ui->journal.clear();
  }
  Report(state, allocations - std::min(allocations, journaled));
  state.counters["fake_ui_journal"] =
      static_cast<double>(journaled) / static_cast<double>(state.iterations());
  bench.Pointer(K::Up, over[0]);
}

void BM_SteadyFrameScreenOpen(benchmark::State& state) {
  DragFrame(state, Pointing::None);
}
BENCHMARK(BM_SteadyFrameScreenOpen);

void BM_PointerFrameOverCupboard_Floor(benchmark::State& state) {
  DragFrame(state, Pointing::Raycast);
}
BENCHMARK(BM_PointerFrameOverCupboard_Floor);

void BM_DragFrameOverCupboard(benchmark::State& state) {
  DragFrame(state, Pointing::DragSpice);
}
BENCHMARK(BM_DragFrameOverCupboard);

}  // namespace

// ---- the spice screen opened again ----
// The screen shown, hidden and shown again with the table unchanged: the
// second showing (mode, fitter, atomize view, one table layout pass, and a
// frame) beside the bare cells above. The hiding is not timed.
namespace {

void BM_ScreenReopenWith99Stacks(benchmark::State& state) {
  SpiceBench bench(kStacks);
  UI_SpiceStorageScreen* shown = bench.screen;
  size_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    shown->ShowElement(false);
    bench.Frames(30);
    if (shown->IsActive().Value() || shown->TableCount() != static_cast<size_t>(kStacks)) {
      state.SkipWithError("the screen did not hide with its 99 stacks");
      break;
    }
    state.ResumeTiming();
    CoreGameTest::ScopedAllocationCounter counter;
    shown->ShowElement(true);
    bench.Frames(1);
    allocations += counter.Count();
  }
  Report(state, allocations);
}
BENCHMARK(BM_ScreenReopenWith99Stacks)->Unit(benchmark::kMillisecond);

}  // namespace
