// UI tween animations and chains: play, stop, completion, delays and the
// concrete kinds' start and end states.
#include <gtest/gtest.h>

#include "core/components/BaseUtils.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/CoreTestRuntime.h"
#include "tests/view/ui/support/UiTestLobby.h"
#include "view/ui/framework/UI_AnimationsChain.h"
#include "view/ui/framework/UI_TweenAnimations.h"

namespace CoreGame {
namespace {

class UI_AnimationTest : public testing::Test {
 protected:
  // Time moves only through these calls, so moments in a test are plain sums: Step(0.25f, 5)
  // advances 1.25 s.
  void Step(float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i)
      rt.Runtime().Step(seconds);
  }
  Engine::SceneObject& Object() {
    return rt.Scenes().ActiveScene().CreateObject("anim", Engine::TransformKind::Rect);
  }
  UI_FadeImageAnim& Fade(float duration, float delay = 0.0f) {
    auto& object = Object();
    auto& anim = object.AddComponent<UI_FadeImageAnim>();
    anim.image = &object.AddComponent<Engine::Image>();
    anim.duration = duration;
    anim.delay = delay;
    BaseUtils::TryInitialize(anim);
    // All animations of a test report to one list, so its order is the order of completion, and an
    // animation that completed twice would appear twice.
    anim.OnComplete().AddListener(storage, {this, [this, &anim] { completed.push_back(&anim); }});
    return anim;
  }
  static float Alpha(UI_FadeImageAnim& a) { return a.image.Get()->Color().a; }

  CoreGameTest::CoreTestRuntime rt;
  UiTest::UiTestLobby lobby;
  WeakCallbacksStorage storage;
  std::vector<UI_Animation*> completed;
};

TEST_F(UI_AnimationTest, DelayedFadePlaysForDelayPlusDurationAndCompletesOnce) {
  auto& fade = Fade(1.0f, 0.5f);
  fade.image.Get()->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  fade.Play();
  // Play sets the alpha to 0 at once, before the delay has passed and before any step.
  EXPECT_EQ(fade.image.Get()->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.0f));  // rgb kept
  Step(0.25f, 5);                                                           // 1.25 s
  EXPECT_TRUE(fade.IsPlaying().Value());
  fade.Play();  // during a play: no restart, no reset
  // At 1.25 s the 0.5 s delay is over and 0.75 s of the 1 s fade has run. A restart by the second
  // Play would have put the alpha back to 0.
  EXPECT_GT(Alpha(fade), 0.5f);
  // The total of 1.75 s passes the 1.5 s of delay plus duration.
  Step(0.25f, 2);  // 1.75 s
  EXPECT_FALSE(fade.IsPlaying().Value());
  EXPECT_FLOAT_EQ(Alpha(fade), 1.0f);
  EXPECT_EQ(completed, (std::vector<UI_Animation*>{&fade}));
}

TEST_F(UI_AnimationTest, StopLeavesTheAlphaAndTheNextPlayStartsOver) {
  auto& fade = Fade(1.0f);
  fade.Play();
  Step(0.5f);
  fade.Stop();
  const float halfway = Alpha(fade);
  EXPECT_GT(halfway, 0.0f);
  EXPECT_LT(halfway, 1.0f);
  Step(1.0f);
  // A whole further second would have finished the fade, so the unchanged alpha shows that the
  // stopped tween no longer runs.
  EXPECT_FLOAT_EQ(Alpha(fade), halfway);
  EXPECT_TRUE(completed.empty());
  fade.Play();
  EXPECT_FLOAT_EQ(Alpha(fade), 0.0f);
}

TEST_F(UI_AnimationTest, ChainPlaysItsAnimationsInTurnAndCompletesAfterTheLast) {
  auto& a = Fade(0.5f);
  auto& b = Fade(0.5f);
  auto& c = Fade(0.5f);
  auto& object = Object();
  auto& chain = object.AddComponent<UI_AnimationsChain>();
  // The list is filled before the chain is initialized, and its order is the playing order.
  for (UI_Animation* anim : {&a, &b, &c})
    chain.animations.items.emplace_back().Set(anim);
  BaseUtils::TryInitialize(chain);
  chain.OnComplete().AddListener(storage, {this, [this, &chain] { completed.push_back(&chain); }});
  chain.Play();
  EXPECT_TRUE(a.IsPlaying().Value());
  EXPECT_FALSE(b.IsPlaying().Value());
  // After 0.6 s the first fade of 0.5 s is over and the second has begun.
  Step(0.3f, 2);
  EXPECT_TRUE(b.IsPlaying().Value());
  // A fade of 0.5 s needs two steps of 0.3 s. Even if each starts only on the step that ends the
  // one before, three need six steps: two above and four here.
  Step(0.3f, 4);
  EXPECT_EQ(completed, (std::vector<UI_Animation*>{&a, &b, &c, &chain}));
  EXPECT_FALSE(chain.IsPlaying().Value());
  // The index is back at the first animation after the run, not left at the last.
  EXPECT_EQ(chain.CurrentAnimationIndex(), 0);
}

TEST_F(UI_AnimationTest, StoppedChainLetsTheRunningAnimationFinishAlone) {
  auto& a = Fade(0.5f);
  auto& b = Fade(0.5f);
  auto& chain = Object().AddComponent<UI_AnimationsChain>();
  chain.animations.items.emplace_back().Set(&a);
  chain.animations.items.emplace_back().Set(&b);
  BaseUtils::TryInitialize(chain);
  chain.Play();
  chain.Stop();
  // These 1.2 s would be enough for both fades, so the second one missing from the list was never
  // started and is not merely late.
  Step(0.3f, 4);
  EXPECT_EQ(completed, (std::vector<UI_Animation*>{&a}));
  EXPECT_FALSE(b.IsPlaying().Value());
}

TEST_F(UI_AnimationTest, ScaleBackwardGoesBackToTheConstructionScaleAndFillDefaultsToZero) {
  auto& object = Object();
  // The scale is set before the component is added, because backward returns to the scale found at
  // construction: here from 0.5 to 2.
  object.GetTransform().SetLocalScale(glm::vec3(2.0f));
  auto& scale = object.AddComponent<UI_ScaleAnim>();
  scale.scale = glm::vec3(0.5f);
  scale.backward = true;
  scale.duration = 0.2f;
  BaseUtils::TryInitialize(scale);
  scale.Play();
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.5f));
  Step(0.1f, 3);
  EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2.0f));

  auto& filled = Object();
  auto& image = filled.AddComponent<Engine::Image>();
  // Neither an image nor an end value is given: the animation uses the Image on its own object and
  // runs from 1 down to the default 0.
  auto& fill = filled.AddComponent<UI_FillImageAnim>();
  fill.startValue = 1.0f;
  fill.duration = 0.2f;
  BaseUtils::TryInitialize(fill);
  fill.Play();
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
  Step(0.1f, 3);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
}

}  // namespace
}  // namespace CoreGame
