// One tap routed through the gesture router's whole search on the sample
// restaurant, in the real client on the bundled content, before the first
// run: the tap lands on the oven, every stage before it runs (overlay UI,
// characters, both placed-object casts) and the oven takes it, and with no
// order in the hand its HUD shows the player the "no active order" note.
// The overlay UI stage reads the graphics the event system found under the
// tap (cast once, before the loop, as the event system does once per
// pointer event). Its allocations are the oven's answer (the note's text
// and the hand's reply handler); the search itself makes none. Beside it
// the floor: the search's own ray casts, bare (the same ray cast into the
// same buffer on the characters' and the placed objects' layers, as the
// search casts before the oven takes the tap), which leaves out the walk
// over the hits, the handlers' look-up and readiness, the choice between
// them and the oven's answer. Both report heap allocations per tap.
//
// An oven tap with an order in the cook's hand (the first run played by
// taps as the scripted session plays it, then the customer's bubble and
// accept): through the same search the tap reaches the oven, the hand
// queues the use request for the dough it lacks, and the request is taken
// off the queue unrun. Its floor is the whole search above (at most 1.5x);
// beside it, queueing the same request bare gives the allocations the tap
// may make (the queued request's, nothing else).
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "tavrel/tavrel.pb.h"

#include "app/client/ScriptedSession.h"
#include "app/client/TapDriver.h"
#include "bench/support/BenchClient.h"
#include "core/helpers/PhysicsUtils.h"
#include "core/view/CameraManager.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "requests/Requester.h"
#include "tests/support/CountingAllocator.h"
#include "view/ui/cooking/UI_OrderScreeen.h"
#include "view/ui/hud/UI_CharacterHUD.h"
#include "view/ui/hud/UI_InteractionElement.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_Character.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/input/V_LobbyGameControl.h"
#include "view/world/ui/IUI_HandWidget.h"

namespace {

// A loaded client; its global game state has opened the router's switches.
struct Client {
  Client() : client("bench_app_client_tap", {.randomSeed = 7}) {
    if (!client->StepUntilLoaded(100) || !CameraRig::IsAlive() || !V_LobbyGameControl::IsAlive() ||
        !V_EnvManager::IsAlive())
      return;
    for (int i = 0; i < 30; ++i)
      client->Step();
    ready = V_LobbyGameControl::Instance().IsSceneOverlayControlEnabled() && FindOven();
  }
  // Where the oven shows through the main camera now; false without one.
  bool FindOven() {
    for (const auto& [id, view] : V_EnvManager::Instance().EnvObjects().Elements()) {
      if (view->EnvObjectTypeId() != "oven")
        continue;
      if (const auto* collider =
              view->GetSceneObject().GetComponentInChildren<Engine::Collider>()) {
        const glm::vec3 v = CoreGame::CameraManager::Instance().MainCamera().WorldToViewportPoint(
            collider->WorldBounds().center);
        at = {v.x, v.y};
        return true;
      }
    }
    return false;
  }

