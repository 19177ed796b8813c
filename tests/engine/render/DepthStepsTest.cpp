// Depths made side by side must be the very floats that stepping one pixel
// at a time gives, whenever LinearSteps says so; and it must say no where
// they would differ.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "engine/render/DepthSteps.h"

namespace {

using Engine::DepthSteps::LinearSteps;

// The first index where z0 + k * step differs from the one-by-one sums, or n.
int FirstDifference(float z0, float dz, int n, float step) {
  float z = z0;
  for (int k = 0; k < n; ++k, z += dz) {
    if (z0 + static_cast<float>(k) * step != z)
      return k;
  }
  return n;
}

TEST(DepthSteps, SideBySideDepthsAreTheSteppedOnesWheneverAllowed) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> depth(0.0f, 1.0f);
  std::uniform_int_distribution<int> length(1, 1200);
  std::uniform_int_distribution<int> scale(-40, -8);
  int allowed = 0;
  for (int i = 0; i < 200000; ++i) {
    float z0 = depth(rng);
    if (i % 5 == 0)
      z0 = 0.5f + static_cast<float>(i % 7) * 0x1p-24f;  // just above a power of two
    float dz = std::ldexp(depth(rng) - 0.5f, scale(rng));
    if (i % 11 == 0)  // ties: half an ulp of the depth's binade, odd multiples
      dz = static_cast<float>(2 * (i % 5) + 1) * 0x1p-25f * (i % 2 == 0 ? 1.0f : -1.0f);
    const int n = length(rng);
    float step = 0.0f;
    if (!LinearSteps(z0, dz, n, step))
      continue;
    ++allowed;
    ASSERT_EQ(FirstDifference(z0, dz, n, step), n) << z0 << " " << dz << " " << n;
  }
  // The common case takes the fast road.
  EXPECT_GT(allowed, 100000);
}

TEST(DepthSteps, RefusesWhereTheSumsWouldDiffer) {
  const float u = 0x1p-24f;  // the ulp of [0.5, 1)
  const struct {
    const char* name;
    float z0, dz;
    int n;
  } cases[] = {
      {"a tie rounds by the depth's last bit", 0.75f + u, 1.5f * u, 10},
      {"crossing one up", 1.0f - 4 * u, u, 10},
      {"crossing one down", 0.5f + 2 * u, -u, 10},
      {"landing on the binade's floor", 0.5f + 2 * u, -u, 3},
      {"a step of a whole binade", 0.6f, 0.5f, 2},
      {"a negative depth", -0.25f, 1e-6f, 4},
      {"zero", 0.0f, 1e-6f, 4},
      {"not a number", 0.5f, std::numeric_limits<float>::quiet_NaN(), 4},
      {"an infinite step", 0.5f, std::numeric_limits<float>::infinity(), 4},
  };
  for (const auto& c : cases) {
    float step = 1.0f;
    EXPECT_FALSE(LinearSteps(c.z0, c.dz, c.n, step)) << c.name;
  }
  // The tie stepped one by one really does not move in equal steps.
  const float z1 = (0.75f + u) + 1.5f * u, z2 = z1 + 1.5f * u;
  EXPECT_NE(z1 - (0.75f + u), z2 - z1);
  float step = 0.0f;
  EXPECT_TRUE(LinearSteps(0.9f, 1e-7f, 1000, step));
  EXPECT_EQ(FirstDifference(0.9f, 1e-7f, 1000, step), 1000);
  EXPECT_TRUE(LinearSteps(0.9f, 0.0f, 1000, step));
  EXPECT_EQ(step, 0.0f);
}

}  // namespace
