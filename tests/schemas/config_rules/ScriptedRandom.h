#pragma once
// A random source that plays back a fixed list of draws, so tests can walk
// every outcome of a draw exactly. Each Range/Range64 call takes the next
// value; running out, or a value outside the asked range, fails the test.
#include <cstdint>
#include <deque>
#include <initializer_list>

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace ConfigTaskWorldTest {

class ScriptedRandom final : public Engine::IRandom {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int64_t> draws) : draws_(draws) {}

  void Push(int64_t draw) { draws_.push_back(draw); }
  int Calls() const { return calls_; }
  int64_t LastMaxExclusive() const { return lastMax_; }
  bool Exhausted() const { return draws_.empty(); }

  uint64_t NextU64() override { return static_cast<uint64_t>(Take(0, INT64_MAX)); }
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    return static_cast<int32_t>(Take(minInclusive, maxExclusive));
  }
  int64_t Range64(int64_t minInclusive, int64_t maxExclusive) override {
    return Take(minInclusive, maxExclusive);
  }
  float Range(float minInclusive, float) override { return minInclusive; }
  float Value() override { return 0.0f; }
  double NextDouble() override { return 0.0; }

 private:
  int64_t Take(int64_t minInclusive, int64_t maxExclusive) {
    ++calls_;
    lastMax_ = maxExclusive;
    if (draws_.empty()) {
      ADD_FAILURE() << "unexpected draw in [" << minInclusive << ", " << maxExclusive << ")";
      return minInclusive;
    }
    const int64_t value = draws_.front();
    draws_.pop_front();
    EXPECT_GE(value, minInclusive);
    EXPECT_LT(value, maxExclusive);
    return value;
  }

  std::deque<int64_t> draws_;
  int calls_ = 0;
  int64_t lastMax_ = -1;
};

}  // namespace ConfigTaskWorldTest
