/*
 * Checks an in-place shuffle by feeding it scripted draws and comparing both the ranges it asks
 * for and the order it leaves. The scripted source records each requested range, so a test can pin
 * the number and order of draws as well as the result. One test routes the draws through the
 * engine-wide source, and another uses a seeded generator to confirm that no element is lost or
 * doubled.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/helpers/ShfuffleExtension.h"
#include "tests/support/ScriptedRandom.h"

namespace CoreGame {
namespace {

using TestSupport::ScriptedRandom;
using Ranges = std::vector<ScriptedRandom::DrawRange>;

TEST(ShfuffleExtensionTest, ShortListsDrawNothing) {
  ScriptedRandom random;
  std::vector<std::string> none;
  std::vector<std::string> one{"a"};
  ShfuffleExtension::Shuffle(none, random);
  ShfuffleExtension::Shuffle(one, random);
  EXPECT_EQ(random.Calls(), 0);
  EXPECT_EQ(one, std::vector<std::string>{"a"});
}

TEST(ShfuffleExtensionTest, TwoElementsDrawOnceFromZeroOrOne) {
  struct Case {
    int32_t draw;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{0, {"b", "a"}}, Case{1, {"a", "b"}}}) {
    ScriptedRandom random{c.draw};
    std::vector<std::string> list{"a", "b"};
    ShfuffleExtension::Shuffle(list, random);
    // Ranges are half-open: {0, 2} allows 0 or 1. Drawing 0 swaps the two elements, while drawing
    // 1 swaps index 1 with itself.
    EXPECT_EQ(random.Ranges(), (Ranges{{0, 2}}));
    EXPECT_EQ(list, c.expected);
  }
}

TEST(ShfuffleExtensionTest, FisherYatesFromTheBack) {
  // i=3 swaps with 0, i=2 keeps, i=1 swaps with 0.
  ScriptedRandom random{0, 2, 0};
  std::vector<int> list{1, 2, 3, 4};
  ShfuffleExtension::Shuffle(list, random);
  EXPECT_EQ(random.Ranges(), (Ranges{{0, 4}, {0, 3}, {0, 2}}));
  EXPECT_EQ(list, (std::vector<int>{2, 4, 3, 1}));
}

TEST(ShfuffleExtensionTest, DefaultSourceIsTheEngineRandomAndKeepsElements) {
  ScriptedRandom random{1, 0};
  // The engine source is global and points at a local object, so it is reset to nullptr before any
  // expectation runs and before the local dies.
  Engine::Random::SetSource(&random);
  std::vector<int> list{1, 2, 3};
  ShfuffleExtension::Shuffle(list);
  Engine::Random::SetSource(nullptr);
  EXPECT_EQ(random.Ranges(), (Ranges{{0, 3}, {0, 2}}));
  // Draw 1 at i=2 gives {1, 3, 2}, then draw 0 at i=1 gives {3, 1, 2}.
  EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));

  Engine::MtRandom seeded(7);
  std::vector<int> many(50);
  for (std::size_t i = 0; i < many.size(); ++i)
    many[i] = static_cast<int>(i);
  ShfuffleExtension::Shuffle(many, seeded);
  // Sorting a copy must give back 0 to 49, which proves the shuffle is a permutation without
  // depending on the seeded order.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 0; i < sorted.size(); ++i)
    EXPECT_EQ(sorted[i], static_cast<int>(i));
}

}  // namespace
}  // namespace CoreGame
