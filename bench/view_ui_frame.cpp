// A main-screen-like UI frame beside the bare toolkit frame of the same
// tree (the floor): a 1080 x 1920 canvas of a HUD bar (currency amounts),
// a 20-row list (a label and an icon each, the rows laid out by a vertical
// group), a text box that fits its text, a content fitter over the bar, a
// running toast and the typewriter. The UI frame adds the UI components'
// updates, their tweens and their text changes; the floor steps the same
// objects with the toolkit components only. Heap allocations per frame are
// counted for both.
//
// A screen switch beside the same switch done bare: the UI hides the
// current screen and shows the other through the screens controller, each
// screen fading and scaling in and out with the sample popup animations,
// over a fixed run of frames; the floor switches the same two screen
// objects' activity and steps the same frames. Allocations are counted per
// switch.
#include <array>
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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/support/CountingAllocator.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/controls/UI_TextAnimation.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/framework/UI_ScreenWidget.h"
#include "view/ui/framework/UI_TextFitter.h"
#include "view/ui/shell/UI_Manager.h"
#include "view/ui/shell/UI_Notifications.h"
#include "view/ui/shell/UI_ScreensControllerBase.h"
#include "view/world/toolkit/VA_AnimStorage.h"

namespace {

using Engine::SceneObject;
using Engine::TransformKind;

// Builds one object tree for both frame benchmarks; withUi only adds game components to it, so the
// two runs differ in components and not in objects. The scene owns every object and component, and
// the raw pointers kept here are borrowed and live as long as rt. Members are destroyed in reverse
// order, so the font outlives the runtime whose labels may use it.
struct MainScreenTree {
  Engine::FakeTextEngine font;
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  SceneObject* canvas = nullptr;
  // One label per currency cell. The benchmarks index this with frame % 3, so the number of cells
  // built in the constructor and that divisor must change together.
  std::vector<Engine::TextLabel*> amounts;
  // The toast and the typewriter below stay null when the tree is built without the UI; only the
  // UI benchmark may dereference them.
  CoreGame::UI_TextNotification* toast = nullptr;
  CoreGame::UI_TextAnimation* typewriter = nullptr;

  explicit MainScreenTree(bool withUi) {
    // The text engine is a process-wide pointer, set before the first label is created and given
    // text.
    Engine::ITextEngine::SetInstance(&font);
    SceneObject& ui = Object("ui", nullptr);
    if (withUi)
      CoreGame::BaseUtils::TryInitialize(ui.AddComponent<CoreGame::UI_Manager>());
    canvas = &Object("Canvas", nullptr, {1080.0f, 1920.0f});
    canvas->AddComponent<Engine::Canvas>();
    SceneObject& bar = Object("bar", canvas, {1080.0f, 120.0f});
    bar.AddComponent<Engine::HorizontalLayoutGroup>();
    // Null in the floor, which is what the cell loop and the later initialization test. The fitter
    // is added here but initialized only after all three cells are in its contents.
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
    // Each component gets its references and settings before TryInitialize is called on it. The
    // fitter and the typewriter share the box's one label, so text the typewriter writes is also
    // text the fitter has to fit.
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
    // One frame runs during construction, outside any allocation counter, so the first pass over a
    // fresh tree is not charged to the measured frames.
    rt.Runtime().Step(0.016f);
  }
  // Clears the global pointer before the members go, so it never points at a destroyed font. The
  // scene is then torn down with no text engine set.
  ~MainScreenTree() { Engine::ITextEngine::SetInstance(nullptr); }

