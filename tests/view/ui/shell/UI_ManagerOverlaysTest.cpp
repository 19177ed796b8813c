// The UI manager's overlays: the loading screen over the baked background
// from each desync until the load completes, and the dialogs it drives.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/RecordingOverlays.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_Screen.h"
#include "view/ui/shell/UI_BakedScreenBackground.h"
#include "view/ui/shell/UI_Manager.h"

namespace CoreGame {
namespace {

// Drives the manager against recording doubles and checks what it asks of its overlays. SetUp
// builds the manager, a loader holding a recording loading screen, the baked background and two
// recording dialogs, then wires them into the manager's fields. The doubles write to one shared
// journal, so a test compares a single sequence and also catches a wrong order between widgets.
// Tests start the flow through the static AppState events or by calling the manager directly, and
// clear the journal between phases.
class UI_ManagerOverlaysTest : public testing::Test {
 protected:
  void SetUp() override {
    // The screenshot sizes expected below follow from these numbers: 0.3 of 1000 by 2000 is 300 by
    // 600.
    Engine::Screen::SetSize(1000, 2000);
    auto& scene = rt.Scenes().ActiveScene();
    // Widgets watch the manager's blocked tags: it comes first.
    auto& object = scene.CreateObject("ui", Engine::TransformKind::Rect);
    manager = &object.AddComponent<UI_Manager>();
    BaseUtils::TryInitialize(*manager);
    auto& loaderObject = scene.CreateObject("resync", Engine::TransformKind::Rect);
    auto& screenObject = scene.CreateObject("loading", Engine::TransformKind::Rect);
    screenObject.SetParent(&loaderObject, false);
    loading = &screenObject.AddComponent<UiTest::RecordingLoadingScreen>();
    loading->journal = &journal;
    auto& loader = loaderObject.AddComponent<CoreGameImpl::PrefabLoader>();
    // Hands the loader a ready instance, so that showing the loading screen through it reaches the
    // recording double and lands in the journal.
    loader.EditorUpdateInstanceRef(&screenObject);
    BaseUtils::TryInitialize(loader);

    auto& backgroundObject = scene.CreateObject("baked", Engine::TransformKind::Rect);
    background = &backgroundObject.AddComponent<UI_BakedScreenBackground>();
    background->background = &backgroundObject.AddComponent<Engine::RawImage>();
    BaseUtils::TryInitialize(*background);

    box = &Widget<UiTest::RecordingMessageBox>();
    box->journal = &journal;
    privacy = &Widget<UiTest::RecordingPrivacyPolicy>();
    privacy->journal = &journal;

    // The manager looks at these fields when it needs an overlay, not once at initialisation:
    // MissingOverlaysAreSkipped clears two of them after SetUp and the change takes effect.
    manager->resyncWidget = &loader;
    manager->bakedBackground = background;
    manager->loadingMessageBoxWidget = box;
    manager->privacyPolicyWidget = privacy;
  }

  template <class T>
  T& Widget() {
    auto& object = rt.Scenes().ActiveScene().CreateObject("w", Engine::TransformKind::Rect);
    auto& w = object.AddComponent<T>();
    BaseUtils::TryInitialize(w);
    return w;
  }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  UiTest::Journal journal;
  UiTest::RecordingLoadingScreen* loading = nullptr;
  UiTest::RecordingMessageBox* box = nullptr;
  UiTest::RecordingPrivacyPolicy* privacy = nullptr;
  UI_BakedScreenBackground* background = nullptr;
  UI_Manager* manager = nullptr;
};

TEST_F(UI_ManagerOverlaysTest, DesyncCoversTheGameUntilTheLoadCompletes) {
  EXPECT_FALSE(background->GetSceneObject().ActiveSelf());
  // Latches a button so that the check after the event proves the desync frees it.
  UI_Manager::SetClickedButton(4);
  AppState::StatePrepareToDesyncEvent().Invoke(nullptr, eDesyncStateReason::ConnectionLost);
  // The whole sequence is compared: the message box must be hidden before the loading screen
  // appears, and an extra call would fail too.
  EXPECT_EQ(journal, (UiTest::Journal{"box hide", "loading show ConnectionLost"}));
  EXPECT_FALSE(UI_Manager::IsAnyButtonClicked());
  EXPECT_FALSE(privacy->IsActiveSelf().Value());
  ASSERT_TRUE(background->IsActive());
  EXPECT_TRUE(background->GetSceneObject().ActiveSelf());
  // 0.3 of the screen, each side truncated.
  ASSERT_NE(background->Screenshot(), nullptr);
  EXPECT_EQ(background->Screenshot()->width, 300);
  EXPECT_EQ(background->Screenshot()->height, 600);
  // The image must show the very texture that Screenshot() returns, not another of the same size.
  EXPECT_EQ(background->background.Get()->GetTexture(), background->Screenshot());

  journal.clear();
  AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  EXPECT_EQ(journal, (UiTest::Journal{"loading hide"}));
  EXPECT_FALSE(background->IsActive());
  // The capture is dropped together with the background, not kept after the load.
  EXPECT_EQ(background->Screenshot(), nullptr);
  EXPECT_FALSE(background->GetSceneObject().ActiveSelf());

  // The listener went with the first completion.
  journal.clear();
  AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  EXPECT_TRUE(journal.empty());
}

TEST_F(UI_ManagerOverlaysTest, SecondDesyncTakesNoSecondScreenshotAndHidesOnce) {
  manager->ShowResyncWidget(eDesyncStateReason::StartLoading);
  const auto first = background->Screenshot();
  // A second desync arrives while the first is still covered. The screen now shows the overlay, so
  // a new capture would no longer hold the game's picture.
  manager->ShowResyncWidget(eDesyncStateReason::PredictionError);
  EXPECT_EQ(background->Screenshot(), first);
  journal.clear();
  AppState::StateCompleteLoadingEvent().Invoke(nullptr);
  // Two desyncs and one completion give one hide, so the second call must not add a second
  // completion listener.
  EXPECT_EQ(journal, (UiTest::Journal{"loading hide"}));
}

TEST_F(UI_ManagerOverlaysTest, DialogsGoThroughTheirWidgets) {
  manager->ShowSystemErrorWidget("Oops", "No network", "Retry", true, {});
  manager->HideSystemErrorWidget();
  WeakCallbacksStorage storage;
  manager->ShowPrivacyPolicyWidget(WeakDelegateArgs1<bool>(storage, [](bool) {}));
  EXPECT_TRUE(privacy->IsActiveSelf().Value());
  // The box records its arguments joined by bars, with the true flag written as the final "hide".
  EXPECT_EQ(journal,
            (UiTest::Journal{"box show Oops|No network|Retry|hide", "box hide", "privacy show"}));
}

TEST_F(UI_ManagerOverlaysTest, MissingOverlaysAreSkipped) {
  // A scene without them gets the rest of the steps.
  manager->bakedBackground = nullptr;
  // With both fields null there is no "loading show" in the journal, yet the message box, still
  // wired, is hidden as usual.
  manager->resyncWidget = nullptr;
  journal.clear();
  manager->ShowResyncWidget(eDesyncStateReason::Testing);
  EXPECT_EQ(journal, (UiTest::Journal{"box hide"}));
}

}  // namespace
}  // namespace CoreGame
