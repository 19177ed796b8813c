// The edit HUD hangs from the middle of the bottom edge of the edited
// object's screen rectangle, follows it frame by frame, and stays whole on
// the screen when the object stands at an edge.
#include <memory>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/events/WeakEvent.h"
#include "core/properties/EventedProperty.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/ui/shop/UI_EditEnvObjectHUD.h"
#include "view/world/environment/IV_EnvObjectEditor.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/toolkit/IBoundsCustomTarget.h"
#include "view/world/toolkit/V_Bounds.h"

namespace CoreGame {
namespace {

// Placed before the object's view, so the bounds read this rectangle.
class ScriptedShape final : public Engine::Component, public IBoundsCustomTarget {
 public:
  bool IsUseCustomBounds() const override { return true; }
  void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override {
    min = rect.Min();
    max = rect.Max();
  }
  // Left empty, as the tests place the HUD by the screen rectangle alone.
  Engine::Bounds CalcWorldBounds() override { return {}; }
  Engine::Rect rect;
};

// Supplies a target and fixed permissions; the commands do nothing. The tests move the object by
// changing the scripted rectangle, not through the editor.
class FakeEditor final : public IV_EnvObjectEditor {
 public:
  bool IsCompleted() const override { return completed; }
  bool CanBeRotated() const override { return true; }
  bool CanBeRemoved() const override { return false; }
  bool CanChangeStyles() const override { return false; }
  ReadyProperty& IsReady() override { return ready; }
  IWeakEventArgs0& OnCompleteEvent() override { return completeEvent; }
  V_EnvObject* Target() const override { return target; }
  const CoreGameImpl::SD_EnvObject* TargetStaticData() const override { return nullptr; }
  void Rotate() override {}
  void Remove() override {}
  void Complete() override {}
  void Cancel() override {}

  V_EnvObject* target = nullptr;
  bool completed = false;
  EventedProperty<Engine::Object, bool> ready{false};
  WeakEvent<> completeEvent;
};

class UI_EditEnvObjectHUDTest : public testing::Test {
 protected:
  void SetUp() override {
    // The screen is process-wide: these numbers are for 1080 x 1920, the
    // overlay UI in screen pixels.
    Engine::Screen::SetSize(1080, 1920);
    Scene().CreateObject("rig").AddComponent<CameraManager>();
    auto& root = Scene().CreateObject("ui", Engine::TransformKind::Rect);
    root.GetRectTransform()->SetSizeDelta({1080.0f, 1920.0f});
    // Centred at (540, 960) with the size above, the root covers 0 to 1080 by 0 to 1920, so world
    // corners can be read as screen pixels.
    root.GetTransform().SetPosition({540.0f, 960.0f, 0.0f});
    auto& hudObject = root.CreateChild("hud", Engine::TransformKind::Rect);
    Engine::RectTransform& rect = *hudObject.GetRectTransform();
    rect.SetAnchorMin({0.5f, 0.0f});
    rect.SetAnchorMax({0.5f, 0.0f});
    // The pivot is the middle of the top edge, so the HUD's position is the point it hangs from:
    // 200 pixels to either side and 100 down.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({400.0f, 100.0f});
    hud = &hudObject.AddComponent<UI_EditEnvObjectHUD>();
    BaseUtils::TryInitialize(*hud);
    auto& placed = Scene().CreateObject("table");
    shape = &placed.AddComponent<ScriptedShape>();
    editor.target = &placed.AddComponent<V_EnvObject>();
  }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  void Frame() { rt.Runtime().Step(0.1f); }
  // The HUD's rectangle on the screen: (left, bottom, right, top).
  glm::vec4 HudOnScreen() const {
    // Corner 0 is the bottom left and corner 2 the top right.
    const auto corners = hud->GetSceneObject().GetRectTransform()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  }

  CoreGameTest::CoreTestRuntime rt;
  UI_EditEnvObjectHUD* hud = nullptr;
  ScriptedShape* shape = nullptr;
  FakeEditor editor;
};

TEST_F(UI_EditEnvObjectHUDTest, HangsBelowTheObjectAndFollowsItWhileItMoves) {
  shape->rect = {300, 800, 200, 100};
  hud->MountModel(editor, nullptr, true);
  ASSERT_NE(hud->EditObjectBounds(), nullptr);
  EXPECT_TRUE(hud->EditObjectBounds()->IsContainBoundsTarget(editor.target->GetSceneObject()));
  // The rectangle is x, y, width, height, so the middle of its bottom edge is (300 + 100, 800).
  // The HUD spans 400 ± 200 across and 700 to 800 in height. No frame has run yet, so mounting
  // must place it.
  EXPECT_EQ(HudOnScreen(), glm::vec4(200, 700, 600, 800)) << "placed at once, under the object";
  Frame();  // the mounting frame's end

  shape->rect = {500, 1200, 100, 50};  // dragged
  Frame();
  // The bottom middle is now (550, 1200), which gives 350 to 750 and 1100 to 1200.
  EXPECT_EQ(HudOnScreen(), glm::vec4(350, 1100, 750, 1200));
  // A second frame without movement would expose a position that is added to each time instead of
  // worked out afresh.
  Frame();
  EXPECT_EQ(HudOnScreen(), glm::vec4(350, 1100, 750, 1200)) << "a still object, a still HUD";
}

TEST_F(UI_EditEnvObjectHUDTest, AnObjectAtAnEdgeKeepsTheWholeHudOnTheScreen) {
  struct Case {
    const char* where;
    Engine::Rect object;
    glm::vec4 expected;
  };
  // Each expected rectangle is the hanging position pushed back by the overshoot. On the left the
  // middle is 30, so -170 to 230 becomes 0 to 400; on the right 860 to 1260 becomes 680 to 1080.
  // At the bottom -60 to 40 becomes 0 to 100, so the HUD then overlaps the object. In the corner
  // both axes are corrected.
  const Case cases[] = {
      {"left", {0, 800, 60, 100}, {0, 700, 400, 800}},
      {"right", {1040, 800, 40, 100}, {680, 700, 1080, 800}},
      {"bottom", {500, 40, 80, 100}, {340, 0, 740, 100}},
      {"top, beyond the screen", {500, 1960, 80, 100}, {340, 1820, 740, 1920}},
      {"bottom left corner", {-30, 20, 60, 60}, {0, 0, 400, 100}},
  };
  // Mounted once for all cases, so each starts from the pushed position of the one before and a
  // correction must not carry over.
  hud->MountModel(editor, nullptr, true);
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    shape->rect = c.object;
    Frame();
    EXPECT_EQ(HudOnScreen(), c.expected);
  }
}

}  // namespace
}  // namespace CoreGame
