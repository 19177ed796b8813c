// The loading screen: a first start starts the chain once the state is
// ready, a repeated desync counts down first, an app-not-active one does
// not, the bar's window follows the sub-states, and the screen's own table
// answers only while it shows.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging/CapturingAppender.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/localization/LocalizationManager.h"
#include "shell/localization/LocalizationPackage.h"
#include "shell/settings/AppSettings.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/ui/controls/UI_ProgressViews.h"
#include "view/ui/widgets/IAppState_Loading.h"
#include "view/ui/widgets/UI_LoadingLevelWidget.h"

namespace {

using Client::View::UI::Widgets::Loading::UI_LoadingLevelWidget;
using CoreGame::eDesyncStateReason;

// Sets a loading screen over a scripted chain of loading states, so a test decides when the chain
// is ready and how far it has come, and counts how often the screen starts it. The chain registers
// itself as the current instance for as long as it lives, which is how the widget reaches it. The
// fixture wires the widget to hand-made labels, bar and button on an inactive object; Show brings
// it up, and frames then move the countdown, the start and the bar.
class FakeChain final : public CoreGame::IAppState_Loading {
 public:
  FakeChain() { SetInstance(this); }
  ~FakeChain() override { SetInstance(nullptr); }
  CoreGame::IWeakEventArgs1<int32_t>& SubStateStartLoadingEvent() override { return started; }
  bool IsReadyToLoad() const override { return ready; }
  // Drops the readiness as a real start would, so a screen that looks for it each frame does not
  // find it again.
  void StartStatesLoading() override {
    ++starts;
    ready = false;  // loading now
  }
  size_t SubStatesCount() const override { return count; }
  size_t LoadedSubStatesCount() const override { return loaded; }

  CoreGame::WeakEventArgs1<int32_t> started;
  // Set by a test to let the next frame start the chain; the start takes it back.
  bool ready = false;
  int starts = 0;
  // Together with loaded this gives the bar's window, from loaded / count to (loaded + 1) / count.
  size_t count = 10;
  size_t loaded = 0;
};

class UI_LoadingLevelWidgetTest : public testing::Test {
 protected:
  UI_LoadingLevelWidgetTest() {
    Localization::LocalizationPackage::SetCurrent(&package);
    package.GlobalSources()[0]->ImportCSV(
        "Key,English [en]\n"
        "ui_loading_status_connect,Connecting\n"
        "ui_loading_status_unloading,Tidying\n"
        "ui_loading_status_load_configs,Configs\n"
        "ui_loading_remaining_time_to_reload,Again in {0}\n"
        "ui_loading_reason,Why: {0}\n"
        "DesyncReason_ConnectionLost,lost\n");
    Kelvra::Game::LocalizationManager::Init("en");
    auto& object = rt.Scenes().ActiveScene().CreateObject("loading", Engine::TransformKind::Rect);
    // Deactivated before the widget is attached, so the screen is hidden until a test calls Show.
    object.SetActive(false);
    auto made = std::make_unique<UI_LoadingLevelWidget>();
    made->loadingScreenStatusText = &Child(object, "status").AddComponent<Engine::TextLabel>();
    made->reasonText = &Child(object, "reason").AddComponent<Engine::TextLabel>();
    Engine::SceneObject& bar = Child(object, "bar");
    auto& view = bar.AddComponent<CoreGame::UI_ProgressView>();
    view.progressBar = &Child(bar, "fill").AddComponent<Engine::Image>();
    made->loadingProgressView = &view;
    made->retryButton = &Child(object, "retry").AddComponent<Engine::Button>();
    // The scene object owns the widget from here on; the fixture keeps a plain pointer, which is
    // not to be used after the object is destroyed.
    widget = &static_cast<UI_LoadingLevelWidget&>(object.AttachComponent(std::move(made)));
  }
  // Members are destroyed in reverse order, so the package goes before rt and the scene with the
  // widget in it. Clearing the pointer first keeps the teardown from reaching a package that is
  // gone.
  ~UI_LoadingLevelWidgetTest() override { Localization::LocalizationPackage::SetCurrent(nullptr); }

  static Engine::SceneObject& Child(Engine::SceneObject& parent, const char* name) {
    return parent.CreateChild(name, Engine::TransformKind::Rect);
  }
  std::string Status() const { return widget->loadingScreenStatusText.Get()->Text(); }
  bool BarShown() const { return widget->loadingProgressView.Get()->GetSceneObject().ActiveSelf(); }
  // The fill of the image itself, as opposed to the widget's own ProgressValue.
  float Fill() const { return widget->loadingProgressView.Get()->progressBar.Get()->FillAmount(); }

