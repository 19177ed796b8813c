/*
 * Checks rect transform arithmetic, canvas scaling and sorting, the order of a layout rebuild and
 * the screen's safe area. The formula tests need only a scene manager and read their results
 * straight after the setters, with no frame run. The canvas tests share a fixture whose runtime
 * owns the scene, and those that depend on the frame's update call Step before they read. Layout
 * order is observed through probe components that append to a journal held by the test. Screen
 * size and safe area are static state shared by all the tests, so a scope guard puts them back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/TestSupport.h"

namespace {

using Engine::Canvas;
using Engine::CanvasScaler;
using Engine::RectTransform;
using Engine::Runtime;
using Engine::SceneObject;
using Engine::TransformKind;
using EngineTest::Journal;
using ::testing::ElementsAre;

// Sets the static screen size for one scope. The destructor restores a fixed 1080 x 1920, not the
// size found on entry, and also drops any safe area set meanwhile. Tests that never set a size,
// such as the camera canvas one, count on those values.
struct ScreenSize {
  ScreenSize(int w, int h) { Engine::Screen::SetSize(w, h); }
  ~ScreenSize() {
    Engine::Screen::SetSize(1080, 1920);
    Engine::Screen::ResetSafeArea();
  }
};

class UiFixture : public ::testing::Test {
 protected:
  // Declaration order matters here: the runtime is given the clock's address, and root and canvas
  // are references to objects that the runtime's scene holds.
  Engine::ManualClock clock{0};
  Runtime runtime{Runtime::Options{&clock, {}, 1.0f / 60.0f}};
  SceneObject& root = runtime.Scenes().ActiveScene().CreateObject("Canvas", TransformKind::Rect);
  Canvas& canvas = root.AddComponent<Canvas>();

  RectTransform& Node(SceneObject& parent, const char* name) {
    return *parent.CreateChild(name, TransformKind::Rect).GetRectTransform();
  }
};

// Anchor formulas as exact floats: offsets from position, size and pivot,
// and the rectangle from anchors inside the parent.
TEST(RectTransformFormulas, OffsetsAndRectFollowTheAnchorFormulasExactly) {
  struct Case {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10.0f, -20.0f}, {200.0f, 50.0f}},
      {"stretched", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.3f, 0.7f}, {1.5f, 2.25f}, {-40.0f, -10.0f}},
      {"bottom bar", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 350.0f}, {0.0f, 120.0f}},
      {"odd pivot", {0.1f, 0.2f}, {0.9f, 0.6f}, {0.33f, 0.67f}, {7.1f, -3.3f}, {12.7f, 8.9f}},
  };
  Engine::SceneManager m;
  SceneObject& parent = m.ActiveScene().CreateObject("p", TransformKind::Rect);
  parent.GetRectTransform()->SetSizeDelta({1080.0f, 1920.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& r = *parent.CreateChild(c.name, TransformKind::Rect).GetRectTransform();
    r.SetAnchorMin(c.anchorMin);
    r.SetAnchorMax(c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetAnchoredPosition(c.position);
    r.SetSizeDelta(c.size);
    // The pivot splits the size around the position. In the centred case this gives (10 - 100, -20
    // - 25) = (-90, -45) for the lower offset and (110, 5) for the upper. The comparisons are
    // exact, so regrouping the arithmetic can change the last bit and fail them.
    const glm::vec2 offsetMin = c.position - c.size * c.pivot;
    const glm::vec2 offsetMax = c.position + c.size * (glm::vec2(1.0f) - c.pivot);
    EXPECT_EQ(r.OffsetMin(), offsetMin);
    EXPECT_EQ(r.OffsetMax(), offsetMax);
    // The anchors contribute their share of the parent and the size delta is added to it: the
    // stretched case gives 1080 - 40 = 1040 by 1920 - 10 = 1910. The rectangle is relative to the
    // pivot, hence a minimum of -pivot * size.
    const glm::vec2 size = glm::vec2(1080.0f, 1920.0f) * (c.anchorMax - c.anchorMin) + c.size;
    EXPECT_EQ(r.GetRect().Size(), size);
    EXPECT_EQ(r.GetRect().Min(), -c.pivot * size);
    // Setting an offset back to what it reads changes nothing.
    r.SetOffsetMin(r.OffsetMin());
    r.SetOffsetMax(r.OffsetMax());
    EXPECT_EQ(r.AnchoredPosition(), c.position);
    EXPECT_EQ(r.SizeDelta(), c.size);
  }
}

TEST(RectTransformFormulas, InsetFromEdgesAndSizeWithAnchors) {
  Engine::SceneManager m;
  SceneObject& parent = m.ActiveScene().CreateObject("p", TransformKind::Rect);
  parent.GetRectTransform()->SetSizeDelta({400.0f, 300.0f});
  RectTransform& r = *parent.CreateChild("c", TransformKind::Rect).GetRectTransform();
  r.SetPivot({0.25f, 0.5f});
  r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10.0f, 100.0f);
  r.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20.0f, 50.0f);
  // Corner 0 is bottom left, 1 is top left, and 2 and 3 lie on the right edge. The left inset
  // gives -200 + 10 = -190 and a right edge at -90; the top inset gives 150 - 20 = 130 and a
  // bottom at 80.
  const auto corners = r.GetWorldCorners();
  // Parent rect spans -200..200 x -150..150.
  EXPECT_FLOAT_EQ(corners[0].x, -190.0f);
  EXPECT_FLOAT_EQ(corners[2].x, -90.0f);
  EXPECT_FLOAT_EQ(corners[1].y, 130.0f);
  EXPECT_FLOAT_EQ(corners[0].y, 80.0f);
  r.SetAnchorMin({0.0f, 0.0f});
  r.SetAnchorMax({0.5f, 1.0f});
  // The anchors now span half of the parent's 400, which is 200, so a width of 150 needs a size
  // delta of -50.
  r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150.0f);
  EXPECT_FLOAT_EQ(r.GetRect().width, 150.0f);
  EXPECT_FLOAT_EQ(r.SizeDelta().x, -50.0f);
}

TEST_F(UiFixture, RootCanvasTakesTheScreenThroughItsScaler) {
  struct Case {
    const char* name;
    int w, h;
    float match;
    float scale;
  };
  // Match 0 takes the width ratio, 540 / 1080 = 0.5, and match 1 the height ratio. Halfway between
  // ratios 2 and 1 the expected scale is their geometric mean, the square root of 2, not 1.5.
  const Case cases[] = {
      {"reference screen", 1080, 1920, 0.0f, 1.0f},
      {"half width, match width", 540, 960, 0.0f, 0.5f},
      {"wider, match height", 2160, 1920, 1.0f, 1.0f},
      {"wider, halfway", 2160, 1920, 0.5f, 1.41421354f},
  };
  auto& scaler = root.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
  RectTransform& bar = Node(root, "bar");
  bar.SetAnchorMin({0.0f, 0.0f});
  bar.SetAnchorMax({1.0f, 0.0f});
  bar.SetPivot({0.5f, 0.0f});
  bar.SetSizeDelta({0.0f, 100.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The guard has to live through the Step and the checks, because the canvas picks up the
    // screen size during the frame.
    ScreenSize screen(c.w, c.h);
    scaler.SetMatchWidthOrHeight(c.match);
    runtime.Step(0.016f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.scale);
    const auto corners = bar.GetWorldCorners();
    // The bar spans the screen's width in pixels and 100 reference units high.
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[3].x, static_cast<float>(c.w), 1e-2f);
    EXPECT_NEAR(corners[1].y - corners[0].y, 100.0f * c.scale, 1e-3f);
    EXPECT_NEAR(Engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]).y, 0.0f,
                1e-3f);
  }
}

TEST_F(UiFixture, NestedCanvasesSortByTheirOverrideAndFindTheirRoot) {
  SceneObject& popup = root.CreateChild("popup", TransformKind::Rect);
  Canvas& nested = popup.AddComponent<Canvas>();
  SceneObject& inner = popup.CreateChild("inner", TransformKind::Rect);
  Canvas& plain = inner.AddComponent<Canvas>();
  canvas.SetSortingOrder(3);
  EXPECT_TRUE(canvas.IsRootCanvas());
  EXPECT_FALSE(nested.IsRootCanvas());
  EXPECT_EQ(&plain.RootCanvas(), &canvas);
  // Without an override of its own, a canvas reports the order of the nearest one above that has
  // it, or else the root's: 3 here, then 10 once the popup overrides.
  EXPECT_EQ(plain.SortingOrder(), 3);
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(10);
  EXPECT_EQ(plain.SortingOrder(), 10);
  EXPECT_EQ(runtime.CanvasUpdates().Canvases().size(), 3u);
  // Takes out both the popup's canvas and the one inside it, leaving the root.
  popup.SetActive(false);
  EXPECT_EQ(runtime.CanvasUpdates().Canvases().size(), 1u);
}

TEST_F(UiFixture, CameraCanvasFillsTheCameraViewAndMapsScreenPoints) {
  SceneObject& eye = runtime.Scenes().ActiveScene().CreateObject("cam");
  auto& cam = eye.AddComponent<Engine::Camera>();
  cam.SetOrthographic(true);
  cam.SetOrthographicSize(9.6f);
  eye.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  canvas.SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&cam);
  canvas.SetPlaneDistance(5.0f);
  RectTransform& child = Node(root, "child");
  runtime.Step(0.016f);
  EXPECT_EQ(canvas.EventCamera(), &cam);
  const auto corners = root.GetRectTransform()->GetWorldCorners();
  // The orthographic size is half the view's height, so the canvas is 2 * 9.6 = 19.2 high. Its
  // plane lies 5 in front of a camera at z = -10, hence -5.
  EXPECT_NEAR(corners[1].y - corners[0].y, 19.2f, 1e-4f);
  EXPECT_NEAR(corners[0].z, -5.0f, 1e-4f);
  glm::vec2 local;
  // The point is 50 pixels right of the centre of a 1080 x 1920 screen. At 19.2 / 1920 = 0.01
  // world units a pixel that is 0.5 in the world, and 50 again in the canvas's own units.
  ASSERT_TRUE(Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      child, {540.0f + 50.0f, 960.0f}, &cam, local));
  EXPECT_NEAR(local.x, 50.0f, 1e-2f);
  EXPECT_NEAR(local.y, 0.0f, 1e-2f);
}

// A layout element and controller that journal what the rebuild asks of them.
class Probe : public Engine::Component, public Engine::ILayoutElement, public Engine::ILayoutGroup {
 public:
  // Must be set before a callback runs, since Log dereferences it unchecked.
  Journal* journal = nullptr;
  std::string tag;
  void CalculateLayoutInputHorizontal() override { Log("inputX"); }
  void CalculateLayoutInputVertical() override { Log("inputY"); }
  void SetLayoutHorizontal() override { Log("setX"); }
  void SetLayoutVertical() override { Log("setY"); }

 protected:
  void OnEndOfFrameUpdate() override { Log("endOfFrame"); }

 private:
  void Log(const char* what) { journal->push_back(tag + "." + what); }
};

class FrameProbe : public Engine::Component {
 public:
  // The journal is a local of the test body and goes before the fixture's runtime does, so an
  // object carrying this component should be destroyed within the test.
  Journal* journal = nullptr;

 protected:
  void OnDestroy() override { journal->push_back("destroyed"); }
};

TEST_F(UiFixture, MarkedLayoutsRebuildOnceAfterDestroysInFourWalks) {
  Journal journal;
  SceneObject& group = root.CreateChild("group", TransformKind::Rect);
  auto& parent = group.AddComponent<Probe>();
  parent.journal = &journal;
  parent.tag = "group";
  // Only the group asks for this call, so the item never journals an endOfFrame.
  parent.SetReceivesEndOfFrameUpdate(true);
  SceneObject& item = group.CreateChild("item", TransformKind::Rect);
  auto& child = item.AddComponent<Probe>();
  child.journal = &journal;
  child.tag = "item";
  SceneObject& doomed = root.CreateChild("doomed", TransformKind::Rect);
  doomed.AddComponent<FrameProbe>().journal = &journal;
  // Lets a frame deal with whatever the setup queued, so that the journal cleared next records
  // only the marks made below.
  runtime.Step(0.016f);
  journal.clear();

  // The item's change rebuilds from its group; two marks, one rebuild.
  Engine::LayoutRebuilder::MarkLayoutForRebuild(*item.GetRectTransform());
  Engine::LayoutRebuilder::MarkLayoutForRebuild(*group.GetRectTransform());
  EXPECT_EQ(runtime.CanvasUpdates().PendingRebuildCount(), 1u);
  Engine::Destroy(&doomed);
  runtime.Step(0.016f);
  // Inputs run child first, so a group can measure from its children; the set calls run parent
  // first, so a child is laid out inside a size already decided. The horizontal axis finishes
  // before the vertical one starts, which lets heights depend on final widths.
  EXPECT_THAT(journal, ElementsAre("group.endOfFrame", "destroyed", "item.inputX", "group.inputX",
                                   "group.setX", "item.setX", "item.inputY", "group.inputY",
                                   "group.setY", "item.setY"));
  journal.clear();
  runtime.Step(0.016f);
  EXPECT_THAT(journal, ElementsAre("group.endOfFrame"));

  // A reader that measures before the frame serves the queued rebuild at
  // once; the frame has none left to do.
  Engine::LayoutRebuilder::MarkLayoutForRebuild(*group.GetRectTransform());
  journal.clear();
  EXPECT_TRUE(runtime.CanvasUpdates().RebuildNowIfQueued(*group.GetRectTransform()));
  EXPECT_THAT(journal, ElementsAre("item.inputX", "group.inputX", "group.setX", "item.setX",
                                   "item.inputY", "group.inputY", "group.setY", "item.setY"));
  EXPECT_FALSE(runtime.CanvasUpdates().RebuildNowIfQueued(*group.GetRectTransform()));
  journal.clear();
  runtime.Step(0.016f);
  EXPECT_THAT(journal, ElementsAre("group.endOfFrame"));

  // A queued root destroyed before the update is skipped.
  Engine::LayoutRebuilder::MarkLayoutForRebuild(*group.GetRectTransform());
  Engine::Destroy(&group);
  // Cleared after the Destroy call, so the check covers the Step alone. An empty journal shows
  // that the destroyed group gets no end-of-frame call either.
  journal.clear();
  runtime.Step(0.016f);
  EXPECT_TRUE(journal.empty());
}

TEST(SafeArea, FollowsTheScreenUntilSet) {
  ScreenSize screen(1080, 1920);
  EXPECT_EQ(Engine::Screen::SafeArea().height, 1920.0f);
  // Leaves 96 free at the bottom and, as 96 + 1728 = 1824, another 96 at the top. The guard's
  // destructor resets this for later tests.
  Engine::Screen::SetSafeArea({0.0f, 96.0f, 1080.0f, 1728.0f});
  EXPECT_EQ(Engine::Screen::SafeArea().y, 96.0f);
}

}  // namespace
