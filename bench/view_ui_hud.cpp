// The main screen's top and middle-left HUDs on their shipped templates
// over a model, each beside its floor. Heap allocations are counted per
// iteration.
// - A steady HUD frame (wallets, seat places, the level slot, the visitors
//   flow with its restore countdown running, the information popup at
//   rest, the task buttons with a daily task showing): the frame and the
//   model's flush, nothing changing but the countdown; the floor steps the
//   same trees with every game component taken off (the widgets, their
//   model listeners with them), so only the toolkit (layout, graphics,
//   labels) runs: it leaves out the widgets' updates, the model's calls
//   into them and the countdown's text.
// - A change of the gold: the model applies the new amount and flushes and
//   one frame runs, with the HUD listening; the floor makes the same change
//   with no HUD loaded. The difference is the wallet's one label rewrite.
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "tavrel/tavrel.pb.h"

#include "core/components/GameBehaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "model/state/BM_Energy.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/widgets/PopupFixture.h"
#include "view/ui/tasks/UI_TasksButtonWidgets.h"
#include "view/ui/widgets/UI_SilverWalletWidget.h"
#include "view/world/WorldViewComponents.h"

namespace {

using CoreGame::eWidgetType;

enum class Hud { Full, BareTree, None };

class HudBench final : public PopupTest::PopupFixture {
 public:
  explicit HudBench(Hud hud) {
    CoreGame::RegisterWorldViewComponents();  // the task buttons' parts
    for (const char* id : {"gold", "gems"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    // A restore long enough to count down through every iteration.
    configs.global.mutable_energysettings()->set_energyrestoretime(100'000'000);
    configs.AddTaskGroup("DailyTask");
    configs.AddRecipe(1, "pizza");
    Load();
    CreateModel();
    if (hud != Hud::None)
      extraFrames = {
          {eWidgetType::HUD_Top, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_Top"},
          {eWidgetType::HUD_MiddleLeft, "Prefabs/UI/ScreenWidgets/UI_ScreenWidget_HUD_MiddleLeft"},
      };
    // A daily task with a pizza to make: the daily button shows its badge.
    pdata::TaskProgressEntry& daily =
        ModelTest::AddTask(*doc.mutable_regulartasksprogress(), "DailyTask", "Regular", 21);
    daily.set_isaccepted(true);
    pdata::SubTaskProgressEntry& pizza = *daily.add_subtasks();
    pizza.set_tasktype(pdata::SubTaskTypeMakeRecipes);
    pizza.set_entrytypeid("pizza");
    pizza.add_entrytypeids("pizza");
    pizza.set_startentrycount(3);
    pizza.set_entrycount(2);
    ModelTest::SetToken(doc, "gold", 1250);
    ModelTest::SetToken(doc, "gems", 7);
    ModelTest::SetToken(doc, "energy", 2);
    doc.mutable_energy()->set_startrestoretime(
        static_cast<uint32_t>(ModelTest::kNowMs / 1000 - 60));
    ApplyAndFlush(doc);
    BuildUi();
    for (eWidgetType type : {eWidgetType::HUD_Top, eWidgetType::HUD_MiddleLeft})
      Widget(type).ShowWidget(true);
    Step();
    Step();
    if (!Root().Energy().RestoreCooldown().Running())
      throw std::logic_error("the restore countdown does not run");
    if (hud != Hud::None) {
      auto* button = Widget(eWidgetType::HUD_MiddleLeft)
                         .GetSceneObject()
                         .GetComponentInChildren<CoreGame::UI_DailyQuestBtnWidget>(true);
      if (button == nullptr || !button->IsActiveSelf().Value())
        throw std::logic_error("the daily task button does not show");
    }
    if (hud == Hud::BareTree) {
      std::vector<CoreGame::GameBehaviour*> behaviours;
      for (eWidgetType type : {eWidgetType::HUD_Top, eWidgetType::HUD_MiddleLeft})
        Widget(type).GetSceneObject().GetComponentsInChildren(behaviours, true);
      for (CoreGame::GameBehaviour* behaviour : behaviours)
        Engine::DestroyImmediate(behaviour);
      Step();
      Step();
    }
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
  // The restore's remaining whole seconds, as the countdown shows them.
  int64_t CountdownSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               Root().Energy().RestoreCooldown().RemainingTime())
        .count();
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

// Also counted apart: the frames in which the countdown's shown second
// stayed, so nothing on the HUD has a new text to make.
void SteadyFrame(benchmark::State& state, Hud hud) {
  HudBench run(hud);
  size_t allocations = 0;
  size_t steadyAllocations = 0;
  size_t steadyFrames = 0;
  for (auto _ : state) {
    const int64_t shown = run.CountdownSeconds();
    CoreGameTest::ScopedAllocationCounter counter;
    run.Step();
    const size_t made = counter.Count();
    allocations += made;
    if (run.CountdownSeconds() == shown) {
      steadyAllocations += made;
      ++steadyFrames;
    }
  }
  Report(state, allocations, "allocs_per_frame");
  state.counters["allocs_per_steady_frame"] =
      steadyFrames == 0
          ? 0.0
          : static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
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
