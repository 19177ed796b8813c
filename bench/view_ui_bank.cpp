// A lootbox frame at 540 x 960: the chest and four packets on the window's
// layer drawn by the window camera into its 540 x 960 texture, shown by a
// raw image over the screen, against the same objects drawn by the main
// camera straight into the screen (the floor). The floor leaves out the
// second image: the window texture's clear and world pass, the main
// camera's pass over the canvas and cameras it sees, and the raw image's
// look at every screen block under the picture, with the copy of the blocks
// whose tiles changed onto the screen (both clear the screen, each only
// where something changed). Both step the whole engine frame; one packet
// turns every frame so the picture is never the same twice. Heap allocations are counted per frame
// once the first frame made the buffers.
//
// Opening the bank as the client opens it: its content taken from its
// pool (the bank screen pools its content, one kept), filled with five lots
// and a placeholder from the shipped lot templates (pooled, as the client's
// loading pools them), shown and stepped until it is ready to control, then
// given back to its pool; against the same template with no lot to show
// (the floor). Neither copies nor destroys the content's tree at each
// opening: the client does not. The floor leaves out what the lots cost:
// their hand-out from and return to their pools, their construction and
// preparation hooks, mounting their lots (price texts, button states), and
// laying out the UI root they join.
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
#include "shell/resources/ResourceManager.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/bank/BankFixture.h"
#include "view/ui/bank/UI_BankScreen.h"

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

class BankOpening final : public BankTest::BankFixture {
 public:
  explicit BankOpening(bool withLots) {
    if (withLots) {
      Item(*configs.bankScreen.mutable_specialoffersgroup(), "offer",
           "Prefabs/UI/Bank/UI_BankLot_Special");
      Item(*configs.bankScreen.mutable_packagesgroup(), "pack",
           "Prefabs/UI/Bank/UI_BankLot_Package");
      Item(*configs.bankScreen.mutable_gemsgroup(), "gems_a", "Prefabs/UI/Bank/UI_BankLot_Gems");
      Item(*configs.bankScreen.mutable_gemsgroup(), "gems_b", "Prefabs/UI/Bank/UI_BankLot_Gems");
      Item(*configs.bankScreen.mutable_goldgroup(), "gold", "Prefabs/UI/Bank/UI_BankLot_Gold");
    }
    Start();
    // As the client's loading does: each lot template under pool control.
    for (const char* path :
         {"Prefabs/UI/Bank/UI_BankLot_Special", "Prefabs/UI/Bank/UI_BankLot_Package",
          "Prefabs/UI/Bank/UI_BankLot_Gems", "Prefabs/UI/Bank/UI_BankLot_Gold"})
      CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(path, 0, 2);
    // As the bank screen does when it starts: its content pooled, one kept.
    CoreGameImpl::ResourceManager::PoolManager().AddToPoolControl(kContent, 1, 0);
  }
  void TestBody() override {}

  void Item(client_view_data::ViewData_BankGroup& group, const std::string& id, const char* path) {
    configs.AddLot(id).mutable_reward()->add_tokens()->set_tokentypeid("gold");
    auto* item = group.add_items();
    item->set_trade_lot_type_id(id);
    item->set_prefab_name(path);
    group.set_defaultstyle("Available");
    group.set_lockedstyle("NotAvailable");
  }
  // One opening; false when the bank never became ready.
  bool Open() {
    CoreGame::UI_BankScreen* bank = nullptr;
    CoreGameImpl::ResourceManager::Instance().LoadSync<CoreGame::UI_BankScreen>(
        kContent, callbacks, [&bank](CoreGame::UI_BankScreen* loaded) { bank = loaded; }, nullptr);
    if (bank == nullptr)
      return false;
    bank->ShowWidget(true);
    rt.Frame(1);
    const bool ready = bank->IsReadyToControl().Value();
    // Taken down as the UI does: the content and its lot widgets go back to
    // their pools.
    CoreGame::BaseUtils::DestroyGo(bank);
    rt.Frame(1);
    return ready;
  }

  static constexpr const char* kContent = "Prefabs/UI/Screens/Content/UI_BankScreen";
  CoreGame::WeakCallbacksStorage callbacks;
};

void OpenBank(benchmark::State& state, bool withLots) {
  BankOpening bank(withLots);
  if (!bank.Open()) {
    state.SkipWithError("the bank did not open");
    return;
  }
  for (auto _ : state)
    if (!bank.Open())
      state.SkipWithError("the bank did not become ready");
}

void BM_BankOpen(benchmark::State& state) {
  OpenBank(state, true);
}
BENCHMARK(BM_BankOpen);

void BM_BankOpen_BareTemplate_Floor(benchmark::State& state) {
  OpenBank(state, false);
}
BENCHMARK(BM_BankOpen_BareTemplate_Floor);

}  // namespace

BENCHMARK_MAIN();
