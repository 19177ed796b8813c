// A main-screen-like UI frame beside the bare toolkit frame of the same
// tree (the floor): a 1080 x 1920 canvas of a HUD bar (currency amounts),
// a 20-row list (a label and an icon each, the rows laid out by a vertical
// group), a text box that fits its text, a content fitter over the bar, a
// running toast and the typewriter. The UI frame adds the UI components'
// updates, their tweens and their text changes; the floor steps the same
// objects with the toolkit components only. Heap allocations per frame are
// counted for both.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FakeTextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_TextAnimation.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_TextFitter.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"

namespace {

using Engine::SceneObject;
using Engine::TransformKind;

struct MainScreenTree {
  Engine::FakeTextEngine font;
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  SceneObject* canvas = nullptr;
  std::vector<Engine::TextLabel*> amounts;
  CoreGame::UI_TextNotification* toast = nullptr;
  CoreGame::UI_TextAnimation* typewriter = nullptr;

  explicit MainScreenTree(bool withUi) {
    Engine::ITextEngine::SetInstance(&font);
    SceneObject& ui = Object("ui", nullptr);
    if (withUi)
      CoreGame::BaseUtils::TryInitialize(ui.AddComponent<CoreGame::UI_Manager>());
    canvas = &Object("Canvas", nullptr, {1080.0f, 1920.0f});
    canvas->AddComponent<Engine::Canvas>();
    SceneObject& bar = Object("bar", canvas, {1080.0f, 120.0f});
    bar.AddComponent<Engine::HorizontalLayoutGroup>();
    auto* fitter = withUi ? &bar.AddComponent<CoreGame::UI_CustomContentFitter>() : nullptr;
    for (int i = 0; i < 3; ++i) {
      SceneObject& cell = Object("currency", &bar, {300.0f, 100.0f});
      cell.AddComponent<Engine::Image>();
      auto& label = Object("amount", &cell, {200.0f, 80.0f}).AddComponent<Engine::TextLabel>();
      label.SetText("12.05");
      amounts.push_back(&label);
      if (fitter != nullptr)
        fitter->contents.items.emplace_back().Set(cell.GetRectTransform());
    }
    SceneObject& list = Object("list", canvas, {1080.0f, 1400.0f});
    list.AddComponent<Engine::VerticalLayoutGroup>().SetChildControl(true, false);
    for (int r = 0; r < 20; ++r) {
      SceneObject& row = Object("row", &list, {1000.0f, 64.0f});
      Object("icon", &row, {60.0f, 60.0f}).AddComponent<Engine::Image>();
      Object("name", &row, {800.0f, 60.0f})
          .AddComponent<Engine::TextLabel>()
          .SetText("Order " + std::to_string(r));
    }
    SceneObject& box = Object("box", canvas, {600.0f, 80.0f});
    auto& boxText = Object("text", &box, {560.0f, 60.0f}).AddComponent<Engine::TextLabel>();
    boxText.SetText("Tip: serve the soup first");
    SceneObject& toastObject = Object("toast", canvas, {500.0f, 100.0f});
    auto& toastText =
        Object("msg", &toastObject, {480.0f, 80.0f}).AddComponent<Engine::TextLabel>();
    if (withUi) {
      auto& fit = box.AddComponent<CoreGame::UI_TextFitter>();
      fit.rectTransform = box.GetRectTransform();
      fit.label = &boxText;
      CoreGame::BaseUtils::TryInitialize(fit);
      if (fitter != nullptr)
        CoreGame::BaseUtils::TryInitialize(*fitter);
      toast = &toastObject.AddComponent<CoreGame::UI_TextNotification>();
      toast->isActiveOnStart = false;
      toast->stayTime = 0.0f;
      toast->description = &toastText;
      CoreGame::BaseUtils::TryInitialize(*toast);
      typewriter = &box.AddComponent<CoreGame::UI_TextAnimation>();
      typewriter->textLabel = &boxText;
      CoreGame::BaseUtils::TryInitialize(*typewriter);
    }
    rt.Runtime().Step(0.016f);
  }
  ~MainScreenTree() { Engine::ITextEngine::SetInstance(nullptr); }

  SceneObject& Object(const char* name, SceneObject* parent, glm::vec2 size = {100.0f, 100.0f}) {
    SceneObject& o = rt.Scenes().ActiveScene().CreateObject(name, TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    o.GetRectTransform()->SetSizeDelta(size);
    return o;
  }
};

void Report(benchmark::State& state, size_t allocations) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_BareToolkitFrame_Floor(benchmark::State& state) {
  MainScreenTree tree(false);
  size_t allocations = 0;
  int frame = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    // The same text changes as the UI frame makes, straight into the labels.
    tree.amounts[static_cast<size_t>(frame % 3)]->SetText(frame % 2 == 0 ? "12.05" : "12.06");
    tree.rt.Runtime().Step(0.016f);
    allocations += counter.Count();
    ++frame;
  }
  Report(state, allocations);
}
BENCHMARK(BM_BareToolkitFrame_Floor);

void BM_MainScreenUiFrame(benchmark::State& state) {
  MainScreenTree tree(true);
  size_t allocations = 0;
  int frame = 0;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    tree.amounts[static_cast<size_t>(frame % 3)]->SetText(frame % 2 == 0 ? "12.05" : "12.06");
    // A new toast every second, a new typewriter text every two.
    if (frame % 60 == 0)
      tree.toast->MountModel("Not enough gold");
    if (frame % 120 == 0)
      tree.typewriter->SetDesiredText("Welcome back[pause] chef!", {});
    if (frame % 120 == 30)
      tree.typewriter->Boost();
    tree.rt.Runtime().Step(0.016f);
    allocations += counter.Count();
    ++frame;
  }
  Report(state, allocations);
}
BENCHMARK(BM_MainScreenUiFrame);

}  // namespace
