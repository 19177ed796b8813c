// The main screen's top HUD on its shipped template over a model, each
// beside its floor. Heap allocations are counted per iteration.
// - A steady HUD frame (wallets, seat places, the level slot, the visitors
//   flow with its restore countdown running, the information popup at
//   rest): the frame and the model's flush, nothing changing; the floor
//   steps the same tree with every UI component switched off, so only the
//   toolkit (layout, graphics) runs.
// - A change of the gold: the model applies the new amount and flushes and
//   one frame runs, with the HUD listening; the floor makes the same change
//   with no HUD loaded. The difference is the wallet's one label rewrite.
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tavrel/tavrel.pb.h"

#include "core/components/GameBehaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Energy.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"

namespace {

using CoreGame::eWidgetType;

enum class Hud { Full, BareTree, None };

class HudBench final : public PopupTest::PopupFixture {
 public:
  explicit HudBench(Hud hud) {
    for (const char* id : {"gold", "gems"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    // A restore long enough to count down through every iteration.
    configs.global.mutable_energysettings()->set_energyrestoretime(100'000'000);
    Load();
    CreateModel();
    if (hud != Hud::None)
      extraFrames = {{eWidgetType::HUD_Top, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Top"}};
    ModelTest::SetToken(doc, "gold", 1250);
    ModelTest::SetToken(doc, "gems", 7);
    ModelTest::SetToken(doc, "energy", 2);
    doc.mutable_energy()->set_startrestoretime(
        static_cast<uint32_t>(ModelTest::kNowMs / 1000 - 60));
    ApplyAndFlush(doc);
    BuildUi();
    Widget(eWidgetType::HUD_Top).ShowWidget(true);
    if (hud == Hud::BareTree) {
      std::vector<CoreGame::GameBehaviour*> behaviours;
      Widget(eWidgetType::HUD_Top).GetSceneObject().GetComponentsInChildren(behaviours, true);
      for (CoreGame::GameBehaviour* behaviour : behaviours)
        behaviour->SetEnabled(false);
    }
    Step();
    Step();
    if (!Root().Energy().RestoreCooldown().Running())
      throw std::logic_error("the restore countdown does not run");
  }
  void TestBody() override {}

  // The gold wallet's label, or null without the HUD.
  Engine::TextLabel* GoldLabel() {
    auto* wallet = Widget(eWidgetType::HUD_Top)
                       .GetSceneObject()
                       .GetComponentInChildren<CoreGame::UI_SilverWalletWidget>(true);
    return wallet != nullptr ? wallet->label.Get() : nullptr;
  }

  void Step() {
    rt.Runtime().Step(0.016f);
    Flush();
  }
  void Gold(uint32_t hundredths) {
    ModelTest::SetToken(doc, "gold", hundredths);
    Apply(doc);
    Step();
  }

  pdata::PDataGameBase doc;
};

void Report(benchmark::State& state, size_t allocations, const char* name) {
  state.counters[name] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void SteadyFrame(benchmark::State& state, Hud hud) {
  HudBench run(hud);
  size_t allocations = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    run.Step();
    allocations += counter.Count();
  }
  Report(state, allocations, "allocs_per_frame");
}

void BM_HudFrameBare_Floor(benchmark::State& state) {
  SteadyFrame(state, Hud::BareTree);
}
BENCHMARK(BM_HudFrameBare_Floor);

void BM_HudFrame(benchmark::State& state) {
  SteadyFrame(state, Hud::Full);
}
BENCHMARK(BM_HudFrame);

void GoldChange(benchmark::State& state, Hud hud) {
  HudBench run(hud);
  Engine::TextLabel* label = run.GoldLabel();
  if (hud == Hud::Full) {
    const std::string before = label != nullptr ? label->Text() : "";
    run.Gold(1305);
    if (label == nullptr || label->Text() == before) {
      state.SkipWithError("the gold wallet does not follow the gold");
      return;
    }
  }
  size_t allocations = 0;
  uint32_t gold = 1305;
  for (auto _ : state) {
    gold = gold == 1250 ? 1305 : 1250;
    CoreGameTest::ScopedAllocationCounter counter;
    run.Gold(gold);
    allocations += counter.Count();
  }
  Report(state, allocations, "allocs_per_change");
}

void BM_HudGoldChangeBare_Floor(benchmark::State& state) {
  GoldChange(state, Hud::None);
}
BENCHMARK(BM_HudGoldChangeBare_Floor);

void BM_HudGoldChange(benchmark::State& state) {
  GoldChange(state, Hud::Full);
}
BENCHMARK(BM_HudGoldChange);

}  // namespace
