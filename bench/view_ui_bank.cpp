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
// The shipped window's frame: the same, with the draws the lootbox window
// template makes around its picture. The main camera draws a room (a floor
// and tables) on the default layer, then the canvas draws a full-screen
// sliced translucent backdrop, the raw image with the window camera's
// picture, and a full-screen near-transparent skip overlay. Its floor is
// the same room, backdrop and overlay with the chest and packets drawn by
// the main camera under the backdrop; it leaves out the window texture's
// clear and world pass and the raw image's draw of the picture over the
// screen.
//
// Opening the bank as the client opens it: its content taken from its
// pool (the bank screen pools its content, one kept), filled with five lots
// and a placeholder from the shipped lot templates (pooled, as the client's
// loading pools them), shown and stepped until it is ready to control, then
// hidden and given back to its pool; against the same template with no lot to show
// (the floor). Neither copies nor destroys the content's tree at each
// opening: the client does not. The floor leaves out what the lots cost:
// their hand-out from and return to their pools, their construction and
// preparation hooks, mounting their lots (price texts, button states), and
// laying out the UI root they join. That is the first opening, and any
// opening after the kept content was given back.
//
// Reopening the bank as the client reopens it: the bank's frame keeps its
// content between showings, so each opening after the first shows the kept
// content (which checks that its groups show what a fill would show now),
// steps it until it is ready, and hides it; against the same for the bare
// template (the floor). The floor leaves out what the five mounted lots
// and the placeholder cost at a reopen: the check of their lots, their
// activation and deactivation with the content (buttons' transitions,
// layout groups' marks) and laying out the groups they fill.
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

enum class Lootbox { WindowCamera, MainCamera, ShippedWindow, ShippedFloor };

// A 32 px panel with 10 px borders and soft corners, like the shipped
// panel sprite the backdrop and overlay slice.
std::shared_ptr<const Engine::Sprite> PanelSprite() {
  auto texture = std::make_shared<Engine::Texture>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x < 6 ? 6 - x : (x > 25 ? x - 25 : 0);
      const int dy = y < 6 ? 6 - y : (y > 25 ? y - 25 : 0);
      const int d = dx * dx + dy * dy;
      uint8_t* px = &texture->rgba[(static_cast<size_t>(y) * 32u + static_cast<size_t>(x)) * 4u];
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(d >= 36 ? 0 : 255 - d * 7);
    }
  auto sprite = std::make_shared<Engine::Sprite>();
  sprite->name = "panel";
  sprite->texture = texture;
  sprite->width = 32.0f;
  sprite->height = 32.0f;
  sprite->border = glm::vec4(10.0f);
  return sprite;
}

