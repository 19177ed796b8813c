// Content, minimum-size, spacing and text fitters, the fixed row and the
// on-screen test.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_ContentFitters.h"
#include "view/ui/framework/UI_HorizontalGroup.h"
#include "view/ui/framework/UI_RectExtensions.h"
#include "view/ui/framework/UI_TextFitter.h"

namespace CoreGame {
namespace {

// Checks components that derive a size, a spacing or child positions from the objects around them,
// and the test of which rectangle corners lie on screen. Objects get explicit sizes, so each
// expected value can be worked out by hand. Most fitters are triggered by a direct update call;
// nested fitters and object destruction need a runtime step before their effect is seen. Several
// tests keep changing the same object, so an expectation may hold a value left by an earlier step.
class UI_LayoutFittersTest : public testing::Test {
 protected:
  Engine::SceneObject& Object(const char* name,
                              glm::vec2 size,
                              Engine::SceneObject* parent = nullptr) {
    auto& o = rt.Scenes().ActiveScene().CreateObject(name, Engine::TransformKind::Rect);
    if (parent != nullptr)
      o.SetParent(parent, false);
    // The size is written after the parent is set, so it is the last change made to the rectangle.
    o.GetRectTransform()->SetSizeDelta(size);
    return o;
  }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
};

TEST_F(UI_LayoutFittersTest, CustomFitterSumsTheActiveContentsAlongItsAxis) {
  auto& root = Object("root", {7.0f, 33.0f});
  auto& fitter = root.AddComponent<UI_CustomContentFitter>();
  // Leaves UpdateSize as the only thing that changes the size, so the fields can be altered
  // between two calls.
  fitter.autoUpdate = false;
  for (float w : {100.0f, 50.0f, 30.0f})
    fitter.contents.items.emplace_back().Set(Object("c", {w, 10.0f}, &root).GetRectTransform());
  // The middle entry, 50 wide, is switched off: 100 + 30 = 130. The height stays 33, as only the
  // fitted axis is written.
  fitter.contents[1]->GetSceneObject().SetActive(false);
  fitter.UpdateSize();
  EXPECT_EQ(root.GetRectTransform()->SizeDelta(), glm::vec2(130.0f, 33.0f));
  // Inactive entries count again, so the vertical sum is 3 x 10 = 30. The width of 130 is left
  // from the horizontal pass.
  fitter.checkOnlyActive = false;
  fitter.fitAxis = UI_CustomContentFitter::eFitAxis::Vertical;
  fitter.UpdateSize();
  EXPECT_EQ(root.GetRectTransform()->SizeDelta(), glm::vec2(130.0f, 30.0f));
}

TEST_F(UI_LayoutFittersTest, MinSizeFitterCountsEveryGapAndNestedFittersGrowTheirParent) {
  auto& root = Object("root", {1.0f, 9.0f});
  auto& fitter = root.AddComponent<UI_MinSizeContentFitter>();
  fitter.fitXSize = true;
  fitter.offset = {10.0f, 0.0f};
  fitter.childXSpace = 5.0f;
  // Without children the width is the minimum and does not include the offset of 10.
  fitter.UpdateMinSize();
  EXPECT_EQ(root.GetRectTransform()->SizeDelta(), glm::vec2(0.0f, 9.0f));  // minXSize
  Object("a", {40.0f, 1.0f}, &root);
  auto& b = Object("b", {60.0f, 1.0f}, &root);
  // Offset 10, children 40 and 60, and one gap of 5 make 115.
  fitter.UpdateMinSize();
  EXPECT_FLOAT_EQ(fitter.Width().Value(), 115.0f);
  b.SetActive(false);
  fitter.UpdateMinSize();
  EXPECT_FLOAT_EQ(fitter.Width().Value(), 55.0f);  // 10 + 40 + the gap still counted

  auto& outer = Object("outer", {0.0f, 0.0f});
  auto& parent = outer.AddComponent<UI_MinSizeContentFitter>();
  parent.fitXSize = true;
  root.SetParent(&outer, false);
  // From here the outer fitter follows the inner one. It is never updated directly in this test;
  // its width changes during the runtime steps that come after a change of the inner fitter.
  parent.StartTrackFitter(fitter);
  rt.Runtime().Step(0.1f);
  EXPECT_FLOAT_EQ(parent.Width().Value(), 55.0f);
  b.SetActive(true);
  fitter.UpdateMinSize();
  rt.Runtime().Step(0.1f);
  EXPECT_FLOAT_EQ(parent.Width().Value(), 115.0f);
  // Once tracking stops, the inner fitter shrinks to 55 again while the outer one keeps its last
  // 115.
  parent.StopTrackFitter(fitter);
  b.SetActive(false);
  fitter.UpdateMinSize();
  rt.Runtime().Step(0.1f);
  EXPECT_FLOAT_EQ(parent.Width().Value(), 115.0f);
}

TEST_F(UI_LayoutFittersTest, SpaceFitterLeavesMarginsAndCapsTheGap) {
  auto& root = Object("group", {1000.0f, 100.0f});
  auto& group = root.AddComponent<Engine::HorizontalLayoutGroup>();
  auto& fitter = root.AddComponent<UI_HorizantalGroupSpaceFitter>();
  fitter.group = &group;
  for (int i = 0; i < 4; ++i)
    Object("c", {100.0f, 100.0f}, &root);
  fitter.usePrefferedSpacing = false;
  // Four children of 100 leave 600 of the 1000; with 20 kept as margins, 580 is shared by three
  // gaps, about 193.3 each.
  fitter.UpdateSpacing();
  EXPECT_NEAR(group.Spacing(), 580.0f / 3.0f, 1e-3f);
  // The computed 193.3 is now limited to the preferred spacing of 10.
  fitter.usePrefferedSpacing = true;
  fitter.UpdateSpacing();
  EXPECT_FLOAT_EQ(group.Spacing(), 10.0f);
  // A recognisable value: with one active child there is no gap to compute, so the update must
  // leave this 3 in place.
  group.SetSpacing(3.0f);
  for (size_t i = 1; i < 4; ++i)
    root.Child(i).SetActive(false);
  fitter.UpdateSpacing();
  EXPECT_FLOAT_EQ(group.Spacing(), 3.0f);
}

TEST_F(UI_LayoutFittersTest, FixedRowCentresAndOverlapsWhenTooWide) {
  auto& root = Object("row", {1000.0f, 200.0f});
  auto& row = root.AddComponent<UI_HorizontalGroup>();
  row.useHeightAsChildSize = false;
  BaseUtils::TryInitialize(row);
  std::vector<Engine::RectTransform*> kids;
  for (int i = 0; i < 6; ++i)
    kids.push_back(Object("c", {200.0f, 200.0f}).GetRectTransform());
  // Passing true lays the row out at once. Children 200 wide with a gap of 20 are 220 apart and
  // centred on 0, which gives -220, 0 and 220.
  for (int i = 0; i < 3; ++i)
    row.AppendData(*kids[static_cast<size_t>(i)], true);
  row.AppendData(*kids[0], true);  // already there
  EXPECT_EQ(row.ChildCount(), 3u);
  EXPECT_FLOAT_EQ(kids[0]->AnchoredPosition().x, -220.0f);
  EXPECT_FLOAT_EQ(kids[1]->AnchoredPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(kids[2]->AnchoredPosition().x, 220.0f);
  // Passing false only adds the child; positions wait for UpdateView.
  for (size_t i = 3; i < 6; ++i)
    row.AppendData(*kids[i], false);
  // Six children need 1200 in a row of 1000, so the gap becomes (1000 - 1200) / 5 = -40. Centres
  // are then 160 apart, from -400 to 400, and the outer edges meet the row's at -500 and 500.
  row.UpdateView();
  EXPECT_FLOAT_EQ(kids[0]->AnchoredPosition().x, -400.0f);  // gap -40: edge to edge
  EXPECT_FLOAT_EQ(kids[5]->AnchoredPosition().x, 400.0f);
  Engine::Destroy(&kids[5]->GetSceneObject());
  // The step lets the requested destruction take place, so the row meets an entry whose object is
  // gone. Six less the destroyed child and the removed one leaves 4.
  rt.Runtime().Step(0.1f);
  row.RemoveData(*kids[4], true);  // the destroyed one is dropped as well
  EXPECT_EQ(row.ChildCount(), 4u);
}

TEST_F(UI_LayoutFittersTest, TextFitterKeepsTheMinimumAndIgnoresSmallChanges) {
  auto& box = Object("box", {300.0f, 10.0f});
  auto& fitter = box.AddComponent<UI_TextFitter>();
  fitter.rectTransform = box.GetRectTransform();
  fitter.label = &Object("label", {100.0f, 10.0f}, &box).AddComponent<Engine::TextLabel>();
  fitter.minTextSizeY = 50.0f;
  fitter.extraSizeY = 20.0f;
  int resized = 0;
  WeakCallbacksStorage storage;
  fitter.OnResize().AddListener(storage, {this, [&resized] { ++resized; }});
  // The text needs less than the minimum, so the height is 50 + 20 = 70; the width of 300 is not
  // changed.
  fitter.CheckAndUpdateTextSize();
  EXPECT_EQ(box.GetRectTransform()->SizeDelta(), glm::vec2(300.0f, 70.0f));
  EXPECT_EQ(resized, 1);
  fitter.minTextSizeY = 50.1f;  // moved by no more than 0.1: no resize
  fitter.CheckAndUpdateTextSize();
  EXPECT_EQ(resized, 1);
  // The height would move from 70 to 70.3, which is over the 0.1 limit, so the box is resized and
  // the event raised a second time.
  fitter.minTextSizeY = 50.3f;
  fitter.CheckAndUpdateTextSize();
  EXPECT_EQ(resized, 2);
  EXPECT_FLOAT_EQ(box.GetRectTransform()->SizeDelta().y, 70.3f);
  // Reset does not shrink the box; it keeps the height of the last resize.
  fitter.Reset();
  EXPECT_FLOAT_EQ(box.GetRectTransform()->SizeDelta().y, 70.3f);
}

TEST_F(UI_LayoutFittersTest, ACornerOnTheRightOrTopEdgeIsOffScreen) {
  // The screen size is process-wide: later tests in this binary see it.
  struct ScreenRestore {
    int width = Engine::Screen::Width(), height = Engine::Screen::Height();
    // A destructor restores the size on every way out of the test, including an early return or an
    // exception.
    ~ScreenRestore() { Engine::Screen::SetSize(width, height); }
  } restore;
  Engine::Screen::SetSize(100, 100);
  auto& o = Object("rect", {10.0f, 10.0f});
  auto* rect = o.GetRectTransform();
  struct Case {
    glm::vec3 centre;
    int corners;
  };
  // Corners lie 5 from the centre and the screen spans 0 to 100. At x 95 the right corners sit
  // exactly on 100 and do not count, which leaves 2; at x 105 the left ones sit on 100, which
  // leaves 0. At (-4, -4) only the corner at (1, 1) is inside.
  for (const Case& c : {Case{{50.0f, 50.0f, 0.0f}, 4}, Case{{95.0f, 50.0f, 0.0f}, 2},
                        Case{{105.0f, 50.0f, 0.0f}, 0}, Case{{50.0f, 105.0f, 0.0f}, 0},
                        Case{{-4.0f, 50.0f, 0.0f}, 2}, Case{{-4.0f, -4.0f, 0.0f}, 1},
                        Case{{300.0f, 50.0f, 0.0f}, 0}}) {
    o.GetTransform().SetPosition(c.centre);
    EXPECT_EQ(UI_RectExtensions::CountCornersVisibleFrom(*rect, nullptr), c.corners)
        << c.centre.x << "," << c.centre.y;
  }
  o.GetTransform().SetPosition({50.0f, 50.0f, 0.0f});
  EXPECT_TRUE(UI_RectExtensions::IsFullyVisibleFrom(*rect, nullptr));
  // One corner inside is enough for IsVisibleFrom, while IsFullyVisibleFrom wants all four.
  o.GetTransform().SetPosition({-4.0f, -4.0f, 0.0f});
  EXPECT_TRUE(UI_RectExtensions::IsVisibleFrom(*rect, nullptr));
  EXPECT_FALSE(UI_RectExtensions::IsFullyVisibleFrom(*rect, nullptr));
}

}  // namespace
}  // namespace CoreGame
