// Canvas scaling by aspect ratio, the safe area, and canvas-group fades.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/world/support/FakeCutoutController.h"
#include "view/world/toolkit/UI_CanvasCorrector.h"
#include "view/world/toolkit/UI_CanvasGroupControl.h"
#include "view/world/toolkit/UI_CanvasScalerInitializer.h"

namespace {

using namespace CoreGame;

// Components are filled in, attached to a scene object and initialized, and the tests then read
// back what they wrote to the engine's scaler, rect anchors or canvas group. Screen size, safe
// area and the square-screen flag are static state shared by the tests of the process, so the
// fixture puts them back at the end. Time moves only when a test steps the runtime, which makes
// alpha values at a given moment predictable. The fade tests use a derived fixture that adds one
// canvas group and its control.
class CanvasComponentsTest : public ::testing::Test {
 protected:
  // Without this the next test would start from the last size set, such as 1536 x 2048, and from a
  // raised square-screen flag.
  ~CanvasComponentsTest() override {
    Engine::Screen::SetSize(1080, 1920);
    Engine::Screen::ResetSafeArea();
    UI_CanvasScalerInitializer::IsSquareScreen = false;
  }
  // Quarter-second frames, so fades land on exact values.
  void Seconds(float s) {
    // 0.25 has an exact binary form, so t gathers no rounding error: 0.5 gives two frames. A time
    // between frames is rounded up, so 0.3 would also run two.
    for (float t = 0.0f; t < s - 1e-6f; t += 0.25f)
      rt.Runtime().Step(0.25f);
  }
  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }

  CoreGameTest::CoreTestRuntime rt;
};

TEST_F(CanvasComponentsTest, ReferenceResolutionByAspectRatio) {
  struct Case {
    int width, height;
    glm::vec2 resolution;
    float match;
    bool square;
  };
  const Case cases[] = {
      {1080, 1920, {1027, 1825}, 0.0f, false},  // r = 1.78
      {1080, 1600, {1027, 1836}, 1.0f, true},   // r = 1.48
      {1536, 2048, {1027, 2020}, 1.0f, true},   // r = 1.33
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    // The size must be in place before the component is initialized, since the expected resolution
    // follows from it.
    Engine::Screen::SetSize(c.width, c.height);
    auto& canvas = Scene().CreateObject("canvas", Engine::TransformKind::Rect);
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    // Neither 0 nor 1, so each expected match value has to be written by the component.
    scaler.SetMatchWidthOrHeight(0.5f);
    auto init = std::make_unique<UI_CanvasScalerInitializer>();
    init->canvasScaler.Set(&scaler);
    auto& component =
        static_cast<UI_CanvasScalerInitializer&>(canvas.AttachComponent(std::move(init)));
    BaseUtils::TryInitialize(component);
    EXPECT_EQ(scaler.ReferenceResolution(), c.resolution);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), c.match);
    EXPECT_EQ(UI_CanvasScalerInitializer::IsSquareScreen, c.square);
    rt.Scenes().DestroyImmediate(canvas);
  }
}

TEST_F(CanvasComponentsTest, SafeAreaSetsAnchorsAndFollowsChanges) {
  // A local, so it goes away before the fixture's runtime does. The canvas is therefore destroyed
  // inside the test, while the controller still exists.
  WorldViewTest::FakeCutoutController cutout;
  cutout.area = {0, 100, 1080, 1720};
  auto& canvas = Scene().CreateObject("canvas", Engine::TransformKind::Rect);
  auto& panel = canvas.CreateChild("panel", Engine::TransformKind::Rect);
  auto corrector = std::make_unique<UI_CanvasCorrector>();
  corrector->rects.items.resize(1);
  corrector->rects.items[0].Set(panel.GetRectTransform());
  auto& component = static_cast<UI_CanvasCorrector&>(canvas.AttachComponent(std::move(corrector)));
  BaseUtils::TryInitialize(component);
  EXPECT_EQ(panel.GetRectTransform()->AnchorMin().x, 0.0f);
  // The area starts at 100 and is 1720 high on a 1920 high screen: 100 / 1920 = 0.052 and 1820 /
  // 1920 = 0.948.
  EXPECT_NEAR(panel.GetRectTransform()->AnchorMin().y, 0.052f, 1e-3f);
  EXPECT_EQ(panel.GetRectTransform()->AnchorMax().x, 1.0f);
  EXPECT_NEAR(panel.GetRectTransform()->AnchorMax().y, 0.948f, 1e-3f);
  // Now the sides are cut: 108 / 1080 = 0.1 and (108 + 864) / 1080 = 0.9. No second initialization
  // is made, so the new anchors come from the subscription.
  cutout.ChangeArea({108, 0, 864, 1920});
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->AnchorMin().x, 0.1f);
  EXPECT_FLOAT_EQ(panel.GetRectTransform()->AnchorMax().x, 0.9f);
  EXPECT_EQ(cutout.journal, std::vector<std::string>{"subscribe"});
  // Gone with the component: a later change reaches nobody.
  rt.Scenes().DestroyImmediate(canvas);
  cutout.ChangeArea({0, 0, 1080, 1920});
}

