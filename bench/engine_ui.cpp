// The UI toolkit's hot paths beside their floors: a layout rebuild of a
// 500-node screen whose data changed (one row's height, every iteration)
// beside the same change and a bare walk over the same rect tree (it
// leaves out every layout input and placement), cached text measurement
// beside FreeType laying the same labels out uncached, and the UI ray cast
// of one pointer beside a bare rectangle test over the same graphics, and
// one full UI frame drawn at 1080 x 1920 beside a full clear of the image
// (every block written: it leaves out every quad and glyph), and the same
// frame with every image glowing (each drawn from its modified mesh with
// the glow around it).
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/render/SoftwareRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/FreeTypeTextEngine.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiGlow.h"
#include "tests/support/CountingAllocator.h"

namespace {

using Engine::SceneObject;
using Engine::TransformKind;

// A 1080 x 1920 screen: a vertical list of 26 rows, each a horizontal group
// of 18 images (1 + 26 x 19 = 495 rect nodes).
struct Screen {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  SceneObject& root = runtime.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
  std::vector<Engine::RectTransform*> rects;
  std::vector<Engine::Image*> images;

  Screen() {
    root.AddComponent<Engine::Canvas>();
    auto& list = root.AddComponent<Engine::VerticalLayoutGroup>();
    list.SetSpacing(4);
    list.SetChildControl(true, false);
    rects.push_back(root.GetRectTransform());
    for (int r = 0; r < 26; ++r) {
      SceneObject& row = root.CreateChild("row", TransformKind::Rect);
      row.GetRectTransform()->SetSizeDelta({0, 70});
      auto& group = row.AddComponent<Engine::HorizontalLayoutGroup>();
      group.SetSpacing(2);
      group.SetChildControl(true, true);
      group.SetPadding({4, 4, 2, 2});
      rects.push_back(row.GetRectTransform());
      for (int c = 0; c < 18; ++c) {
        SceneObject& cell = row.CreateChild("cell", TransformKind::Rect);
        images.push_back(&cell.AddComponent<Engine::Image>());
        rects.push_back(cell.GetRectTransform());
      }
    }
    runtime.Step(0.016f);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root.GetRectTransform());
  }
};

float Walk(const SceneObject& o) {
  float sum = 0.0f;
  if (const Engine::RectTransform* r = o.GetRectTransform())
    sum += r->GetRect().width;
  for (size_t i = 0; i < o.ChildCount(); ++i)
    sum += Walk(o.Child(i));
  return sum;
}

// What a screen's data changes between two rebuilds: the first row grows
// by two pixels and shrinks back on alternate iterations, so every row
// below it moves and its cells take the new height.
void ChangeData(Screen& screen, int64_t iteration) {
  screen.rects[1]->SetSizeDelta({0, iteration % 2 == 0 ? 72.0f : 70.0f});
}

void BM_RectTreeWalk_Floor(benchmark::State& state) {
  Screen screen;
  int64_t iteration = 0;
  for (auto _ : state) {
    ChangeData(screen, iteration++);
    benchmark::DoNotOptimize(Walk(screen.root));
  }
  state.counters["nodes"] = static_cast<double>(screen.rects.size());
}
BENCHMARK(BM_RectTreeWalk_Floor);

void BM_LayoutRebuild500(benchmark::State& state) {
  Screen screen;
  int64_t iteration = 0;
  for (auto _ : state) {
    ChangeData(screen, iteration++);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.root.GetRectTransform());
    benchmark::ClobberMemory();
  }
  // The first row's cells take its last height, less the row's padding.
  const float height = (iteration % 2 == 1 ? 72.0f : 70.0f) - 4.0f;
  if (screen.rects[2]->GetRect().height != height)
    state.SkipWithError("the rebuild did not lay the changed screen out");
  state.counters["nodes"] = static_cast<double>(screen.rects.size());
}
BENCHMARK(BM_LayoutRebuild500);

std::vector<std::string> Labels() {
  std::vector<std::string> labels;
  const char* words[] = {"Coins",        "Gems",
                         "Order #",      "<color=#FFCC00>Ready</color>",
                         "Cook",         "<size=140%>Chef</size> level",
                         "Tap to serve", "Tips: "};
  for (int i = 0; i < 60; ++i)
    labels.push_back(std::string(words[i % 8]) + " " + std::to_string(i * 37));
  return labels;
}

Engine::FreeTypeTextEngine& Font() {
  static Engine::FreeTypeTextEngine ft;
  if (!ft.IsOpen()) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    ft.Open({std::istreambuf_iterator<char>(in), {}});
  }
  return ft;
}

void BM_TextMeasure_FreeTypeUncached(benchmark::State& state) {
  const auto labels = Labels();
  Engine::FreeTypeTextEngine& ft = Font();
  Engine::TextLayoutResult out;
  Engine::TextStyle style;
  for (auto _ : state) {
    for (const auto& l : labels) {
      Engine::LayoutText(l, style, {0, 0, 400, 80}, ft, out);
      benchmark::DoNotOptimize(out.bounds);
    }
  }
  state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_TextMeasure_FreeTypeUncached);

