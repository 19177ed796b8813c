// Fades, visibility events and the timed show of the UI base component.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "core/timing/TimeData.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "view/ui/framework/UI_Behaviour.h"

namespace CoreGame {
namespace {

// Drives one fading UI component over a root image and a child image and checks the order of its
// four events in a shared trace. The fixture's Make subscribes before it initializes the
// component, so the trace can hold whatever the component raises from then on. Two clocks are at
// work: fades advance when Step runs runtime frames, while the timed hide follows the server time,
// which ServerAdvance moves and a following frame notices. Tests clear the trace once their
// starting state is reached, so expectations list only the events under test.
constexpr int64_t kNowMs = 1'700'000'000'000LL;

class UI_BehaviourTest : public testing::Test {
 protected:
  void SetUp() override {
    TimeData::UpdateServerTime(kNowMs);
    root = &rt.Scenes().ActiveScene().CreateObject("element", Engine::TransformKind::Rect);
    image = &root->AddComponent<Engine::Image>();
    auto& child = root->CreateChild("icon", Engine::TransformKind::Rect);
    childImage = &child.AddComponent<Engine::Image>();
  }
  // The server time is set through a static call and outlives the fixture, so it is put back to
  // the runtime's clock; otherwise the next test would start from the advanced time.
  void TearDown() override { TimeData::UpdateServerTime(rt.Clock().UtcNowMs()); }

  // The visibility setting is written before the component is attached and initialized, because
  // initialization is what acts on it. Ownership passes to the root object, and the returned
  // reference lives as long as that object keeps the component.
  UI_Behaviour& Make(bool visible = true) {
    auto component = std::make_unique<UI_Behaviour>();
    component->isVisible = visible;
    auto& element = static_cast<UI_Behaviour&>(root->AttachComponent(std::move(component)));
    element.ShowEvent().AddListener(
        listener, [this] { trace.push_back("show"); }, false);
    element.HideEvent().AddListener(
        listener, [this] { trace.push_back("hide"); }, false);
    element.ShownEvent().AddListener(
        listener, [this] { trace.push_back("shown"); }, false);
    element.HiddenEvent().AddListener(
        listener, [this] { trace.push_back("hidden"); }, false);
    BaseUtils::TryInitialize(element);
    return element;
  }
  // Tenth-of-a-second frames keep fade ends exact.
  void Step(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i)
      rt.Runtime().Step(seconds);
  }
  // Moves the time relative to its present value and runs no frame, so a due hide shows up only
  // after the next rt.Frame().
  void ServerAdvance(int64_t ms) {
    TimeData::UpdateServerTime(TimeData::ServerUnixTimeNowMs() + ms);
  }

  CoreGameTest::CoreTestRuntime rt;
  Engine::SceneObject* root = nullptr;
  Engine::Image* image = nullptr;
  Engine::Image* childImage = nullptr;
  WeakCallbacksStorage listener;
  std::vector<std::string> trace;
};

TEST_F(UI_BehaviourTest, InstantFadesRaiseTheCompletionFirstAndSwitchHitTesting) {
  auto& element = Make();
  // An instant fade has finished by the time the call returns, and its completion event comes
  // before the event that names the request: "hidden", then "hide".
  element.Hide(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"hidden", "hide"}));
  EXPECT_FALSE(element.IsVisible());
  EXPECT_EQ(image->RenderAlpha(), 0.0f);
  EXPECT_EQ(childImage->RenderAlpha(), 0.0f);
  EXPECT_FALSE(childImage->RaycastTarget());
  trace.clear();
  EXPECT_TRUE(element.Show(true));
  EXPECT_EQ(trace, (std::vector<std::string>{"shown", "show"}));
  EXPECT_EQ(childImage->RenderAlpha(), 1.0f);
  EXPECT_TRUE(childImage->RaycastTarget());
  // Colours are never touched: the render alpha multiplies them.
  EXPECT_EQ(image->Color().a, 1.0f);
}

TEST_F(UI_BehaviourTest, ShowOnAVisibleElementRaisesNothing) {
  auto& element = Make();
  // The return value tells whether the call changed the visibility, so a show on a visible element
  // returns false.
  EXPECT_FALSE(element.Show(false));
  EXPECT_TRUE(trace.empty());
}

TEST_F(UI_BehaviourTest, InvisibleSettingHidesAtConstruction) {
  auto& element = Make(false);
  EXPECT_FALSE(element.IsVisible());
  EXPECT_EQ(element.CurrentAlpha(), 0.0f);
  EXPECT_EQ(image->RenderAlpha(), 0.0f);
}