// Puts the control and its canvas group on one object. The base fixture is complete before this
// constructor runs, so Scene() can be used in it.
class GroupControl : public CanvasComponentsTest {
 protected:
  GroupControl() {
    auto& object = Scene().CreateObject("hud", Engine::TransformKind::Rect);
    group = &object.AddComponent<Engine::CanvasGroup>();
    auto made = std::make_unique<UI_CanvasGroupControl>();
    made->canvasGroup.Set(group);
    control = &static_cast<UI_CanvasGroupControl&>(object.AttachComponent(std::move(made)));
  }
  Engine::CanvasGroup* group = nullptr;
  UI_CanvasGroupControl* control = nullptr;
};

TEST_F(GroupControl, InstantHideThenShowFadesBack) {
  // The checks follow without a frame in between, so the instant form must write alpha and both
  // flags within the call.
  control->Hide(true);
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksRaycasts());
  control->Hide(true);  // already hidden: nothing
  // Input returns at once while alpha climbs from 0 to 1 over one second, hence 0.5 after half of
  // it.
  control->Show();
  EXPECT_TRUE(group->Interactable());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_FALSE(control->IsFading());
}

TEST_F(GroupControl, DisabledWinsOverShowUntilEnabled) {
  control->disableTime = 0.5f;
  control->Disable();
  // Neither call lifts the disabled state: alpha settles at 0.1 and input stays off until Enable,
  // which restores input at once and fades alpha back.
  control->Hide();
  control->Show();
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.1f);
  EXPECT_FALSE(group->Interactable());
  control->Enable();
  EXPECT_TRUE(group->Interactable());
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(GroupControl, ChangeAlphaAtOnceOrAtItsSpeed) {
  control->ChangeAlpha(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(control->Alpha(), 0.5f);
  control->SetAlpha(1.0f);
  // The speed comes from distance over time: (1 - 0.5) / 2 = 0.25 per second, so one second leads
  // to 0.75.
  control->ChangeAlpha(0.5f, 2.0f);  // 0.25 per second
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
  control->ChangeAlpha(0.5f, 0.25f);  // the same target: the speed stays
  // At 0.25 per second half a second takes 0.125 off 0.75. A further second would pass the target,
  // and alpha stops at 0.5 instead.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.625f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
}

TEST_F(GroupControl, InactiveTakesTargetsAtOnceAndAnInterruptedFadeGoesOn) {
  control->ChangeAlpha(0.0f, 1.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  // The fade is held, not dropped: a second passes at 0.5, and after reactivation the remaining
  // half second brings it to 0.
  control->GetSceneObject().SetActive(false);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  control->GetSceneObject().SetActive(true);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  control->GetSceneObject().SetActive(false);
  // An inactive object gets no fade to run, so the one-second duration is ignored and the target
  // is written directly.
  control->ChangeAlpha(0.7f, 1.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.7f);
  // Wanted flags are kept while hidden and return on show.
  control->GetSceneObject().SetActive(true);
  // Only this flag is switched off, so the raycast flag coming back as true shows that the two are
  // remembered separately.
  control->SetIsInteractable(false);
  control->Hide(true);
  control->Show();
  EXPECT_FALSE(group->Interactable());
  EXPECT_TRUE(group->BlocksRaycasts());
}

}  // namespace
