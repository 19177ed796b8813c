// The bounds refresh of many targets: one frame's refresh followed by the
// screen and world questions its users ask (ten of each), answered from the
// per-frame cache, beside the same frame computing every answer afresh.
#include <benchmark/benchmark.h>

#include "core/app/SingletonRun.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererBounds.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "view/world/toolkit/V_Bounds.h"

namespace {

constexpr int cTargets = 300;
constexpr int cQuestions = 10;

class BenchRenderer final : public Engine::Component {};

struct Level {
  // Declared before runtime, which takes its address: members are built in this order and
  // destroyed in reverse, so the clock outlives the runtime.
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 30.0f}};
  CoreGame::V_Bounds* bounds = nullptr;

  Level() {
    CoreGame::SingletonRun::StartNewRun();
    Engine::Layers::SetLayerName(8, "Objects_InsideCafe");
    // The unary plus turns the captureless lambda into a plain function pointer. The box follows
    // the object's current position.
    Engine::RendererBounds::Register<BenchRenderer>(+[](const BenchRenderer& r) {
      return Engine::Bounds(r.GetSceneObject().GetTransform().Position(), glm::vec3(0.8f));
    });
    auto& scene = runtime.Scenes().ActiveScene();
    auto& rig = scene.CreateObject("rig").AddComponent<CoreGame::CameraManager>();
    auto& camera = scene.CreateObject("camera").AddComponent<Engine::Camera>();
    camera.GetSceneObject().GetTransform().SetPosition({10, 20, -30});
    rig.SetMainCamera(&camera);
    bounds = &scene.CreateObject("bounds").AddComponent<CoreGame::V_Bounds>();
    std::vector<Engine::SceneObject*> targets;
    for (int i = 0; i < cTargets; ++i) {
      auto& o = scene.CreateObject("furniture");
      // Lays the targets out in rows of 20 along x, 15 rows along z; target 47 stands at (7, 0,
      // 2).
      o.GetTransform().SetPosition({static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)});
      for (int k = 0; k < 2; ++k) {
        auto& part = o.CreateChild("part");
        part.SetLayer(8);
        // Parts sit at heights 0 and 0.5, so 300 targets carry 600 renderers.
        part.GetTransform().SetLocalPosition({0.0f, 0.5f * static_cast<float>(k), 0.0f});
        part.AddComponent<BenchRenderer>();
      }
      targets.push_back(&o);
    }
    bounds->SetTargets(targets);
  }
  // Layer names are set through a static call and are not owned by the runtime, so they are reset
  // here before another Level is built.
  ~Level() { Engine::Layers::ResetNames(); }
};

// Uncached, the flags are cleared before each of the 20 questions, so no answer can reuse an
// earlier one; cached, all 20 share one refresh.
void Frame(CoreGame::V_Bounds& bounds, bool cached) {
  bounds.RefreshEntries();
  for (int q = 0; q < cQuestions; ++q) {
    if (!cached)
      bounds.ClearFreshFlags();
    benchmark::DoNotOptimize(bounds.CalcWorldBounds());
    if (!cached)
      bounds.ClearFreshFlags();
    benchmark::DoNotOptimize(bounds.CalcScreenBounds());
  }
  // Runs in both modes, so no iteration starts with flags left by the previous one.
  bounds.ClearFreshFlags();  // the late pass
}

void BM_BoundsFrameCached(benchmark::State& state) {
  Level level;
  for (auto _ : state)
    Frame(*level.bounds, true);
  // Items are targets, not questions: each iteration counts 300.
  state.SetItemsProcessed(state.iterations() * cTargets);
}
BENCHMARK(BM_BoundsFrameCached);

void BM_BoundsFrameUncached(benchmark::State& state) {
  Level level;
  for (auto _ : state)
    Frame(*level.bounds, false);
  state.SetItemsProcessed(state.iterations() * cTargets);
}
BENCHMARK(BM_BoundsFrameUncached);

}  // namespace
