// One tap routed through the gesture router's whole search (overlay UI,
// characters against placed objects, world overlay) on a small restaurant:
// a floor, twelve placed objects with their low-priority copies, six
// customers and two world overlay controls, with the tap landing on a
// customer standing behind a table (the UI search over the event system's
// hits, none here, the character search and both placed-object casts run;
// the world overlay search is not needed).
// Beside it the floor: the bare engine ray cast of the same ray into the
// same buffer, on every layer and on the characters' layer alone. All report
// heap allocations per tap (none is allowed).
#include <benchmark/benchmark.h>

#include "core/app/SingletonRun.h"
#include "core/components/BaseUtils.h"
#include "core/events/WeakEvent.h"
#include "core/helpers/PhysicsUtils.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/CountingAllocator.h"
#include "view/world/environment/IV_EnvObject.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_TapHandler.h"
#include "view/world/ui/UI_TapHandlerBase.h"

namespace {

using CS = V_ConstantStorage;

class BenchTarget : public Engine::Component, public UI_TapHandlerBase {
 public:
  bool IsReadyToTap() override { return true; }
  void OnTap() override { ++taps; }
  int taps = 0;
};

class BenchObject : public BenchTarget, public IV_EnvObject {
 public:
  bool CanMove() const override { return true; }
  eImportanceLevel ImportanceLevel() const override { return eImportanceLevel::Last; }
  int32_t GetTapPriority() const override { return 0; }
  IUI_TapHandler* TapHandler() override { return this; }
};

struct Restaurant {
  Engine::ManualClock clock;
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 30.0f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::Camera* camera = nullptr;
  V_LobbyGameControl* router = nullptr;
  BenchTarget* customer = nullptr;

  Restaurant() {
    CoreGame::SingletonRun::StartNewRun();
    Engine::Screen::SetSize(1080, 1920);
    auto& rig = scene.CreateObject("rig").AddComponent<CoreGame::CameraManager>();
    Engine::SceneObject& eye = scene.CreateObject("camera");
    eye.GetTransform().SetPosition({0.0f, 12.0f, -12.0f});
    eye.GetTransform().SetRotation(
        glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    camera = &eye.AddComponent<Engine::Camera>();
    rig.SetMainCamera(camera);

    Box(scene.CreateObject("floor"), {0.0f, -0.05f, 0.0f}, {20.0f, 0.1f, 20.0f}, 0);
    // Tables and appliances on a 4 x 3 grid around the middle of the view.
    for (int i = 0; i < 12; ++i) {
      Engine::SceneObject& root = scene.CreateObject("object");
      const glm::vec3 at{static_cast<float>(i % 4) * 2.5f - 3.75f, 0.5f,
                         static_cast<float>(i / 4) * 2.5f - 2.5f};
      root.AddComponent<BenchObject>();
      Box(root.CreateChild("collider"), at, glm::vec3(1.0f), CS::cEnvObjectLayerId());
      Box(root.CreateChild("low"), at, glm::vec3(1.2f), CS::cEnvObjectLowPriorityLayerId());
    }
    for (int i = 0; i < 6; ++i) {
      Engine::SceneObject& root = scene.CreateObject("customer");
      BenchTarget& target = root.AddComponent<BenchTarget>();
      const glm::vec3 at{static_cast<float>(i) * 1.5f - 3.75f, 1.0f, 3.5f};
      Box(root.CreateChild("collider"), at, {0.6f, 2.0f, 0.6f}, CS::cUnitsInteractionLayerId());
      if (i == 2)
        customer = &target;
    }
    for (int i = 0; i < 2; ++i) {
      Engine::SceneObject& root = scene.CreateObject("overlay");
      root.AddComponent<BenchTarget>();
      Box(root.CreateChild("collider"), {static_cast<float>(i) * 6.0f - 3.0f, 2.5f, 0.0f},
          {0.5f, 0.5f, 0.1f}, CS::cUiOverlayLayerId());
    }
    Engine::SceneObject& host = scene.CreateObject("LobbyGameControl");
    router = &host.AddComponent<V_LobbyGameControl>();
    CoreGame::BaseUtils::TryInitialize(*router);
    router->EnableSceneOverlayControl();
  }

  static void Box(Engine::SceneObject& o, glm::vec3 at, glm::vec3 size, int layer) {
    o.GetTransform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
  }
  // The viewport point of the chosen customer, seen past a table.
  glm::vec2 TapPoint() const {
    const glm::vec3 v = camera->WorldToViewportPoint({-0.75f, 1.0f, 3.5f});
    return {v.x, v.y};
  }
};

void BM_TapThroughTheWholeSearch(benchmark::State& state) {
  Restaurant r;
  const glm::vec2 at = r.TapPoint();
  const std::vector<Engine::RaycastResult> uiHits;
  r.router->RouteTap(at, uiHits);  // warm the buffers
  if (r.customer->taps != 1)
    state.SkipWithError("the tap did not reach the customer");
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state)
    r.router->RouteTap(at, uiHits);
  state.counters["allocs_per_tap"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TapThroughTheWholeSearch);

void BareRayCast(benchmark::State& state, int layerMask) {
  Restaurant r;
  const Engine::Ray ray = r.camera->ViewportPointToRay(r.TapPoint());
  auto& buffer = CoreGame::PhysicsUtils::NonAllocRayCastBuffer();
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state) {
    const int hits = Engine::Physics::RaycastNonAlloc(ray, buffer.CastResultBuffer(),
                                                      V_LobbyGameControl::cRayLength, layerMask);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["allocs_per_tap"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}
// Every layer: what one unmasked cast of the ray costs.
void BM_BareRayCastOfTheSameRay(benchmark::State& state) {
  BareRayCast(state, Engine::Physics::kAllLayers);
}
BENCHMARK(BM_BareRayCastOfTheSameRay);
// The characters' layer only: the cheapest of the casts the search makes.
void BM_BareRayCastOnTheCharactersLayer(benchmark::State& state) {
  BareRayCast(state, CS::cUnitsInteractionLayerMask());
}
BENCHMARK(BM_BareRayCastOnTheCharactersLayer);

}  // namespace
