// A shop tab of 100 lots on the shipped lot templates. A refill (the lots
// recomputed, sorted and moved between the tab's containers, no widget
// remounted) and the frame that lays them out, beside laying out 100 bare
// rows of an icon and a label reordered the same way (the floor). One frame
// scrolling that list, the shop shown at its furniture tab, beside the same
// frame over the bare rows in a bare scroll view (the floor: it leaves out
// the lots' own objects and components, the tab's containers and the
// shop's frame); both report the share of frames in which the content
// moved, which must be 1. Heap allocations are counted per iteration,
// after the first fill.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/shop/ShopFixture.h"
#include "view/ui/shop/UI_ShopScreen.h"
#include "view/ui/shop/UI_ShopTab.h"

namespace {

constexpr int kLots = 100;
constexpr float kFrame = 0.016f;

class ShopBench final : public ShopTest::ShopFixture {
 public:
  // `withShop`: the shop screen is loaded and its furniture tab filled.
  explicit ShopBench(bool withShop) {
    // 98 chairs beside the table and the lamp.
    for (int i = 0; i < kLots - 2; ++i) {
      const std::string id = "chair_" + std::to_string(i);
      AddObject(id, 1, 1, 5);
      AddEnvLot(id + "_lot", id, "gold", 10, i % 7);
      configs.shopScreen.add_lotcollections_furniture(id + "_lot");
    }
    Start(Doc());
    if (withShop) {
      auto source =
          Engine::Resources::Current()->LoadTemplate("Prefabs/UI/Screens/Content/UI_ShopScreen");
      Engine::SceneObject& o =
          CoreGame::BaseUtils::InstantiateWithInitialize(source->Root(), nullptr);
      shop = o.GetComponent<CoreGame::UI_ShopScreen>();
      Frame(3);
      tab = shop != nullptr ? shop->tabFurniture.Get() : nullptr;
    }
  }
  void TestBody() override {}

  void Step() { rt.Runtime().Step(kFrame); }

  // The shop shown at its furniture tab, as the player opens it there;
  // false when the tab's list does not show.
  bool ShowFurnitureTab() {
    Engine::ScrollRect* scroll = tab != nullptr ? tab->scrollRect.Get() : nullptr;
    if (shop == nullptr || scroll == nullptr)
      return false;
    shop->ShowWidget(true);
    Frame(3);
    for (int32_t index = 0; index < 3 && !scroll->IsActiveAndEnabled(); ++index) {
      shop->ShowTabByIndex(index);
      Frame(3);
    }
    return scroll->IsActiveAndEnabled();
  }

  // 100 bare rows in a scroll view of the shop list's size.
  void BuildBareRows() {
    Engine::SceneObject& view = Scene().CreateObject("view", Engine::TransformKind::Rect);
    view.GetRectTransform()->SetSizeDelta({1000.0f, 1400.0f});
    Engine::SceneObject& list = Scene().CreateObject("list", Engine::TransformKind::Rect);
    list.SetParent(&view, false);
    list.AddComponent<Engine::VerticalLayoutGroup>().SetChildControl(true, false);
    for (int r = 0; r < kLots; ++r) {
      Engine::SceneObject& row = Child(list, "row", {300.0f, 420.0f});
      Child(row, "icon", {200.0f, 200.0f}).AddComponent<Engine::Image>();
      Child(row, "name", {260.0f, 60.0f})
          .AddComponent<Engine::TextLabel>()
          .SetText("Chair " + std::to_string(r));
      rows.push_back(&row);
    }
    bareScroll = &view.AddComponent<Engine::ScrollRect>();
    bareScroll->SetViewport(view.GetRectTransform());
    bareScroll->SetContent(list.GetRectTransform());
    bareScroll->SetHorizontal(false);
    Frame(2);
  }
  Engine::SceneObject& Child(Engine::SceneObject& parent, const char* name, glm::vec2 size) {
    Engine::SceneObject& o = Scene().CreateObject(name, Engine::TransformKind::Rect);
    o.SetParent(&parent, false);
    o.GetRectTransform()->SetSizeDelta(size);
    return o;
  }