struct LootboxFrame {
  Engine::ManualClock clock{0};
  Engine::Runtime runtime{Engine::Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  Engine::Scene& scene = runtime.Scenes().ActiveScene();
  Engine::SoftwareRenderer screen;
  Engine::SceneObject* turning = nullptr;
  float angle = 0.0f;

  explicit LootboxFrame(Lootbox kind) {
    Engine::Screen::SetSize(kWidth, kHeight);
    runtime.SetRenderer(&screen);
    const bool throughWindowCamera =
        kind == Lootbox::WindowCamera || kind == Lootbox::ShippedWindow;
    const bool shipped = kind == Lootbox::ShippedWindow || kind == Lootbox::ShippedFloor;
    const int layer = throughWindowCamera ? kWindowLayer : 0;
    Engine::Camera& main = Eye("Main", 0);
    runtime.World().SetCamera(&main);
    Engine::Camera* window = nullptr;
    if (throughWindowCamera) {
      window = &Eye("Window", kWindowLayer);
      window->SetCullingMask(1u << kWindowLayer);
      window->SetTargetTexture(kWidth, kHeight);
    }
    Engine::SceneObject* ui = nullptr;
    if (throughWindowCamera || shipped) {
      ui = &scene.CreateObject("Canvas", Engine::TransformKind::Rect);
      ui->AddComponent<Engine::Canvas>();
    }
    std::shared_ptr<const Engine::Sprite> panel = shipped ? PanelSprite() : nullptr;
    if (shipped) {
      main.SetCullingMask(1u);
      Box("floor", {0.0f, -0.6f, 2.0f}, {12.0f, 0.2f, 14.0f}, {0.62f, 0.52f, 0.42f, 1.0f}, 0);
      for (int i = 0; i < 3; ++i)
        Box("table", {-3.0f + 3.0f * static_cast<float>(i), 0.0f, 4.0f}, {1.2f, 1.0f, 1.2f},
            {0.4f, 0.25f, 0.15f, 1.0f}, 0);
      Panel(*ui, "Backdrop", panel, {0.08f, 0.06f, 0.12f, 0.92f});
    } else if (throughWindowCamera) {
      main.GetTransform().SetPosition({0.0f, 1.5f, -500.0f});  // sees nothing of the window
    }
    if (throughWindowCamera)
      Stretched(*ui, "WindowView").AddComponent<Engine::RawImage>().SetSourceCamera(window);
    if (shipped)
      Panel(*ui, "SkipBtn", panel, {1.0f, 1.0f, 1.0f, 0.01f});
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

  static Engine::SceneObject& Stretched(Engine::SceneObject& ui, const char* name) {
    Engine::SceneObject& child = ui.CreateChild(name, Engine::TransformKind::Rect);
    auto& rect = static_cast<Engine::RectTransform&>(child.GetTransform());
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return child;
  }
  static void Panel(Engine::SceneObject& ui,
                    const char* name,
                    const std::shared_ptr<const Engine::Sprite>& sprite,
                    glm::vec4 color) {
    auto& image = Stretched(ui, name).AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetType(Engine::Image::Type::Sliced);
    image.SetColor(color);
  }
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

void Run(benchmark::State& state, Lootbox kind) {
  LootboxFrame frame(kind);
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
  Run(state, Lootbox::WindowCamera);
}
BENCHMARK(BM_LootboxFrame_WindowCamera);

void BM_LootboxFrame_MainCamera_Floor(benchmark::State& state) {
  Run(state, Lootbox::MainCamera);
}
BENCHMARK(BM_LootboxFrame_MainCamera_Floor);

void BM_LootboxFrame_ShippedWindow(benchmark::State& state) {
  Run(state, Lootbox::ShippedWindow);
}
BENCHMARK(BM_LootboxFrame_ShippedWindow);

void BM_LootboxFrame_ShippedWindow_Floor(benchmark::State& state) {
  Run(state, Lootbox::ShippedFloor);
}
BENCHMARK(BM_LootboxFrame_ShippedWindow_Floor);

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
  [[gnu::noinline]] bool Open() {
    CoreGame::UI_BankScreen* bank = nullptr;
    CoreGameImpl::ResourceManager::Instance().LoadSync<CoreGame::UI_BankScreen>(
        kContent, callbacks, [&bank](CoreGame::UI_BankScreen* loaded) { bank = loaded; }, nullptr);
    if (bank == nullptr)
      return false;
    bank->ShowWidget(true);
    rt.Frame(1);
    const bool ready = bank->IsReadyToControl().Value();
    // Taken down as the UI does: the screen hides its content and, once it
    // no longer shows, gives it and its lot widgets back to their pools (so
    // the next opening finds it not ready).
    bank->ShowWidget(false);
    const bool hidden = !bank->IsShowing().Value();
    CoreGame::BaseUtils::DestroyGo(bank);
    rt.Frame(1);
    return ready && hidden;
  }

  // One reopening of the content kept since the first; false when it did
  // not become ready or its first gems widget is another than before (kept
  // out of line for profiles).
  [[gnu::noinline]] bool Reopen() {
    if (kept == nullptr) {
      CoreGameImpl::ResourceManager::Instance().LoadSync<CoreGame::UI_BankScreen>(
          kContent, callbacks, [this](CoreGame::UI_BankScreen* loaded) { kept = loaded; }, nullptr);
      if (kept == nullptr)
        return false;
    }
    kept->ShowWidget(true);
    rt.Frame(1);
    const bool ready = kept->IsReadyToControl().Value();
    const void* shown = kept->lotsGroupGems.Get()->LotAt(0);
    const bool same = firstOpening || shown == shownLot;
    shownLot = shown;
    firstOpening = false;
    kept->ShowWidget(false);
    const bool hidden = !kept->IsShowing().Value();
    rt.Frame(1);
    return ready && same && hidden;
  }

  static constexpr const char* kContent = "Prefabs/UI/Screens/Content/UI_BankScreen";
  CoreGame::WeakCallbacksStorage callbacks;
  CoreGame::UI_BankScreen* kept = nullptr;
  const void* shownLot = nullptr;
  bool firstOpening = true;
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

void ReopenBank(benchmark::State& state, bool withLots) {
  BankOpening bank(withLots);
  if (!bank.Reopen()) {
    state.SkipWithError("the bank did not open");
    return;
  }
  for (auto _ : state)
    if (!bank.Reopen())
      state.SkipWithError("the kept bank was not reused or did not become ready");
}

void BM_BankReopen(benchmark::State& state) {
  ReopenBank(state, true);
}
BENCHMARK(BM_BankReopen);

void BM_BankReopen_BareTemplate_Floor(benchmark::State& state) {
  ReopenBank(state, false);
}
BENCHMARK(BM_BankReopen_BareTemplate_Floor);

}  // namespace

BENCHMARK_MAIN();
