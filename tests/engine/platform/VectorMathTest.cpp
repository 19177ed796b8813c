#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/platform/VectorMath.h"

namespace {

using namespace Engine::Math;

void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(VectorMathTest, LookRotationTurnsPlusZOntoForward) {
  struct Case {
    const char* label;
    glm::vec3 forward;
  } cases[] = {{"+z is identity", {0, 0, 1}},
               {"+x", {1, 0, 0}},
               {"-z", {0, 0, -1}},
               {"diagonal", {1, 0, 1}},
               {"downwards", {0, -1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const glm::quat q = LookRotation(c.forward);
    ExpectVec(q * glm::vec3(0, 0, 1), glm::normalize(c.forward));
    // Up stays in the plane of forward and world up; right is horizontal.
    EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);
    EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.0f);
  }
  // Looking right turns +x (right) onto -z: a left-handed-style y-up frame.
  ExpectVec(LookRotation({1, 0, 0}) * glm::vec3(1, 0, 0), {0, 0, -1});
  // glm's own look-at looks along -z: ours is not it.
  ExpectVec(glm::quatLookAt(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, -1),
            {1, 0, 0});
  // Degenerate input: zero forward is the identity, forward along up still
  // gives a rotation that points +z up.
  EXPECT_EQ(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
  ExpectVec(LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

// The flat look rotation is LookRotation's own, bit for bit (signed zeros,
// tiny, huge, infinite and not-a-number inputs included), over every pair
// of special values and a spread of directions of every scale.
TEST(VectorMathTest, FlatLookRotationIsTheFullOneToTheBit) {
  const auto same = [](float x, float z) {
    const glm::quat full = LookRotation({x, 0.0f, z});
    const glm::quat flat = LookRotationFlat(x, z);
    return std::memcmp(&full, &flat, sizeof full) == 0;
  };
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float specials[] = {0.0f,  -0.0f,  1.0f,  -1.0f,  0.5f,    1e-7f, -1e-7f, 1e-20f,
                            1e20f, -1e20f, 3e38f, 1e-40f, -1e-40f, kInf,  -kInf,  std::nanf("")};
  for (float x : specials)
    for (float z : specials)
      EXPECT_TRUE(same(x, z)) << x << ", " << z;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> unit(-3.0f, 3.0f);
  std::uniform_int_distribution<int> scale(-40, 40);
  int differ = 0;
  for (int i = 0; i < 200000; ++i) {
    differ += same(unit(rng), unit(rng)) ? 0 : 1;
    differ += same(std::ldexp(unit(rng), scale(rng)), std::ldexp(unit(rng), scale(rng))) ? 0 : 1;
  }
  EXPECT_EQ(differ, 0);
}

TEST(VectorMathTest, EulerOrderIsXThenYThenZ) {
  const glm::vec3 e(30.0f, 45.0f, 60.0f);
  const glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
  const glm::quat q = EulerToQuat(e);
  EXPECT_LT(Angle(q, qz * qy * qx), 0.01f);
  // Another order differs: this pins ours.
  EXPECT_GT(Angle(q, qy * qx * qz), 1.0f);
  // A single yaw of 90 turns forward onto +x.
  ExpectVec(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(VectorMathTest, RotateTowardsAndAngleInDegrees) {
  const glm::quat from(1, 0, 0, 0);
  const glm::quat to = EulerToQuat({0, 90, 0});
  EXPECT_NEAR(Angle(from, to), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(to, from), 90.0f, 1e-3f);
  // q and -q are one rotation.
  EXPECT_EQ(Angle(to, -to), 0.0f);

  const glm::quat step = RotateTowards(from, to, 30.0f);
  EXPECT_NEAR(Angle(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(Angle(step, to), 60.0f, 1e-3f);
  // Within reach lands exactly; zero turns nothing.
  EXPECT_EQ(RotateTowards(from, to, 90.5f), to);
  EXPECT_LT(Angle(RotateTowards(from, to, 0.0f), from), 1e-3f);
  // The shorter arc: 270 degrees of yaw is reached by turning 90 the other way.
  const glm::quat far = EulerToQuat({0, 270, 0});
  EXPECT_NEAR(Angle(from, far), 90.0f, 1e-3f);
  ExpectVec(RotateTowards(from, far, 45.0f) * glm::vec3(0, 0, 1),
            glm::normalize(glm::vec3(-1, 0, 1)));
}

// RotateTowards is the normalised slerp by the share of Angle it may turn,
// to the bit, over random rotations, near and opposite ones, both signs of
// the same rotation, NaN, and turns beyond reach, zero and negative.
TEST(VectorMathTest, RotateTowardsIsTheSlerpByItsShareOfTheAngleToTheBit) {
  const auto reference = [](const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f)
      return to;
    const float t = std::min(1.0f, maxDegrees / angle);
    if (t >= 1.0f)
      return to;
    return glm::normalize(glm::slerp(from, to, std::max(t, -1.0f)));
  };
  const auto same = [&](const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const glm::quat a = RotateTowards(from, to, maxDegrees);
    const glm::quat b = reference(from, to, maxDegrees);
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  const glm::quat yaw = EulerToQuat({0, 90, 0});
  const glm::quat tiny = glm::normalize(glm::quat(1.0f, 0.0f, 7e-4f, 0.0f));
  const glm::quat nan(std::nanf(""), 0.0f, 0.0f, 0.0f);
  const glm::quat pairs[][2] = {{glm::quat(1, 0, 0, 0), yaw},
                                {yaw, -yaw},
                                {glm::quat(1, 0, 0, 0), -yaw},
                                {glm::quat(1, 0, 0, 0), tiny},
                                {tiny, -tiny},
                                {glm::quat(0, 0, 1, 0), yaw},
                                {nan, yaw},
                                {yaw, nan}};
  const float turns[] = {0.0f, -0.0f, 1e-3f, 10.0f, 89.9f, 90.0f, 1e9f, -10.0f, -400.0f};
  for (const auto& pair : pairs)
    for (float turn : turns)
      EXPECT_TRUE(same(pair[0], pair[1], turn)) << turn;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f), degrees(-30.0f, 200.0f);
  const auto randomRotation = [&] {
    return glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)));
  };
  int differ = 0;
  for (int i = 0; i < 100000; ++i) {
    const glm::quat from = randomRotation();
    differ += same(from, randomRotation(), degrees(rng)) ? 0 : 1;
    // A small turn away, as a walker's frame to frame.
    const glm::quat near = glm::normalize(from * glm::quat(1.0f, 0.0f, 0.01f * unit(rng), 0.0f));
    differ += same(from, near, degrees(rng) * 0.01f) ? 0 : 1;
  }
  EXPECT_EQ(differ, 0);
}

TEST(VectorMathTest, SignedPlanarAngleAndClampMagnitude) {
  struct Case {
    glm::vec2 from, to;
    float degrees;
  } cases[] = {{{1, 0}, {0, 1}, 90.0f},  {{1, 0}, {0, -1}, -90.0f}, {{1, 0}, {-1, 0}, 180.0f},
               {{0, 1}, {1, 1}, -45.0f}, {{2, 0}, {5, 0}, 0.0f},    {{0, 0}, {1, 0}, 0.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(SignedAngle(c.from, c.to), c.degrees, 1e-4f) << c.from.x << "," << c.from.y;

  EXPECT_EQ(ClampMagnitude(glm::vec2(3, 4), 10.0f), glm::vec2(3, 4));
  EXPECT_NEAR(glm::length(ClampMagnitude(glm::vec2(3, 4), 2.5f)), 2.5f, 1e-6f);
  EXPECT_EQ(ClampMagnitude(glm::vec2(3, 4), 0.0f), glm::vec2(0, 0));
  EXPECT_EQ(ClampMagnitude(glm::vec2(0, 0), 1.0f), glm::vec2(0, 0));
  EXPECT_NEAR(glm::length(ClampMagnitude(glm::vec3(0, 3, 4), 1.0f)), 1.0f, 1e-6f);
}

}  // namespace
