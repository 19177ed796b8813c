// The attention mask: the hole on a moving target, the exclusives and the
// callback of each state, and a miss-click area with no target at all.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/logging/CapturingAppender.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/RecordingMissclickContainer.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/shell/UI_AttentionMask.h"
#include "view/world/toolkit/IBoundsCustomTarget.h"

namespace CoreGame {
namespace {

// A target whose screen rectangle the test sets.
class ScriptedTarget final : public Engine::Component, public IBoundsCustomTarget {
 public:
  bool IsUseCustomBounds() const override { return true; }
  // Returns whatever rect holds at the moment of the call, so a test moves the target by assigning
  // a new rectangle.
  void CalcScreenBounds(glm::vec2& min, glm::vec2& max) override {
    min = rect.Min();
    max = rect.Max();
  }
  Engine::Bounds CalcWorldBounds() override { return {}; }
  Engine::Rect rect{0, 0, 10, 10};
};

// Builds a real mask over five plain images in a half-size content rectangle. The scene owns the
// mask and the targets, and the tests keep only raw pointers to them. What the mask asks of the
// miss-click container is read back from the recording container.
class UI_AttentionMaskTest : public testing::Test {
 protected:
  void SetUp() override {
    // The screen is process-wide: this test's numbers are for 1080 x 1920.
    Engine::Screen::SetSize(1080, 1920);
    auto& root = Scene().CreateObject("mask", Engine::TransformKind::Rect);
    auto& contentObject = root.CreateChild("content", Engine::TransformKind::Rect);
    // Half the screen's pixels: conversions halve, so roundings show.
    contentObject.GetRectTransform()->SetSizeDelta({540.0f, 960.0f});
    auto& group = contentObject.AddComponent<Engine::CanvasGroup>();
    auto control = std::make_unique<UI_CanvasGroupControl>();
    control->canvasGroup = &group;
    control->appearTime = 0.5f;
    control->disappearTime = 0.25f;
    // The references are filled in while the mask is still outside the scene, so that attaching
    // and initializing it find the content and the five images in place.
    auto made = std::make_unique<UI_AttentionMask>();
    made->content =
        &static_cast<UI_CanvasGroupControl&>(contentObject.AttachComponent(std::move(control)));
    for (auto [name, image] : {std::pair{"left", &made->leftMaskImage},
                               {"right", &made->rightMaskImage},
                               {"up", &made->upMaskImage},
                               {"down", &made->downMaskImage},
                               {"center", &made->centerMaskImage}}) {
      *image = &contentObject.CreateChild(name, Engine::TransformKind::Rect)
                    .AddComponent<Engine::Image>();
    }
    mask = &static_cast<UI_AttentionMask&>(root.AttachComponent(std::move(made)));
    BaseUtils::TryInitialize(*mask);
  }

  Engine::Scene& Scene() { return rt.Scenes().ActiveScene(); }
  UI_CanvasGroupControl& Content() { return *mask->content.Get(); }

  struct Target {
    ScriptedTarget* shape;
    V_Bounds* bounds;
  };
  // The bounds get their own object as the only target, so what they report comes from the
  // scripted shape beside them. The object's name is what later appears in the container's
  // exclusive set and journal.
  Target MakeTarget(const std::string& name, Engine::Rect rect = {0, 0, 10, 10}) {
    auto& object = Scene().CreateObject(name, Engine::TransformKind::Rect);
    auto& shape = object.AddComponent<ScriptedTarget>();
    shape.rect = rect;
    auto& bounds = object.AddComponent<V_Bounds>();
    bounds.AddTarget(object);
    return {&shape, &bounds};
  }

  // Gives the lower left and upper right offsets of an image, in the units of the 540 x 960
  // content and not in screen pixels.
  static std::pair<glm::vec2, glm::vec2> Offsets(const Engine::Ref<Engine::Image>& image) {
    const Engine::RectTransform* rect = image.Get()->GetSceneObject().GetRectTransform();
    return {rect->OffsetMin(), rect->OffsetMax()};
  }

  // The counter rises only when the mask really runs the delegate, which tells a delivered
  // miss-click from one that had no callback.
  WeakDelegateArgs0 Callback() {
    return WeakDelegateArgs0(storage, [this] { ++missclicks; });
  }