  // Creates a rect object in the active scene, which keeps ownership; the returned reference is
  // only a handle. A null parent leaves the object at the scene's root. The size is written after
  // parenting, so it is the last thing set on the transform here.
  SceneObject& Object(const char* name, SceneObject* parent, glm::vec2 size = {100.0f, 100.0f}) {
    SceneObject& o = rt.Scenes().ActiveScene().CreateObject(name, TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    o.GetRectTransform()->SetSizeDelta(size);
    return o;
  }
};

// Averages over the whole run, so it is called after the loop, when the iteration count is final.
// Work done only on some frames shows up as a fraction: 30 allocations over 120 frames report
// 0.25.
void Report(benchmark::State& state, size_t allocations) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_BareToolkitFrame_Floor(benchmark::State& state) {
  MainScreenTree tree(false);
  size_t allocations = 0;
  // Picks both the label and its text. As 3 is odd, a label gets the other text on each visit:
  // label 0 is set to 12.05 on frame 0, 12.06 on frame 3 and 12.05 on frame 6. After the first
  // round every write is therefore a real change.
  int frame = 0;
  for (auto _ : state) {
    // A fresh counter each iteration, covering the text change and the frame together; the tree's
    // construction stays outside it.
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
    // Must stay the same write as in the floor, or the difference between the two results would no
    // longer be the UI components' cost alone.
    tree.amounts[static_cast<size_t>(frame % 3)]->SetText(frame % 2 == 0 ? "12.05" : "12.06");
    // A new toast every second, a new typewriter text every two.
    if (frame % 60 == 0)
      tree.toast->MountModel("Not enough gold");
    // Falls on frames 0, 120, 240, each of which also mounts a toast, so those frames carry both
    // costs. In a very short run frame 0 weighs heavily on the average.
    if (frame % 120 == 0)
      tree.typewriter->SetDesiredText("Welcome back[pause] chef!", {});
    // Falls on frames 30, 150, 270: 30 steps of 0.016 s, or 0.48 s, after the text was set.
    if (frame % 120 == 30)
      tree.typewriter->Boost();
    tree.rt.Runtime().Step(0.016f);
    allocations += counter.Count();
    ++frame;
  }
  Report(state, allocations);
}
BENCHMARK(BM_MainScreenUiFrame);

// Screens made in code stand in for the loaders' instances.
class BenchController : public CoreGame::UI_ScreensController_MainGame {
 public:
  // Neither look-up checks its index, and an unfilled slot comes back as null, so both arrays have
  // to be filled before the controller is initialized.
  CoreGame::UI_Screen* ScreenAt(size_t index) override { return screens[index]; }
  CoreGame::UI_ScreenWidget* WidgetAt(size_t index) override { return widgets[index]; }
  CoreGame::eScreenType GetFirstScreenType() override { return DefaultScreen(); }
  std::array<CoreGame::UI_Screen*, CoreGame::cScreenTypesCount> screens{};
  std::array<CoreGame::UI_ScreenWidget*, CoreGame::cWidgetTypesCount> widgets{};
};

// Two full screens (a panel, a title, eight rows of an icon and a label, a
// canvas group) among bare ones, with every widget type present.
struct ScreenSwitchTree {
  // 24 steps of 0.016 s make 0.384 s. The longest tween below lasts 0.3 s, which takes 19 steps; a
  // longer duration there needs a larger count here, or a switch would begin before the last one
  // has settled.
  static constexpr int kFramesPerSwitch = 24;  // 0.38 s: both animations end

  Engine::FakeTextEngine font;
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  // Null in the floor, whose constructor returns before making a controller; the two screen
  // pointers below are set in both modes.
  BenchController* controller = nullptr;
  SceneObject* mainScreen = nullptr;
  SceneObject* settingsScreen = nullptr;

  explicit ScreenSwitchTree(bool withUi) {
    Engine::ITextEngine::SetInstance(&font);
    // Global state, like the text engine; the destructor puts both back so the next benchmark does
    // not inherit them.
    CoreGame::AppState::SetStateLoaded(true);
    SceneObject& canvas = Object("Canvas", nullptr, {1080.0f, 1920.0f});
    canvas.AddComponent<Engine::Canvas>();
    mainScreen = &Screen("UI_Screen_Ovenry", canvas);
    settingsScreen = &Screen("UI_Screen_Settings", canvas);
    // The floor starts with the main screen active and the settings screen inactive, which makes
    // its first iteration, to the settings, a real switch.
    if (!withUi) {
      settingsScreen->SetActive(false);
      rt.Runtime().Step(0.016f);
      return;
    }
    CoreGame::BaseUtils::TryInitialize(Object("ui", nullptr).AddComponent<CoreGame::UI_Manager>());
    auto& c = Object("controller", nullptr).AddComponent<BenchController>();
    const auto open = CoreGame::VA_AnimStorage::ReadAnimData(
        R"({"$type": "VA_UiTweenInOutAnimData", "AnimName": "PopupOpen", "animationType": 0,
            "Scale": {"enabled": true, "duration": 0.3, "ease": "OutBack", "scale": [0.6, 0.6, 1]},
            "Fade": {"enabled": true, "duration": 0.2, "alpha": 0}})");
    const auto close = CoreGame::VA_AnimStorage::ReadAnimData(
        R"({"$type": "VA_UiTweenInOutAnimData", "AnimName": "PopupClose", "animationType": 1,
            "Scale": {"enabled": true, "duration": 0.2, "ease": "InBack", "scale": [0.6, 0.6, 1]},
            "Fade": {"enabled": true, "duration": 0.2, "alpha": 0}})");
    // Every screen type gets a component, so ScreenAt has no null slot. The built main screen goes
    // to index 0 by literal, while the settings screen is placed by its enum value; the rest get
    // empty objects.
    for (size_t i = 0; i < CoreGame::cScreenTypesCount; ++i) {
      SceneObject* object = i == 0 ? mainScreen
                            : i == static_cast<size_t>(CoreGame::eScreenType::Settings)
                                ? settingsScreen
                                : &Object("screen", &canvas, {1080.0f, 1920.0f});
      auto& screen = object->AddComponent<CoreGame::UI_Screen>();
      screen.openAnimationData = open;
      screen.closeAnimationData = close;
      CoreGame::BaseUtils::TryInitialize(screen);
      c.screens[i] = &screen;
    }
    for (size_t i = 0; i < CoreGame::cWidgetTypesCount; ++i) {
      auto& widget = Object("widget", &canvas).AddComponent<CoreGame::UI_ScreenWidget>();
      CoreGame::BaseUtils::TryInitialize(widget);
      c.widgets[i] = &widget;
    }
    // Comes after both loops because the controller reaches its screens and widgets through the
    // arrays they fill.
    CoreGame::BaseUtils::TryInitialize(c);
    controller = &c;
    // Gives whatever initialization started as many frames to settle as a measured switch gets,
    // before counting begins.
    for (int i = 0; i < kFramesPerSwitch; ++i)
      rt.Runtime().Step(0.016f);
  }
  ~ScreenSwitchTree() {
    CoreGame::AppState::SetStateLoaded(false);
    Engine::ITextEngine::SetInstance(nullptr);
  }