  BenchSupport::BenchClient client;
  glm::vec2 at{0.5f};
  bool ready = false;
};

void BM_SampleTapThroughTheWholeSearch(benchmark::State& state) {
  Client c;
  if (!c.ready) {
    state.SkipWithError("the sample restaurant did not load with its oven");
    return;
  }
  V_LobbyGameControl& router = V_LobbyGameControl::Instance();
  const glm::vec3 screen =
      CoreGame::CameraManager::Instance().MainCamera().ViewportToScreenPoint({c.at, 0.0f});
  std::vector<Engine::RaycastResult> uiHits;
  Engine::EventSystem::Current()->RaycastAll(glm::vec2(screen), uiHits);
  router.RouteTap(c.at, uiHits);  // warm the buffers
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state)
    router.RouteTap(c.at, uiHits);
  state.counters["allocs_per_tap"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SampleTapThroughTheWholeSearch);

void BM_SampleBareRayCast(benchmark::State& state) {
  Client c;
  if (!c.ready) {
    state.SkipWithError("the sample restaurant did not load with its oven");
    return;
  }
  const Engine::Ray ray = CoreGame::CameraManager::Instance().MainCamera().ViewportPointToRay(c.at);
  auto& buffer = CoreGame::PhysicsUtils::NonAllocRayCastBuffer();
  // The layers the search casts on before the oven takes the tap, in its
  // order (the low-priority objects and the overlay are not cast once a
  // placed object took it).
  const int layers[] = {V_ConstantStorage::cUnitsInteractionLayerMask(),
                        V_ConstantStorage::cEnvObjectLayerMask()};
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state) {
    for (const int mask : layers) {
      const int hits = Engine::Physics::RaycastNonAlloc(ray, buffer.CastResultBuffer(),
                                                        V_LobbyGameControl::cRayLength, mask);
      benchmark::DoNotOptimize(hits);
    }
  }
  state.counters["allocs_per_tap"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SampleBareRayCast);

// The client with a customer's order in the hand, taken by taps; `failed`
// names the step that did not finish.
struct OrderInHand : Client {
  OrderInHand() {
    if (!ready) {
      failed = "the sample restaurant did not load with its oven";
      return;
    }
    ready = false;
    // A new profile plays its first run before the restaurant is open, as
    // the scripted session plays it: the tutorial, the first story (which
    // meets the chests and the spices on its way), then whatever of those
    // is left.
    const std::function<void()> nothing = [] {};
    std::ostringstream steps;
    if (!CoreGame::App::TapThroughFirstTutorial(*client, 1200, nothing)) {
      failed = "the first tutorial did not end";
      return;
    }
    if (CoreGame::App::TapThroughFirstStory(*client, 6000, &steps, nothing) < 0) {
      failed = "the first story did not end: " + steps.str();
      return;
    }
    if (CoreGame::App::TapThroughLootBox(*client, 3600, nothing) < 0 ||
        CoreGame::App::TapThroughSpiceStorage(
            *client, 3600, CoreGame::App::SpiceTableClearing::Atomize, &steps, nothing) < 0) {
      failed = "the lootbox or the spice storage did not give the main screen back: " + steps.str();
      return;
    }
    CoreGame::App::TapDriver taps(*client);
    std::string tag;
    for (int i = 0; i < 60 * 180 && tag.empty(); ++i) {
      client->Step();
      for (V_Character* c : client->Runtime().Scenes().FindComponents<V_Character>())
        if (c->IsActiveAndEnabled() && c->HudShowsOrderBubble() && c->IsReadyToTap())
          tag = std::string(CoreGame::UI_InteractionElement::cInteractionHudTag) + c->InstanceUid();
    }
    if (tag.empty()) {
      failed = "no customer showed an order bubble";
      return;
    }
    if (!taps.TapTag(tag, 30) || !taps.TapTag(CoreGame::UI_OrderScreeen::cAcceptBtnTag, 60) ||
        !client->StepUntilIdle(120)) {
      failed = "the order bubble or the order screen's accept button took no tap";
      return;
    }
    for (int i = 0; i < 30; ++i)
      client->Step();
    IUI_HandWidget* hand = IUI_HandWidget::FromUiManager();
    // The first run moved the camera (the tutorial glides it to the oven).
    ready = hand != nullptr && hand->FixedRecipe() != nullptr &&
            V_LobbyGameControl::Instance().IsSceneOverlayControlEnabled() && FindOven();
    if (!ready)
      failed = "no order reached the cook's hand";
  }
  std::string failed;
};

void BM_SampleOvenTapWithAnOrderInHand(benchmark::State& state) {
  OrderInHand c;
  if (!c.ready) {
    state.SkipWithError(c.failed.c_str());
    return;
  }
  V_LobbyGameControl& router = V_LobbyGameControl::Instance();
  CoreGame::Requests::Requester& requester = *CoreGame::Requests::Requester::Instance();
  const glm::vec3 screen =
      CoreGame::CameraManager::Instance().MainCamera().ViewportToScreenPoint({c.at, 0.0f});
  std::vector<Engine::RaycastResult> uiHits;
  Engine::EventSystem::Current()->RaycastAll(glm::vec2(screen), uiHits);
  router.RouteTap(c.at, uiHits);  // warm the buffers
  if (requester.PopNextRequest() == nullptr) {
    state.SkipWithError("the oven tap queued no request");
    return;
  }
  int64_t queued = 0;
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state) {
    router.RouteTap(c.at, uiHits);
    queued += requester.PopNextRequest() != nullptr ? 1 : 0;
  }
  state.counters["allocs_per_tap"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
  state.counters["queued_per_tap"] =
      benchmark::Counter(static_cast<double>(queued) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SampleOvenTapWithAnOrderInHand);

// What queueing the oven's use request costs by itself.
void BM_SampleQueuedUseRequestAlone(benchmark::State& state) {
  Client c;
  if (!c.ready) {
    state.SkipWithError("the sample restaurant did not load with its oven");
    return;
  }
  CoreGame::Requests::Requester& requester = *CoreGame::Requests::Requester::Instance();
  CoreGameTest::ScopedAllocationCounter allocations;
  for (auto _ : state) {
    tavrel::UseEnvObjRequest use;
    use.set_envobjinvid(1);
    benchmark::DoNotOptimize(requester.Add(std::move(use)));
    benchmark::DoNotOptimize(requester.PopNextRequest());
  }
  state.counters["allocs_per_tap"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SampleQueuedUseRequestAlone);

}  // namespace
