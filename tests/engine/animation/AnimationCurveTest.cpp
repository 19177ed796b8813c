#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

TEST(AnimationCurveTest, FlatKeysEaseBetweenAndHoldOutside) {
  const AnimationCurve speed = AnimationCurve::Flat(0.0f, 2.0f, 10.0f, 12.0f);
  struct Case {
    float t, value;
  };
  const Case cases[] = {{-3.0f, 2.0f}, {0.0f, 2.0f},   {2.5f, 3.5625f},
                        {5.0f, 7.0f},  {10.0f, 12.0f}, {40.0f, 12.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(speed.Evaluate(c.t), c.value);
  }
}

TEST(AnimationCurveTest, TangentsShapeTheSegmentAndKeysStaySorted) {
  AnimationCurve line;
  EXPECT_EQ(line.Evaluate(1.0f), 0.0f);  // no keys
  line.AddKey({2.0f, 2.0f, 1.0f, 1.0f});
  EXPECT_EQ(line.Evaluate(-1.0f), 2.0f);  // one key: its value everywhere
  line.AddKey({0.0f, 0.0f, 1.0f, 1.0f});  // inserted before
  // Slopes of 1 at both ends of a rise of 2 over 2: the straight line.
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 1.5f);
  line.AddKey({2.0f, 4.0f, 0.0f, 0.0f});  // replaces the key at 2
  ASSERT_EQ(line.Keys().size(), 2u);
  EXPECT_EQ(line.Keys()[1].value, 4.0f);
}

}  // namespace