  CoreGame::UI_ShopScreen* shop = nullptr;
  CoreGame::UI_ShopTab* tab = nullptr;
  std::vector<Engine::SceneObject*> rows;
  Engine::ScrollRect* bareScroll = nullptr;
};

void Report(benchmark::State& state, size_t allocations) {
  state.counters["allocs"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_BareRowsLayout_Floor(benchmark::State& state) {
  ShopBench bench(false);
  bench.BuildBareRows();
  size_t allocations = 0;
  bool reversed = false;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    // The same moves as a refill: every row takes its place again.
    for (size_t i = 0; i < bench.rows.size(); ++i)
      bench.rows[reversed ? bench.rows.size() - 1 - i : i]->SetSiblingIndex(i);
    bench.Step();
    allocations += counter.Count();
    reversed = !reversed;
  }
  Report(state, allocations);
}
BENCHMARK(BM_BareRowsLayout_Floor);

void BM_ShopTabRefill(benchmark::State& state) {
  ShopBench bench(true);
  if (bench.tab == nullptr || bench.tab->LotCount() != static_cast<size_t>(kLots)) {
    state.SkipWithError("the furniture tab did not build its 100 lots");
    return;
  }
  // A hidden tab lays nothing out; the refill is measured on the tab in view.
  if (!bench.ShowFurnitureTab()) {
    state.SkipWithError("the shop did not show its furniture tab");
    return;
  }
  bench.tab->FillLots();
  bench.Step();
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    bench.tab->FillLots();
    bench.Step();
    allocations += counter.Count();
  }
  if (bench.tab->LotCount() != static_cast<size_t>(kLots))
    state.SkipWithError("a refill built new widgets");
  Report(state, allocations);
}
BENCHMARK(BM_ShopTabRefill);

// The refill's own part, without the frame that lays the lots out.
void BM_ShopTabRefillOnly(benchmark::State& state) {
  ShopBench bench(true);
  if (bench.tab == nullptr || bench.tab->LotCount() != static_cast<size_t>(kLots)) {
    state.SkipWithError("the furniture tab did not build its 100 lots");
    return;
  }
  bench.tab->FillLots();
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    bench.tab->FillLots();
    allocations += counter.Count();
  }
  Report(state, allocations);
}
BENCHMARK(BM_ShopTabRefillOnly);

// Flung one way and then the other along the axis the view scrolls on,
// the speed set again every frame, so the content moves every frame
// whatever the view's deceleration.
void Fling(Engine::ScrollRect& scroll, int frame) {
  const float speed = (frame / 30) % 2 == 0 ? 3000.0f : -3000.0f;
  scroll.SetVelocity(scroll.Vertical() ? glm::vec2(0.0f, speed) : glm::vec2(speed, 0.0f));
}

// Frames flinging `scroll`; also counted: the frames in which the content
// moved (a frame that moves nothing measures no scrolling).
void ScrollFrames(benchmark::State& state, ShopBench& bench, Engine::ScrollRect& scroll) {
  size_t allocations = 0;
  size_t moved = 0;
  int frame = 0;
  for (auto _ : state) {
    const glm::vec2 before = scroll.Content()->AnchoredPosition();
    CoreGameTest::ScopedAllocationCounter counter;
    Fling(scroll, frame++);
    bench.Step();
    allocations += counter.Count();
    moved += scroll.Content()->AnchoredPosition() != before ? 1u : 0u;
  }
  Report(state, allocations);
  state.counters["moved_per_frame"] =
      static_cast<double>(moved) / static_cast<double>(state.iterations());
}

void BM_BareScrollFrame_Floor(benchmark::State& state) {
  ShopBench bench(false);
  bench.BuildBareRows();
  ScrollFrames(state, bench, *bench.bareScroll);
}
BENCHMARK(BM_BareScrollFrame_Floor);

void BM_ShopScrollFrame(benchmark::State& state) {
  ShopBench bench(true);
  Engine::ScrollRect* scroll = bench.tab != nullptr ? bench.tab->scrollRect.Get() : nullptr;
  if (scroll == nullptr || scroll->Content() == nullptr || !bench.ShowFurnitureTab()) {
    state.SkipWithError("the furniture tab's list does not show");
    return;
  }
  ScrollFrames(state, bench, *scroll);
}
BENCHMARK(BM_ShopScrollFrame);

}  // namespace
