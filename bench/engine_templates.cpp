// Templates: parsing a 200-node template once, then instantiating it many
// times (a plain engine copy, and the copy with the core's three-pass
// initialisation), beside building the same tree by hand in code.
// Counters: allocations per iteration (global operator new is counted here).
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "core/app/AppState_Lobby.h"
#include "core/app/SingletonRun.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameBehaviour.h"
#include "engine/assets/Template.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace {

std::atomic<int64_t> g_allocations{0};

}  // namespace

// GCC cannot see that our operator new is malloc underneath.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kRows = 9;
constexpr int kCellsPerRow = 21;  // 1 root + 9 rows + 189 cells + 1 footer = 200 nodes

// A cell view: a few values and a reference to its row, as list items have.
class BenchCell : public CoreGame::GameBehaviour {
 public:
  std::string title;
  int32_t price = 0;
  float ratio = 1.0f;
  glm::vec2 offset{0.0f};
  Engine::Ref<Engine::SceneObject> row;

  void Describe(Engine::FieldVisitor& v) override {
    v.Field("title", title);
    v.Field("price", price);
    v.Field("ratio", ratio);
    v.Field("offset", offset);
    v.Field("row", row);
  }
};

std::string TemplateText() {
  using json = nlohmann::json;
  json root = {{"name", "Screen"},
               {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
               {"children", json::array()}};
  for (int r = 0; r < kRows; ++r) {
    const std::string rowName = "Row_" + std::to_string(r);
    json row = {{"name", rowName}, {"rect", json::object()}, {"children", json::array()}};
    for (int c = 0; c < kCellsPerRow; ++c) {
      row["children"].push_back(
          {{"name", "Cell_" + std::to_string(c)},
           {"rect", {{"anchoredPosition", {c * 10, 0}}, {"sizeDelta", {96, 96}}}},
           {"components",
            {{{"type", "BenchCell"},
              {"fields",
               {{"title", "Lot title " + std::to_string(c)},
                {"price", c * 5},
                {"ratio", 0.5},
                {"offset", {1, 2}},
                {"row", "#" + rowName}}}}}}});
    }
    root["children"].push_back(row);
  }
  root["children"].push_back({{"name", "Footer"}, {"rect", json::object()}});
  return root.dump();
}

struct Setup {
  Setup() {
    Engine::ComponentRegistry::Register<BenchCell>("BenchCell");
    text = TemplateText();
    tmpl = Engine::Template::Parse("Prefabs/Bench/Screen", std::string_view(text));
  }
  std::string text;
  std::shared_ptr<Engine::Template> tmpl;
};

Setup& Shared() {
  static Setup setup;
  return setup;
}

void BM_TemplateParse(benchmark::State& state) {
  Setup& s = Shared();
  const int64_t before = g_allocations.load();
  for (auto _ : state) {
    auto t = Engine::Template::Parse("Prefabs/Bench/Screen", std::string_view(s.text));
    benchmark::DoNotOptimize(t.get());
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TemplateParse)->Unit(benchmark::kMicrosecond);

// A plain engine copy: nodes, components, fields, references, wake.
void BM_TemplateInstantiate(benchmark::State& state) {
  Setup& s = Shared();
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f});
  CoreGame::SingletonRun::StartNewRun();
  Engine::SceneObject& parent = runtime.Scenes().ActiveScene().CreateObject("parent");
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = g_allocations.load();
    Engine::SceneObject& copy = s.tmpl->Instantiate(&parent);
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    runtime.Scenes().DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["nodes"] = 200;
}
BENCHMARK(BM_TemplateInstantiate)->Unit(benchmark::kMicrosecond);

// A lobby that has finished loading: components made during play prepare
// and spawn at once instead of waiting for its loading events.
class LoadedLobby : public Engine::WeakReferenceable, public CoreGame::AppState_Lobby {
 public:
  LoadedLobby() { RegisterInstance(*this, GetLifeToken()); }
  ~LoadedLobby() override { UnregisterInstance(*this); }
  bool IsMainPartLoadingComplete() const override { return true; }
  bool isMainPartPostCompleteFired() const override { return true; }
};

// The copy plus the core's create / construct / init passes over its 189
// game components, during play.
void BM_TemplateInstantiateWithInitialize(benchmark::State& state) {
  Setup& s = Shared();
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f});
  CoreGame::SingletonRun::StartNewRun();
  LoadedLobby lobby;
  Engine::SceneObject& parent = runtime.Scenes().ActiveScene().CreateObject("parent");
  for (auto _ : state) {
    Engine::SceneObject& copy =
        CoreGame::BaseUtils::InstantiateWithInitialize(s.tmpl->Root(), &parent);
    state.PauseTiming();
    runtime.Scenes().DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TemplateInstantiateWithInitialize)->Unit(benchmark::kMicrosecond);

// The yardstick: the same tree built by hand, fields set in code.
void BM_BuildSameTreeInCode(benchmark::State& state) {
  Engine::ManualClock clock;
  Engine::Runtime runtime(Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f});
  CoreGame::SingletonRun::StartNewRun();
  Engine::SceneObject& parent = runtime.Scenes().ActiveScene().CreateObject("parent");
  for (auto _ : state) {
    Engine::SceneObject& root = parent.CreateChild("Screen", Engine::TransformKind::Rect);
    for (int r = 0; r < kRows; ++r) {
      Engine::SceneObject& row =
          root.CreateChild("Row_" + std::to_string(r), Engine::TransformKind::Rect);
      for (int c = 0; c < kCellsPerRow; ++c) {
        Engine::SceneObject& cell =
            row.CreateChild("Cell_" + std::to_string(c), Engine::TransformKind::Rect);
        auto& view = cell.AddComponent<BenchCell>();
        view.title = "Lot title " + std::to_string(c);
        view.price = c * 5;
        view.ratio = 0.5f;
        view.offset = {1, 2};
        view.row = &row;
      }
    }
    root.CreateChild("Footer", Engine::TransformKind::Rect);
    state.PauseTiming();
    runtime.Scenes().DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSameTreeInCode)->Unit(benchmark::kMicrosecond);

}  // namespace
