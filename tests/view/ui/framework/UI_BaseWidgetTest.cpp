// The widget state machine: spawn states, the order of a showing and a
// hiding, animations cut short, and the loading indicator.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/AppState.h"
#include "core/components/BaseUtils.h"
#include "core/components/GameCycleManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/FakeUiAnimations.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_BaseWidget.h"
#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame {
namespace {

using Journal = std::vector<std::string>;

// A widget whose parent state the test sets, journalling its hooks.
class TestWidget : public UI_BaseWidget {
 public:
  // A plain flag that the widget reads through GetParentActiveState. After changing it a test
  // calls UpdateState to make the widget ask again.
  bool parentAllows = true;
  // Has to be set before the widget is initialized, because the spawn state is chosen then.
  bool activeOnStart = false;
  bool IsActiveOnStart() const override { return activeOnStart; }

 protected:
  bool GetParentActiveState() override { return parentAllows; }
};

// Journals its object's activation.
class ActivityRecorder : public Engine::Component {
 public:
  // Still null while AddComponent runs, and Make sets it right after. The hooks therefore check
  // it, and the activation at creation leaves no "object on" in the journal.
  Journal* journal = nullptr;
  void OnEnable() override {
    if (journal != nullptr)
      journal->push_back("object on");
  }
  void OnDisable() override {
    if (journal != nullptr)
      journal->push_back("object off");
  }
};

class UI_BaseWidgetTest : public testing::Test {
 protected:
  // The loaded flag is static and outlives the fixture, so it is reset here for the next test.
  void TearDown() override { AppState::SetStateLoaded(false); }

  // The setup callback runs on the detached widget, before it is attached and initialized, so
  // animations and content paths set there already count for the spawn.
  TestWidget& Make(bool activeOnStart, std::function<void(TestWidget&)> setup = {}) {
    auto& object = rt.Scenes().ActiveScene().CreateObject("widget", Engine::TransformKind::Rect);
    // Overwritten by each call: with two widgets in a test, group belongs to the one made last.
    group = &object.AddComponent<Engine::CanvasGroup>();
    object.AddComponent<ActivityRecorder>().journal = &journal;
    auto widget = std::make_unique<TestWidget>();
    widget->activeOnStart = activeOnStart;
    // The recording audio writes these two into the journal as "sound 3" and "sound 4".
    widget->openScreenAudioType = eAudioEventType::ScreenOpen;
    widget->closeScreenAudioType = eAudioEventType::ScreenClose;
    if (setup)
      setup(*widget);
    auto& w = static_cast<TestWidget&>(object.AttachComponent(std::move(widget)));
    // All listeners are added before TryInitialize, because the spawn's own showing or hiding runs
    // inside it and would otherwise go unrecorded.
    w.IsShowing().InstantChangeEvent().AddListener(
        listener, [this](auto* f) { journal.push_back(f->Value() ? "showing" : "not showing"); },
        false);
    w.IsReady().InstantChangeEvent().AddListener(
        listener, [this](auto* f) { journal.push_back(f->Value() ? "ready" : "not ready"); },
        false);
    w.OnStartShowingEvent().AddListener(
        listener, [this] { journal.push_back("start showing"); }, false);
    w.OnCompleteShowingEvent().AddListener(
        listener, [this] { journal.push_back("complete showing"); }, false);
    w.OnStartHidingEvent().AddListener(
        listener, [this] { journal.push_back("start hiding"); }, false);
    w.OnCompleteHidingEvent().AddListener(
        listener, [this] { journal.push_back("complete hiding"); }, false);
    BaseUtils::TryInitialize(w);
    return w;
  }

