// The ease table by number and name, the standard equations at known
// points, and keyed curves.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

using Engine::Ease;
using Engine::EvaluateEase;

TEST(EaseTest, EveryEaseButTheFlashesRunsFromZeroToOne) {
  for (int n = 0; n <= 37; ++n) {
    // The result is dereferenced unchecked, so each number from 0 to 37 must name an ease.
    const Ease e = *Engine::EaseFromNumber(n);
    // A flash ends where its stroke count leaves it, at 0 after two strokes, so ending at 1 cannot
    // be asked of these.
    if (e >= Ease::Flash && e <= Ease::InOutFlash)
      continue;
    SCOPED_TRACE(std::string(Engine::EaseName(e)));
    // InternalZero already reads 1 half way through, so only its end is checked.
    if (e != Ease::InternalZero) {
      EXPECT_NEAR(EvaluateEase(e, 0.0f, 2.0f), 0.0f, 1e-6f);
    }
    EXPECT_NEAR(EvaluateEase(e, 2.0f, 2.0f), 1.0f, 1e-6f);
    // Past the end reads as the end.
    EXPECT_NEAR(EvaluateEase(e, 3.0f, 2.0f), 1.0f, 1e-6f);
  }
}

TEST(EaseTest, StandardEquationsAtTheMiddle) {
  struct Case {
    Ease ease;
    float expected;
  };
  // Each value is for time 0.5 of duration 1. InBack gives 0.25 x (1.35079 - 1.70158), about
  // -0.088, and OutBack is 1 minus that, about 1.088.
  const Case cases[] = {
      {Ease::Linear, 0.5f},
      {Ease::Unset, 0.75f},  // the default ease: OutQuad
      {Ease::InSine, 1.0f - std::cos(3.14159265f / 4.0f)},
      {Ease::OutSine, std::sin(3.14159265f / 4.0f)},
      {Ease::InOutSine, 0.5f},
      {Ease::InQuad, 0.25f},
      {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},
      {Ease::InCubic, 0.125f},
      {Ease::OutCubic, 0.875f},
      {Ease::InQuart, 0.0625f},
      {Ease::OutQuart, 0.9375f},
      {Ease::InQuint, 0.03125f},
      {Ease::OutQuint, 0.96875f},
      {Ease::InExpo, 0.03125f},
      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},
      {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, std::sqrt(0.75f)},
      {Ease::InBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::OutBack, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {Ease::InOutBack, 0.5f},
      {Ease::OutBounce, 0.765625f},
      {Ease::InBounce, 1.0f - 0.765625f},
      {Ease::InOutBounce, 0.5f},
      {Ease::InternalZero, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Engine::EaseName(c.ease)));
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f, 1.0f), c.expected, 1e-5f);
  }
}

TEST(EaseTest, BackOvershootsAndElasticSwingsPastTheEnd) {
  float lowest = 1.0f;
  float highest = 0.0f;
  // The samples run from 0.01 to 0.99, leaving out the two ends. InBack stays below 0 until t is
  // about 0.63.
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    lowest = std::min(lowest, EvaluateEase(Ease::InBack, t, 1.0f));
    highest = std::max(highest, EvaluateEase(Ease::OutElastic, t, 1.0f));
  }
  EXPECT_LT(lowest, 0.0f);
  EXPECT_GT(highest, 1.0f);
}

TEST(EaseTest, FlashesCountTheirStrokes) {
  // Two flashes: up to 1 by the middle, back to 0 at the end.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.25f, 1.0f, 2.0f, 0.0f), 0.5f, 1e-6f);
  // The fourth argument is the number of strokes, which share the duration equally. With 2, each
  // lasts 0.5, so 0.75 is half way down the second.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 1.0f, 2.0f, 0.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.75f, 1.0f, 2.0f, 0.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, 1.0f, 2.0f, 0.0f), 0.0f, 1e-6f);
  // Three flashes end up.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1.0f, 1.0f, 3.0f, 0.0f), 1.0f, 1e-6f);
  // In, Out and InOut shape each stroke.
  EXPECT_NEAR(EvaluateEase(Ease::InFlash, 0.25f, 1.0f, 2.0f, 0.0f), 0.25f, 1e-6f);
  // At 0.25 the first stroke is half done, giving 1 - 0.5 x 0.5 = 0.75. The InOut check reads a
  // quarter of the stroke, 2 x 0.25 x 0.25 = 0.125, because half way it would equal the plain
  // flash.
  EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 0.25f, 1.0f, 2.0f, 0.0f), 0.75f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::InOutFlash, 0.125f, 1.0f, 2.0f, 0.0f), 0.125f, 1e-6f);
}

TEST(EaseTest, NumbersAndNamesFromData) {
  EXPECT_EQ(Engine::EaseFromNumber(27), Ease::OutBack);
  EXPECT_EQ(Engine::EaseFromNumber(35), Ease::InOutFlash);
  // Numbers outside the table give an empty optional and are not clamped to the nearest ease.
  EXPECT_FALSE(Engine::EaseFromNumber(-1).has_value());
  EXPECT_FALSE(Engine::EaseFromNumber(38).has_value());
  EXPECT_EQ(Engine::EaseFromName("InOutBounce"), Ease::InOutBounce);
  EXPECT_EQ(Engine::EaseFromName("Flash"), Ease::Flash);
  EXPECT_FALSE(Engine::EaseFromName("outback").has_value());
  // The round trip also fails if two eases share a name, since a name leads back to one number.
  for (int n = 0; n <= 37; ++n)
    EXPECT_EQ(Engine::EaseFromName(Engine::EaseName(static_cast<Ease>(n))), static_cast<Ease>(n));
}

TEST(EaseTest, ZeroDurationIsFinished) {
  // Dividing 0 by 0 would give NaN, so a zero duration must read as the end.
  EXPECT_EQ(EvaluateEase(Ease::InQuad, 0.0f, 0.0f), 1.0f);
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndHeldOutside) {
  // A key holds time, value, incoming tangent and outgoing tangent.
  const Engine::AnimationCurve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);  // smooth-step with flat ends
  EXPECT_FLOAT_EQ(flat.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(flat.Evaluate(2.0f), 1.0f);

  // The line runs from (0, 2) to (2, 6), a slope of 2, so time 0.5 gives 2 + 1 = 3.
  const auto line = Engine::AnimationCurve::Linear(0.0f, 2.0f, 2.0f, 6.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 3.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 5.0f);
}

TEST(AnimationCurveTest, StepsEmptyAndUnsortedKeys) {
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent holds the earlier key's value until the next key's exact time.
  const Engine::AnimationCurve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, inf, 0.0f}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
  EXPECT_FLOAT_EQ(Engine::AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Engine::AnimationCurve({{3.0f, 7.0f, 0.0f, 0.0f}}).Evaluate(0.0f), 7.0f);
  // Keys given out of order are sorted by time; with tangents of 1 they form a straight line.
  const Engine::AnimationCurve unsorted({{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}});
  EXPECT_FLOAT_EQ(unsorted.Evaluate(0.5f), 0.5f);
}

TEST(AnimationCurveTest, ReadsItsAssetForm) {
  // The tangents left out, the first key's incoming and the last key's outgoing, shape nothing
  // between the keys.
  const auto curve = Engine::AnimationCurve::FromJson(nlohmann::json::parse(
      R"({"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]})"));
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 0.3f);
  EXPECT_TRUE(Engine::AnimationCurve::FromJson(nlohmann::json::object()).Empty());
}

}  // namespace