  // Makes 27 objects: the root, the panel, the title and eight rows of three. The canvas group is
  // added for the floor too, so both modes step the same toolkit components.
  SceneObject& Screen(const char* name, SceneObject& canvas) {
    SceneObject& screen = Object(name, &canvas, {1080.0f, 1920.0f});
    screen.AddComponent<Engine::CanvasGroup>();
    Object("panel", &screen, {1000.0f, 1600.0f}).AddComponent<Engine::Image>();
    Object("title", &screen, {800.0f, 100.0f}).AddComponent<Engine::TextLabel>().SetText(name);
    for (int r = 0; r < 8; ++r) {
      SceneObject& row = Object("row", &screen, {900.0f, 120.0f});
      Object("icon", &row, {100.0f, 100.0f}).AddComponent<Engine::Image>();
      Object("label", &row, {700.0f, 80.0f})
          .AddComponent<Engine::TextLabel>()
          .SetText("Row " + std::to_string(r));
    }
    return screen;
  }

  SceneObject& Object(const char* name, SceneObject* parent, glm::vec2 size = {100.0f, 100.0f}) {
    SceneObject& o = rt.Scenes().ActiveScene().CreateObject(name, TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    o.GetRectTransform()->SetSizeDelta(size);
    return o;
  }
};

void BM_BareScreenSwitch_Floor(benchmark::State& state) {
  ScreenSwitchTree tree(false);
  size_t allocations = 0;
  // Flipped at the end of each iteration, so each one asks for the screen that is not showing.
  bool toSettings = true;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    tree.mainScreen->SetActive(!toSettings);
    tree.settingsScreen->SetActive(toSettings);
    // The same number of frames as in the UI version; the result covers the switch and all 24
    // frames, so it is not comparable with a per-frame count.
    for (int i = 0; i < ScreenSwitchTree::kFramesPerSwitch; ++i)
      tree.rt.Runtime().Step(0.016f);
    allocations += counter.Count();
    toSettings = !toSettings;
  }
  state.counters["allocs_per_switch"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareScreenSwitch_Floor);

void BM_ScreenSwitch(benchmark::State& state) {
  ScreenSwitchTree tree(true);
  size_t allocations = 0;
  bool toSettings = true;
  for (auto _ : state) {
    CoreGameTest::ScopedAllocationCounter counter;
    tree.controller->ShowScreen(toSettings ? CoreGame::eScreenType::Settings
                                           : CoreGame::eScreenType::Ovenry);
    for (int i = 0; i < ScreenSwitchTree::kFramesPerSwitch; ++i)
      tree.rt.Runtime().Step(0.016f);
    allocations += counter.Count();
    toSettings = !toSettings;
  }
  // Checked once after the loop, outside the counters. It fails the benchmark if the controller
  // ended on some third screen, but does not tell whether the last requested one was reached.
  if (tree.controller->CurrentScreen() != CoreGame::eScreenType::Ovenry &&
      tree.controller->CurrentScreen() != CoreGame::eScreenType::Settings)
    state.SkipWithError("the switch did not land on either screen");
  state.counters["allocs_per_switch"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScreenSwitch);

}  // namespace