  CoreGameTest::CoreTestRuntime rt;
  Localization::LocalizationPackage package;
  FakeChain chain;
  UI_LoadingLevelWidget* widget = nullptr;
};

TEST_F(UI_LoadingLevelWidgetTest, AFirstStartWaitsForTheStateAndStartsTheChainOnce) {
  EXPECT_FALSE(widget->retryButton.Get()->GetSceneObject().ActiveSelf());
  widget->Show(eDesyncStateReason::StartLoading);
  EXPECT_TRUE(widget->IsShown());
  EXPECT_EQ(Status(), "Connecting");
  // The table has no DesyncReason line for a first start, so the reason label is hidden instead of
  // showing a bare key.
  EXPECT_FALSE(widget->reasonText.Get()->GetSceneObject().ActiveSelf()) << "no text for it";
  rt.Frame(3);
  EXPECT_EQ(chain.starts, 0) << "the state is not ready yet";
  chain.ready = true;
  rt.Frame();
  EXPECT_EQ(chain.starts, 1);
  // Further frames must not start the chain a second time.
  rt.Frame(5);
  EXPECT_EQ(chain.starts, 1);
}

TEST_F(UI_LoadingLevelWidgetTest, ABarCreepsInsideTheWindowOfTheSubStateLoading) {
  widget->Show(eDesyncStateReason::StartLoading);
  // Set before the event, whose handler works out the window: 3 of 10 loaded gives 0.3 to 0.4. The
  // event's own argument, 2, only picks the status line.
  chain.loaded = 3;
  chain.started.Invoke(2);
  EXPECT_EQ(Status(), "Configs");
  EXPECT_FLOAT_EQ(widget->LoadingProgressBarFrom(), 0.3f);
  EXPECT_FLOAT_EQ(widget->LoadingProgressBarTo(), 0.4f);
  rt.Frame();
  EXPECT_FLOAT_EQ(widget->ProgressValue(), 0.3f) << "jumps to the window's start";
  // Long enough to reach the end of the window; the bar must stop at 0.4 until another sub-state
  // begins.
  rt.Frame(60);
  EXPECT_FLOAT_EQ(widget->ProgressValue(), 0.4f) << "and waits at its end";
  EXPECT_FLOAT_EQ(Fill(), 0.4f);

  // The handler's exception does not reach the caller of Invoke but ends up in this log, so the
  // log is where the test looks for it.
  CoreGame::ScopedLogCapture logs{"WeakDelegate"};
  chain.started.Invoke(12);
  EXPECT_EQ(Status(), "Configs") << "an unknown sub-state leaves the line";
  ASSERT_EQ(logs.Events().size(), 1u);
  EXPECT_NE(logs.Events()[0].exceptionText.find("Unknown loading state"), std::string::npos);
}

TEST_F(UI_LoadingLevelWidgetTest, ARepeatedDesyncCountsDownBeforeLoadingAgain) {
  // The first showing makes the next one a repetition; without it the screen would reload at once.
  widget->Show(eDesyncStateReason::StartLoading);
  widget->Show(eDesyncStateReason::ConnectionLost);
  EXPECT_EQ(widget->reasonText.Get()->Text(), "Why: lost");
  EXPECT_TRUE(widget->reasonText.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(BarShown());
  const uint32_t cooldown =
      CoreGame::AppSettings::Instance().ResyncLoadingConfig().RepeatLoadingCooldown();
  // The frame count and the expected lines below are written for six seconds, so another
  // configured value stops the test here.
  ASSERT_EQ(cooldown, 6u);
  // Ready from the start, so only the countdown can be holding the chain back.
  chain.ready = true;
  std::vector<std::string> seen;
  // 359 frames, one short of six seconds at 60 frames a second. The seconds are rounded up, so the
  // last line seen is "Again in 1" and never 0.
  for (int frame = 0; frame < 6 * 60 - 1; ++frame) {
    rt.Frame();
    // Records a line only when it differs from the last, which turns hundreds of frames into six
    // entries.
    if (seen.empty() || seen.back() != Status())
      seen.push_back(Status());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Again in 6", "Again in 5", "Again in 4", "Again in 3",
                                            "Again in 2", "Again in 1"}));
  EXPECT_EQ(chain.starts, 0);
  // Carries the countdown past its end, where the status, the bar and the start all have to
  // change.
  rt.Frame(2);
  EXPECT_EQ(Status(), "Connecting");
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(chain.starts, 1);
}

TEST_F(UI_LoadingLevelWidgetTest, AppNotActiveOrAHiddenScreenReloadsAtOnce) {
  struct Case {
    const char* name;
    bool showingBefore;
    eDesyncStateReason reason;
  };
  // Each row skips the countdown for a different reason: the first because of the desync reason
  // although the screen is showing, the second because the screen was hidden.
  const Case cases[] = {
      {"app not active while showing", true, eDesyncStateReason::AppWasNotActive},
      {"a reload during play", false, eDesyncStateReason::ConnectionLost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also runs before anything was shown, and clears what the previous case left up.
    widget->Hide();
    if (c.showingBefore)
      widget->Show(eDesyncStateReason::StartLoading);
    chain.starts = 0;
    // Armed again for each case, since the previous start took the readiness back.
    chain.ready = true;
    widget->Show(c.reason);
    EXPECT_EQ(Status(), "Tidying");
    EXPECT_EQ(widget->StartLoadingCooldown(), 0.0f);
    rt.Frame();
    EXPECT_EQ(chain.starts, 1);
  }
}

TEST_F(UI_LoadingLevelWidgetTest, TheOwnTableAnswersOnlyWhileTheScreenShows) {
  // The package already has sources of its own, so the test compares against this count.
  const size_t before = package.Sources().size();
  widget->Show(eDesyncStateReason::StartLoading);
  EXPECT_EQ(package.Sources().size(), before + 1);
  widget->Show(eDesyncStateReason::AppWasNotActive);
  EXPECT_EQ(package.Sources().size(), before + 1) << "added once";
  widget->Hide();
  EXPECT_FALSE(widget->IsShown());
  EXPECT_EQ(package.Sources().size(), before);
  widget->Show(eDesyncStateReason::StartLoading);
  EXPECT_EQ(package.Sources().size(), before + 1) << "the same table, read once";
  // Destroyed while showing, without a Hide; the frame after it lets the destruction take effect
  // before the count is read.
  rt.Scenes().Destroy(widget->GetSceneObject());
  rt.Frame();
  EXPECT_EQ(package.Sources().size(), before) << "a destroyed screen takes it along";
}

}  // namespace
