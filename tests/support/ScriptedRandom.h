#pragma once
// ScriptedRandom: the tests' random source. It plays back a script of integer
// draws, so a test can walk every outcome of a draw exactly, and it is strict:
// a draw with no scripted value left, a scripted value outside the range the
// draw asks for, or any real-valued draw (Range for floats, Value,
// NextDouble: nothing scripts them) fails the test; the draw then returns the
// range's minimum. Every integer draw's range is recorded, oldest first.
// Scripted values left over are no failure; Exhausted() tells whether all
// were used.
//
//   TestSupport::ScriptedRandom random{0, 2};
//   Shuffle(list, random);
//   EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{3, 2}));
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"

namespace TestSupport {

class ScriptedRandom final : public Engine::IRandom {
 public:
  // [minInclusive, maxExclusive) of one draw.
  using DrawRange = std::pair<int64_t, int64_t>;

  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int64_t> draws) : script_(draws) {}
  explicit ScriptedRandom(const std::vector<int64_t>& draws)
      : script_(draws.begin(), draws.end()) {}

  void Push(int64_t draw) { script_.push_back(draw); }

  bool Exhausted() const { return script_.empty(); }
  int Calls() const { return static_cast<int>(ranges_.size()); }
  const std::vector<DrawRange>& Ranges() const { return ranges_; }
  // The exclusive upper bound of every draw, oldest first.
  std::vector<int64_t> Bounds() const {
    std::vector<int64_t> bounds;
    for (const DrawRange& r : ranges_)
      bounds.push_back(r.second);
    return bounds;
  }
  // The upper bound of the latest draw; -1 before the first.
  int64_t LastMaxExclusive() const { return ranges_.empty() ? -1 : ranges_.back().second; }

  uint64_t NextU64() override { return static_cast<uint64_t>(Take(0, INT64_MAX)); }
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    return static_cast<int32_t>(Take(minInclusive, maxExclusive));
  }
  int64_t Range64(int64_t minInclusive, int64_t maxExclusive) override {
    return Take(minInclusive, maxExclusive);
  }
  float Range(float minInclusive, float maxExclusive) override {
    ADD_FAILURE() << "unexpected real draw in [" << minInclusive << ", " << maxExclusive << ")";
    return minInclusive;
  }
  float Value() override {
    ADD_FAILURE() << "unexpected real draw Value()";
    return 0.0f;
  }
  double NextDouble() override {
    ADD_FAILURE() << "unexpected real draw NextDouble()";
    return 0.0;
  }

 private:
  int64_t Take(int64_t minInclusive, int64_t maxExclusive) {
    ranges_.emplace_back(minInclusive, maxExclusive);
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected draw in [" << minInclusive << ", " << maxExclusive << ")";
      return minInclusive;
    }
    const int64_t value = script_.front();
    script_.pop_front();
    if (value < minInclusive || value >= maxExclusive) {
      ADD_FAILURE() << "scripted draw " << value << " is outside [" << minInclusive << ", "
                    << maxExclusive << ")";
      return minInclusive;
    }
    return value;
  }

  std::deque<int64_t> script_;
  std::vector<DrawRange> ranges_;
};

}  // namespace TestSupport
