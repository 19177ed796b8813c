#pragma once
// ScriptedRandom: the tests' random source. It plays back a script of integer
// draws, so a test can walk every outcome of a draw exactly, and it is strict:
// a draw with no scripted value left, a scripted value outside the range the
// draw asks for, or a real-valued draw (Range for floats, RangeInclusive,
// Value, NextDouble) with no scripted float left fails the test; the draw then
// returns the range's minimum. Floats are scripted apart (PushFloat) and must
// lie in the draw's range. Every integer draw's range is recorded, oldest
// first.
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
  void PushFloat(double draw) { floats_.push_back(draw); }

  bool Exhausted() const { return script_.empty() && floats_.empty(); }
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
    return static_cast<float>(TakeFloat(minInclusive, maxExclusive, false));
  }
  float RangeInclusive(float minInclusive, float maxInclusive) override {
    return static_cast<float>(TakeFloat(minInclusive, maxInclusive, true));
  }
  float Value() override { return static_cast<float>(TakeFloat(0.0, 1.0, false)); }
  double NextDouble() override { return TakeFloat(0.0, 1.0, false); }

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

  double TakeFloat(double min, double max, bool maxIncluded) {
    if (floats_.empty()) {
      ADD_FAILURE() << "unexpected real draw in [" << min << ", " << max
                    << (maxIncluded ? "]" : ")");
      return min;
    }
    const double value = floats_.front();
    floats_.pop_front();
    const bool inside = value >= min && (maxIncluded ? value <= max : value < max);
    if (!inside && !(max <= min && value == min)) {
      ADD_FAILURE() << "scripted real draw " << value << " is outside [" << min << ", " << max
                    << (maxIncluded ? "]" : ")");
      return min;
    }
    return value;
  }

  std::deque<int64_t> script_;
  std::deque<double> floats_;
  std::vector<DrawRange> ranges_;
};

}  // namespace TestSupport