void BM_TextMeasure_Cached(benchmark::State& state) {
  const auto labels = Labels();
  Engine::FreeTypeTextEngine& ft = Font();
  Engine::TextMeasureCache cache;
  Engine::TextStyle style;
  for (const auto& l : labels)
    cache.Get(l, style, {0, 0, 400, 80}, ft);
  for (auto _ : state) {
    for (const auto& l : labels)
      benchmark::DoNotOptimize(cache.Get(l, style, {0, 0, 400, 80}, ft)->bounds);
  }
  state.counters["labels"] = static_cast<double>(labels.size());
}
BENCHMARK(BM_TextMeasure_Cached);

void BM_UiRaycast(benchmark::State& state) {
  Screen screen;
  std::vector<Engine::RaycastResult> hits;
  const auto& canvases = screen.runtime.CanvasUpdates().Canvases();
  for (auto _ : state) {
    Engine::GraphicRaycaster::RaycastAll(canvases, {540.0f, 700.0f}, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["graphics"] = static_cast<double>(screen.images.size());
}
BENCHMARK(BM_UiRaycast);

void BM_UiRaycast_BareRectFloor(benchmark::State& state) {
  Screen screen;
  std::vector<const Engine::RectTransform*> rects;
  for (Engine::Image* image : screen.images)
    rects.push_back(image->GetSceneObject().GetRectTransform());
  for (auto _ : state) {
    int hits = 0;
    for (const Engine::RectTransform* r : rects) {
      const auto c = r->GetWorldCorners();
      hits += 540.0f >= c[0].x && 540.0f <= c[2].x && 700.0f >= c[0].y && 700.0f <= c[2].y;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["graphics"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_UiRaycast_BareRectFloor);

void BM_UiFrameClear_Floor(benchmark::State& state) {
  Engine::SoftwareRenderer renderer;
  for (auto _ : state) {
    renderer.BeginFrame(1080, 1920, {0, 0, 0, 1});
    renderer.ClearWholeImage();
    benchmark::DoNotOptimize(renderer.Target().rgba.data());
  }
}
BENCHMARK(BM_UiFrameClear_Floor)->Unit(benchmark::kMillisecond);

// The glow's packing of the texture coordinates (12 bits each, v high).
class GlowPacking final : public Engine::Component, public Engine::IMeshModifier {
 public:
  void ModifyMesh(std::vector<Engine::UIVertex>& vertices) override {
    for (Engine::UIVertex& v : vertices)
      v.uv0 = {std::floor(v.uv0.y * 4095.0f) * 4096.0f + std::floor(v.uv0.x * 4095.0f), 0.0f};
  }
};

// The 495-node screen, a label of text on every row's first cell, drawn
// through the software renderer with the real font; heap allocations per
// steady frame counted. With `glowing`, every image wears the glow.
void DrawFrames(benchmark::State& state, bool glowing) {
  Engine::ITextEngine::SetInstance(&Font());
  {
    Screen screen;
    if (glowing)
      for (Engine::Image* image : screen.images) {
        image->SetMaterial(std::string(Engine::kGlowMaterial));
        image->GetSceneObject().AddComponent<GlowPacking>();
      }
    for (size_t r = 0; r < 26; ++r) {
      SceneObject& cell = screen.root.Child(r).Child(0);
      auto& label =
          cell.CreateChild("label", TransformKind::Rect).AddComponent<Engine::TextLabel>();
      label.GetRect()->SetAnchorMin({0, 0});
      label.GetRect()->SetAnchorMax({1, 1});
      label.GetRect()->SetSizeDelta({0, 0});
      label.SetFontSize(28);
      label.SetText("<color=#FFCC00>Row</color> " + std::to_string(r));
    }
    screen.runtime.Step(0.016f);
    Engine::SoftwareRenderer renderer;
    Engine::UiDrawer& drawer = screen.runtime.Drawer();
    const auto& canvases = screen.runtime.CanvasUpdates().Canvases();
    renderer.BeginFrame(1080, 1920, {0, 0, 0, 1});
    drawer.Draw(canvases, renderer);  // warms the glyph cache
    size_t allocations = 0;
    for (auto _ : state) {
      CoreGameTest::ScopedAllocationCounter counter;
      renderer.BeginFrame(1080, 1920, {0, 0, 0, 1});
      drawer.Draw(canvases, renderer);
      allocations += counter.Count();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
  }
  Engine::ITextEngine::SetInstance(nullptr);
}

void BM_UiFrameDraw(benchmark::State& state) {
  DrawFrames(state, false);
}
BENCHMARK(BM_UiFrameDraw)->Unit(benchmark::kMillisecond);

void BM_UiFrameDraw_AllGlowing(benchmark::State& state) {
  DrawFrames(state, true);
}
BENCHMARK(BM_UiFrameDraw_AllGlowing)->Unit(benchmark::kMillisecond);

}  // namespace