  // Declared first, so it is built before the members below and destroyed after them.
  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  UiTest::RecordingMissclickContainer container;
  UI_AttentionMask* mask = nullptr;
  WeakCallbacksStorage storage;
  int missclicks = 0;
};

using Corners = std::pair<glm::vec2, glm::vec2>;

TEST_F(UI_AttentionMaskTest, TheHoleFollowsAMovingTargetWithRoundedEdges) {
  EXPECT_TRUE(Content().IsHide());
  // The target spans 101 to 151 across and 201 to 281 up; a margin of 50 pixels on each side makes
  // the hole checked below. Halving gives 25.5, 75.5, 100.5 and 165.5, so each edge shows which
  // way it is rounded.
  Target a = MakeTarget("A", {101, 201, 50, 80});
  mask->ShowAttention(*a.bounds);
  EXPECT_FALSE(Content().IsHide());
  EXPECT_FALSE(Content().IsBlockRaycast());
  // Hole (51, 151)-(201, 331) in screen pixels, halved: low edges down, high up.
  EXPECT_EQ(Offsets(mask->centerMaskImage), (Corners{{25, 75}, {101, 166}}));
  // The side columns take the full height, while the upper and lower pieces span only the hole's
  // width, so the five images meet without overlapping.
  EXPECT_EQ(Offsets(mask->leftMaskImage), (Corners{{0, 0}, {25, 960}}));
  EXPECT_EQ(Offsets(mask->rightMaskImage), (Corners{{101, 0}, {540, 960}}));
  EXPECT_EQ(Offsets(mask->upMaskImage), (Corners{{25, 166}, {101, 960}}));
  EXPECT_EQ(Offsets(mask->downMaskImage), (Corners{{25, 0}, {101, 75}}));

  a.shape->rect = {301, 401, 50, 80};  // it walks
  // The flags are cleared after each move so that the following update measures the target again.
  // Here 251, 351, 401 and 531 halve to 125.5, 175.5, 200.5 and 265.5, rounded outwards as before.
  a.bounds->ClearFreshFlags();
  mask->UpdateMaskByTarget();
  EXPECT_EQ(Offsets(mask->centerMaskImage), (Corners{{125, 175}, {201, 266}}));

  // Closer to the left edge than the margin: the left column has no width.
  a.shape->rect = {20, 401, 50, 80};
  a.bounds->ClearFreshFlags();
  mask->UpdateMaskByTarget();
  // The hole would start at 20 - 50 = -30 pixels, so the left column ends at or below zero. The
  // right one starts at (70 + 50) / 2 = 60.
  EXPECT_LE(Offsets(mask->leftMaskImage).second.x, 0.0f);
  EXPECT_EQ(Offsets(mask->rightMaskImage), (Corners{{60, 0}, {540, 960}}));
}

TEST_F(UI_AttentionMaskTest, AreaWithoutATargetKeepsTheHighlightAndAddsTheIgnoredObjects) {
  Target a = MakeTarget("A");
  auto& b = Scene().CreateObject("B");
  mask->ShowAttention(*a.bounds);
  EXPECT_EQ(container.exclusive, (std::set<std::string>{"A"}));
  container.Missclick();
  EXPECT_EQ(missclicks, 0) << "attention alone has no callback";

  // With a null target the mask keeps A, which it already holds. The null entry among the ignored
  // objects is skipped, so only B joins the exclusives.
  mask->EnableMissclickArea(nullptr, {&b, nullptr}, Callback());
  EXPECT_EQ(mask->Target(), a.bounds);
  EXPECT_EQ(container.exclusive, (std::set<std::string>{"A", "B"}));
  EXPECT_EQ(Content().TargetAlpha(), 1.0f) << "the highlight stays visible";
  container.Missclick();
  EXPECT_EQ(missclicks, 1);

  // Switching the area off also drops the target taken over from ShowAttention, the exclusives and
  // the callback; the next miss-click therefore leaves the count at 1.
  mask->DisableMissclickArea();
  EXPECT_TRUE(container.exclusive.empty());
  EXPECT_EQ(mask->Target(), nullptr);
  container.Missclick();
  EXPECT_EQ(missclicks, 1);
}

TEST_F(UI_AttentionMaskTest, AreaWithANewTargetReplacesTheOldAndFadesOut) {
  Target a = MakeTarget("A");
  Target c = MakeTarget("C");
  mask->ShowAttention(*a.bounds);
  // Emptied here so that the journal holds the swap alone: A is released before C is added.
  container.journal.clear();
  mask->EnableMissclickArea(c.bounds, {}, Callback());
  EXPECT_EQ(container.journal,
            (std::vector<std::string>{"-bounds:A/children", "+bounds:C/children"}));
  EXPECT_EQ(mask->Target(), c.bounds);
  // This is the alpha the group is heading for. The content fades to nothing but does not count as
  // hidden, so miss-clicks still reach the callback.
  EXPECT_EQ(Content().TargetAlpha(), 0.0f);
  EXPECT_FALSE(Content().IsHide()) << "transparent, still filtering taps";
  container.Missclick();
  EXPECT_EQ(missclicks, 1);
}

TEST_F(UI_AttentionMaskTest, AreaWithNoTargetPassedOrHeldIsRefused) {
  ScopedLogCapture log("UI_AttentionMask");
  auto& b = Scene().CreateObject("B");
  // An ignored object alone is not enough to open an area. The refusal comes before any change:
  // nothing is added to the container, no callback is kept and the content stays hidden.
  mask->EnableMissclickArea(nullptr, {&b}, Callback());
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages()[0],
            "{msg=EnableMissclickArea without a target while none is held: refused.}");
  EXPECT_TRUE(container.journal.empty());
  EXPECT_FALSE(mask->HasMissclickCallback());
  EXPECT_TRUE(Content().IsHide());
}

TEST_F(UI_AttentionMaskTest, HidingWhileNothingIsShownChangesNothing) {
  // Hiding is allowed without an earlier ShowAttention, and it must not send the container a
  // removal for something that was never added.
  mask->HideAttention();
  EXPECT_TRUE(Content().IsHide());
  EXPECT_TRUE(container.journal.empty());
}

}  // namespace
}  // namespace CoreGame
