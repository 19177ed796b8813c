// A lootbox frame at 540 x 960: the chest and four packets on the window's
// layer drawn by the window camera into its 540 x 960 texture, shown by a
// raw image over the screen, against the same objects drawn by the main
// camera straight into the screen (the floor). Both step the whole engine
// frame; one packet turns every frame so the picture is never the same
// twice. Heap allocations are counted per frame once the first frame made
// the buffers.
#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FootprintBox.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WorldDrawer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/CountingAllocator.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kWindowLayer = 20;

struct LootboxFrame {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::SoftwareRenderer screen;
  Engine::SceneObject* turning = nullptr;
  float angle = 0.0f;

  explicit LootboxFrame(bool throughWindowCamera) {
    Engine::Screen::SetSize(kWidth, kHeight);
    runtime.SetRenderer(&screen);
    const int layer = throughWindowCamera ? kWindowLayer : 0;
    Engine::Camera& main = Eye("Main", 0);
    runtime.World().SetCamera(&main);
    Engine::Camera* seeing = &main;
    if (throughWindowCamera) {
      main.GetTransform().SetPosition({0.0f, 1.5f, -500.0f});  // sees nothing of the window
      Engine::Camera& window = Eye("Window", kWindowLayer);
      window.SetCullingMask(1u << kWindowLayer);
      window.SetTargetTexture(kWidth, kHeight);
      seeing = &window;
      Engine::SceneObject& ui = scene.CreateObject("Canvas", Engine::TransformKind::Rect);
      ui.AddComponent<Engine::Canvas>();
      Engine::SceneObject& view = ui.CreateChild("View", Engine::TransformKind::Rect);
      auto& rect = static_cast<Engine::RectTransform&>(view.GetTransform());
      rect.SetAnchorMin({0.0f, 0.0f});
      rect.SetAnchorMax({1.0f, 1.0f});
      rect.SetSizeDelta({0.0f, 0.0f});
      view.AddComponent<Engine::RawImage>().SetSourceCamera(&window);
    }
    (void)seeing;
    Box("chest", {0.0f, 0.0f, 0.0f}, {1.6f, 1.0f, 1.0f}, {0.55f, 0.35f, 0.18f, 1.0f}, layer);
    for (int i = 0; i < 4; ++i) {
      Engine::SceneObject& packet =
          Box("packet", {-1.8f + 1.2f * static_cast<float>(i), 2.5f, -2.0f}, {0.5f, 0.5f, 0.5f},
              {0.95f, 0.8f, 0.3f, 1.0f}, layer);
      if (i == 0)
        turning = &packet;
    }
  }
  ~LootboxFrame() { runtime.SetRenderer(nullptr); }

  Engine::Camera& Eye(const char* name, int layer) {
    Engine::SceneObject& eye = scene.CreateObject(name);
    eye.SetLayer(layer);
    eye.GetTransform().SetPosition({0.0f, 1.5f, -8.0f});
    return eye.AddComponent<Engine::Camera>();
  }
  Engine::SceneObject& Box(const char* name,
                           glm::vec3 at,
                           glm::vec3 size,
                           glm::vec4 color,
                           int layer) {
    Engine::SceneObject& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    auto& b = o.AddComponent<Engine::FootprintBox>();
    b.size = size;
    b.color = color;
    return o;
  }
  void Frame() {
    angle += 3.0f;
    turning->GetTransform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
    runtime.Step(1.0f / 60.0f);
  }
};

void Run(benchmark::State& state, bool throughWindowCamera) {
  LootboxFrame frame(throughWindowCamera);
  frame.Frame();  // buffers made
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    frame.Frame();
    allocations += counter.Count();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_LootboxFrame_WindowCamera(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_LootboxFrame_WindowCamera);

void BM_LootboxFrame_MainCamera_Floor(benchmark::State& state) {
  Run(state, false);
}
BENCHMARK(BM_LootboxFrame_MainCamera_Floor);

}  // namespace

BENCHMARK_MAIN();