TEST_F(UI_BehaviourTest, AnimatedFadeLastsInProportionToTheDistance) {
  auto& element = Make();
  element.Hide(true);
  // Hiding first makes the later Show a real change; setting alpha to 0.5 by hand then leaves half
  // of the distance to fade.
  element.SetCurrentAlpha(0.5f);
  trace.clear();
  EXPECT_TRUE(element.Show(false));
  EXPECT_EQ(trace, (std::vector<std::string>{"show"}));
  Step(0.05f);
  EXPECT_GT(element.CurrentAlpha(), 0.5f);
  EXPECT_LT(element.CurrentAlpha(), 1.0f);
  EXPECT_EQ(image->RenderAlpha(), element.CurrentAlpha());
  // The frames now add up to 0.101 s, so half the distance takes more than 0.05 s and no more than
  // 0.101 s.
  Step(0.051f);
  EXPECT_EQ(element.CurrentAlpha(), 1.0f);
  EXPECT_EQ(trace, (std::vector<std::string>{"show", "shown"}));
}

TEST_F(UI_BehaviourTest, ANewFadeCompletesTheRunningOne) {
  auto& element = Make();
  element.Hide(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"hide"}));
  element.Show(false);
  // The hide's completion fired at once; the show starts from alpha 0.
  EXPECT_EQ(trace, (std::vector<std::string>{"hide", "hidden", "show"}));
  EXPECT_EQ(element.CurrentAlpha(), 0.0f);
  Step(0.1f, 3);
  EXPECT_EQ(trace.back(), "shown");
  EXPECT_EQ(element.CurrentAlpha(), 1.0f);
}

TEST_F(UI_BehaviourTest, DisablingCompletesTheFadeAndEnablingRestoresTheAlpha) {
  auto& element = Make();
  element.Hide(false);
  // Switching the object off ends the running fade at its target, so alpha is 0 and not some value
  // in between.
  root->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"hide", "hidden"}));
  EXPECT_EQ(element.CurrentAlpha(), 0.0f);
  root->SetActive(true);
  // Enabled while invisible: alpha 0 is applied again at once.
  EXPECT_EQ(trace, (std::vector<std::string>{"hide", "hidden", "hidden"}));
}

TEST_F(UI_BehaviourTest, FadeOnAnInactiveObjectIsInstant) {
  auto& element = Make();
  root->SetActive(false);
  // An animated hide was asked for, yet the events come in the instant order, completion first.
  element.Hide(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"hidden", "hide"}));
}

TEST_F(UI_BehaviourTest, TimedShowHidesOnceAfterTheLatestStayTime) {
  auto& element = Make();
  element.Hide(true);
  trace.clear();
  element.ShowTemporary(2.0f, true);
  ServerAdvance(1000);
  rt.Frame();
  // The first request would end at 2000 ms. This one, made at 1000 ms, moves the end to 4000 ms:
  // the element is still visible at 3500 and hidden at 4100. It raises no event, as the element is
  // already shown.
  element.ShowTemporary(3.0f, true);
  ServerAdvance(2500);
  rt.Frame();
  EXPECT_TRUE(element.IsVisible());
  ServerAdvance(600);
  rt.Frame();
  EXPECT_FALSE(element.IsVisible());
  EXPECT_EQ(trace, (std::vector<std::string>{"shown", "show", "hidden", "hide"}));
  // Long after the end nothing more is raised, so the timed hide runs once and not once per
  // request.
  ServerAdvance(10'000);
  rt.Frame();
  EXPECT_EQ(trace.size(), 4u);
}

TEST_F(UI_BehaviourTest, ExplicitShowOrHideCancelsTheTimedHide) {
  auto& element = Make();
  element.Hide(true);
  element.ShowTemporary(1.0f, true);
  EXPECT_FALSE(element.Show(true));  // already visible, but the hide is off
  ServerAdvance(5000);
  rt.Frame();
  EXPECT_TRUE(element.IsVisible());

  element.ShowTemporary(1.0f, true);
  // Hide drops the pending timed hide too; if it stayed armed, it would undo the Show that follows
  // once the 5 seconds have passed.
  element.Hide(true);
  element.Show(true);
  trace.clear();
  ServerAdvance(5000);
  rt.Frame();
  EXPECT_TRUE(element.IsVisible());
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace CoreGame
