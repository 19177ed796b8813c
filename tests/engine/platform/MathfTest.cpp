#include <limits>

#include <gtest/gtest.h>

#include "engine/platform/Mathf.h"

namespace {

namespace Mathf = Engine::Mathf;

TEST(MathfTest, ApproximatelyIsRelativeWithATinyFloor) {
  struct Case {
    float a, b;
    bool equal;
  };
  const float tiny = std::numeric_limits<float>::denorm_min();
  const Case cases[] = {
      {1.0f, 1.0f, true},          {1.0f, 1.0000005f, true},  // within a millionth
      {1.0f, 1.000002f, false},                               // beyond it
      {1000.0f, 1000.0005f, true}, {0.0f, 0.0f, true},
      {0.0f, tiny * 7.0f, true},  // under the floor of 8 smallest floats
      {0.0f, tiny * 9.0f, false},  {0.0f, 1e-30f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal);
  }
  EXPECT_TRUE(Mathf::ApproximatelyZero(0.0f));
  EXPECT_FALSE(Mathf::ApproximatelyZero(0.001f));
}

TEST(MathfTest, DeltaAngleIsTheShortSignedTurn) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);  // (-180, 180]
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(180.0f, 0.0f), 180.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30.0f, 360.0f), 330.0f);
}

TEST(MathfTest, SmoothDampFollowsTheFormulaAndNeverOvershoots) {
  float v = 0.0f;
  // T = 0.5, dt = 0.1: omega 4, x 0.4, k = 1 / (1 + 0.4 + 0.0768 + 0.01504).
  const float k = 1.0f / (1.0f + 0.4f + 0.48f * 0.16f + 0.235f * 0.064f);
  const float r = Mathf::SmoothDamp(0.0f, 1.0f, v, 0.5f, 0.1f);
  const float temp = (0.0f + 4.0f * -1.0f) * 0.1f;
  EXPECT_FLOAT_EQ(r, 1.0f + (-1.0f + temp) * k);
  EXPECT_FLOAT_EQ(v, (0.0f - 4.0f * temp) * k);

  // Moving fast enough to pass the target lands exactly on it and stops.
  v = 50.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, v, 1.0f, 0.1f), 1.0f);
  EXPECT_EQ(v, 0.0f);

  // The angle form goes the short way: from 10 towards 350 runs below 10.
  v = 0.0f;
  const float h = Mathf::SmoothDampAngle(10.0f, 350.0f, v, 0.5f, 0.1f);
  EXPECT_LT(h, 10.0f);
  EXPECT_GT(h, -10.0f);
}

}  // namespace
