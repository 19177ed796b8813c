#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/helpers/ShfuffleExtension.h"

namespace CoreGame {
namespace {

// Replays scripted draws and records every Range bound it was asked for.
class ScriptedRandom final : public Engine::IRandom {
 public:
  explicit ScriptedRandom(std::deque<int32_t> draws) : draws_(std::move(draws)) {}
  std::vector<int32_t> bounds;

  uint64_t NextU64() override { return 0; }
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    EXPECT_EQ(minInclusive, 0);
    bounds.push_back(maxExclusive);
    int32_t v = draws_.empty() ? 0 : draws_.front();
    if (!draws_.empty())
      draws_.pop_front();
    return v;
  }
  int64_t Range64(int64_t minInclusive, int64_t) override { return minInclusive; }
  float Range(float minInclusive, float) override { return minInclusive; }
  float Value() override { return 0; }
  double NextDouble() override { return 0; }

 private:
  std::deque<int32_t> draws_;
};

TEST(ShfuffleExtensionTest, ShortListsDrawNothing) {
  ScriptedRandom random({});
  std::vector<std::string> none;
  std::vector<std::string> one{"a"};
  ShfuffleExtension::Shuffle(none, random);
  ShfuffleExtension::Shuffle(one, random);
  EXPECT_TRUE(random.bounds.empty());
  EXPECT_EQ(one, std::vector<std::string>{"a"});
}

TEST(ShfuffleExtensionTest, TwoElementsDrawOnceFromZeroOrOne) {
  struct Case {
    int32_t draw;
    std::vector<std::string> expected;
  };
  for (const Case& c : {Case{0, {"b", "a"}}, Case{1, {"a", "b"}}}) {
    ScriptedRandom random({c.draw});
    std::vector<std::string> list{"a", "b"};
    ShfuffleExtension::Shuffle(list, random);
    EXPECT_EQ(random.bounds, std::vector<int32_t>{2});
    EXPECT_EQ(list, c.expected);
  }
}

TEST(ShfuffleExtensionTest, FisherYatesFromTheBack) {
  // i=3 swaps with 0, i=2 keeps, i=1 swaps with 0.
  ScriptedRandom random({0, 2, 0});
  std::vector<int> list{1, 2, 3, 4};
  ShfuffleExtension::Shuffle(list, random);
  EXPECT_EQ(random.bounds, (std::vector<int32_t>{4, 3, 2}));
  EXPECT_EQ(list, (std::vector<int>{2, 4, 3, 1}));
}

TEST(ShfuffleExtensionTest, DefaultSourceIsTheEngineRandomAndKeepsElements) {
  ScriptedRandom random({1, 0});
  Engine::Random::SetSource(&random);
  std::vector<int> list{1, 2, 3};
  ShfuffleExtension::Shuffle(list);
  Engine::Random::SetSource(nullptr);
  EXPECT_EQ(random.bounds, (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));

  Engine::MtRandom seeded(7);
  std::vector<int> many(50);
  for (int i = 0; i < 50; ++i)
    many[i] = i;
  ShfuffleExtension::Shuffle(many, seeded);
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(sorted[i], i);
}

}  // namespace
}  // namespace CoreGame