  // The journal outlives the runtime, whose shutdown disables the recorder.
  Journal journal;
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  // Keeps a reference to the journal, so the journal must be declared above it.
  UiTest::RecordingAudio audio{journal};
  WeakCallbacksStorage listener;
  Engine::CanvasGroup* group = nullptr;
};

TEST_F(UI_BaseWidgetTest, SpawnedInactiveHidesInstantlyAndSilently) {
  auto& w = Make(false);
  // There is no "sound 4", since a hiding at spawn is silent, and no "not showing", since the
  // widget never was showing.
  EXPECT_EQ(journal, (Journal{"start hiding", "object off", "complete hiding"}));
  EXPECT_FALSE(w.GetSceneObject().ActiveSelf());
  EXPECT_FALSE(w.IsShowing().Value());
}

TEST_F(UI_BaseWidgetTest, SpawnedActiveShowsInstantlyAndSilently) {
  auto& w = Make(true);
  // The same steps as an ordinary showing but without "sound 3", and ready follows at once because
  // nothing is animated.
  EXPECT_EQ(journal, (Journal{"showing", "start showing", "ready", "complete showing"}));
  EXPECT_TRUE(w.IsReady().Value());
  EXPECT_TRUE(w.IsContentLoaded().Value());
}

TEST_F(UI_BaseWidgetTest, AnimatedShowingAndHidingRunInOrder) {
  auto data = std::make_shared<UiTest::ManualAnimData>();
  auto& w = Make(false, [&](TestWidget& t) { t.openAnimationData = data; });
  // The data object remembers the last animation it made; the test keeps that one so it can end it
  // by hand.
  auto openAnim = data->last;
  journal.clear();
  w.ShowElement(true);
  // The object is switched on before anything else, and "ready" is absent until the animation
  // finishes.
  EXPECT_EQ(journal, (Journal{"object on", "showing", "sound 3", "start showing"}));
  EXPECT_FALSE(w.IsReady().Value());
  openAnim->Finish();
  EXPECT_EQ(journal, (Journal{"object on", "showing", "sound 3", "start showing", "ready",
                              "complete showing"}));
  journal.clear();
  w.ShowElement(false);
  // No closing animation is set, so the whole hiding runs within the one call. Readiness goes
  // first, and "not showing" comes only after the hiding is complete.
  EXPECT_EQ(journal, (Journal{"not ready", "sound 4", "start hiding", "object off",
                              "complete hiding", "not showing"}));
  EXPECT_FALSE(w.IsContentLoaded().Value());
}

TEST_F(UI_BaseWidgetTest, ShowElementFollowsTheWishAndTheParentState) {
  auto& w = Make(false);
  w.parentAllows = false;
  journal.clear();
  w.ShowElement(true);
  // The wish is stored even though the parent forbids showing: IsActiveSelf is the wish alone,
  // IsActive the wish together with the parent's state.
  EXPECT_TRUE(w.IsActiveSelf().Value());
  EXPECT_FALSE(w.IsActive().Value());
  EXPECT_TRUE(journal.empty());
  w.ShowElement(true);  // the same wish again changes nothing
  EXPECT_TRUE(journal.empty());
  w.parentAllows = true;
  w.UpdateState();
  // The stored wish takes effect once the parent allows it, without another ShowElement.
  EXPECT_TRUE(w.IsReady().Value());
}

TEST_F(UI_BaseWidgetTest, AShowWhileClosingNeverCompletesTheHiding) {
  auto open = std::make_shared<UiTest::ManualAnimData>();
  auto close = std::make_shared<UiTest::ManualAnimData>();
  auto& w = Make(true, [&](TestWidget& t) {
    t.openAnimationData = open;
    t.closeAnimationData = close;
  });
  // Kept before the widget is reopened, so the test can finish the very animation that was cut
  // short.
  auto closeAnim = close->last;
  w.ShowElement(false);
  w.ShowElement(true);
  journal.clear();
  closeAnim->Finish();  // stopped without its completion: nothing runs
  EXPECT_TRUE(journal.empty());
  // If the old closing still ran its completion, the object would be switched off here under a
  // widget that is being shown.
  EXPECT_TRUE(w.GetSceneObject().ActiveSelf());
  EXPECT_TRUE(w.IsShowing().Value());
  open->last->Finish();
  EXPECT_TRUE(w.IsReady().Value());
}

TEST_F(UI_BaseWidgetTest, InputIsOffWhileShowingUntilReady) {
  auto& w = Make(false, [](TestWidget& t) { t.disableInputOnShowing = true; });
  w.ShowElement(true);
  EXPECT_FALSE(group->Interactable());
  rt.Frame();  // the deferred ready flag comes back at the flush
  EXPECT_TRUE(w.IsContentLoadedAndReady().Value());
  EXPECT_TRUE(group->Interactable());
  w.ShowElement(false);
  // Input goes off within the call itself; only its return after a showing waits for the flush.
  EXPECT_FALSE(group->Interactable());
}

TEST_F(UI_BaseWidgetTest, BackKeyIsConsumedByTheBase) {
  auto& w = Make(true);
  EXPECT_TRUE(w.OnBackButton());
}

TEST_F(UI_BaseWidgetTest, GameTagIsThePrefixAndTheTypeName) {
  auto& w = Make(true);
  w.InitImpl("UI_ScreenWidget_", eWidgetType::HUD_Top);
  EXPECT_EQ(w.ElementGameTag(), "UI_ScreenWidget_HUD_Top");
  ASSERT_TRUE(w.ElementType().has_value());
  EXPECT_EQ(*w.ElementType(), BoxedEnum(eWidgetType::HUD_Top));
  // InitImpl also sets the tag on the widget, and it is the only one there.
  EXPECT_EQ(w.SettedGameTags(), (std::vector<std::string>{"UI_ScreenWidget_HUD_Top"}));
}

TEST_F(UI_BaseWidgetTest, LoadingIndicatorGoesWhenTheOpeningIsCutShort) {
  // Content loads are queued once the state is loaded, so the indicator shows.
  AppState::SetStateLoaded(true);
  // The indicator is a widget too, and it is made first so that the setup of the second one can
  // point to it.
  auto& indicator = Make(false);
  auto open = std::make_shared<UiTest::ManualAnimData>();
  auto& w = Make(false, [&](TestWidget& t) {
    // The opening is never finished by hand, so the hiding below is sure to interrupt it.
    t.openAnimationData = open;
    t.contentPrefabPath = "Prefabs/UI/Missing";
    t.contentLoadingWidget.Set(&indicator);
  });
  w.ShowElement(true);
  EXPECT_TRUE(indicator.IsActiveSelf().Value());
  w.ShowElement(false);  // before the opening completed
  EXPECT_FALSE(indicator.IsActiveSelf().Value());
  EXPECT_FALSE(w.IsContentLoaded().Value());
  // The frames give a load that was still queued time to arrive, so a null content afterwards
  // means it was really dropped.
  rt.Frame(3);  // the cancelled load delivers nothing
  EXPECT_EQ(w.BaseContentPtr(), nullptr);
}

TEST_F(UI_BaseWidgetTest, LoadingIndicatorGoesAtTheEndOfTheOpening) {
  AppState::SetStateLoaded(true);
  auto& indicator = Make(false);
  // Without an opening animation the opening ends inside ShowElement, and the indicator is already
  // gone when the call returns.
  auto& w = Make(false, [&](TestWidget& t) {
    t.contentPrefabPath = "Prefabs/UI/Missing";
    t.contentLoadingWidget.Set(&indicator);
  });
  w.ShowElement(true);
  EXPECT_TRUE(w.IsReady().Value());
  EXPECT_FALSE(indicator.IsActiveSelf().Value());
  // Ready speaks of the opening and not of the content: the widget is ready while its content is
  // still not loaded.
  EXPECT_FALSE(w.IsContentLoaded().Value());
}

}  // namespace
}  // namespace CoreGame
