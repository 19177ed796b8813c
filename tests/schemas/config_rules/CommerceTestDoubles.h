#pragma once
// Test doubles shared by the commerce config tests: a player seen through
// the price rule's holder interface, and a random source that replays a
// script of draws and records the bounds it was asked for.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "schemas/value_rules/PriceRules.h"

namespace CommerceTest {

class FakePlayer : public ValueRules::IPriceHolder {
 public:
  FakePlayer& Set(const std::string& simpleToken) {
    simpleTokens_.insert(simpleToken);
    return *this;
  }
  FakePlayer& Give(const std::string& token, uint64_t count) {
    tokens_[token] = count;
    return *this;
  }
  bool IsSimpleTokenSet(const std::string& name) const override {
    return simpleTokens_.count(name) != 0;
  }
  uint64_t TokenCount(const std::string& id) const override {
    auto it = tokens_.find(id);
    return it == tokens_.end() ? 0 : it->second;
  }

 private:
  std::set<std::string> simpleTokens_;
  std::map<std::string, uint64_t> tokens_;
};

// Each integer draw takes the next scripted value; running out fails the
// test loudly instead of inventing numbers.
class ScriptedRandom : public Engine::IRandom {
 public:
  explicit ScriptedRandom(std::vector<int64_t> script = {})
      : script_(script.begin(), script.end()) {}

  // Bounds (maxExclusive) of every integer draw, in order.
  std::vector<int64_t> Bounds;

  uint64_t NextU64() override { return static_cast<uint64_t>(Next(0)); }
  int32_t Range(int32_t, int32_t maxExclusive) override {
    return static_cast<int32_t>(Next(maxExclusive));
  }
  int64_t Range64(int64_t, int64_t maxExclusive) override { return Next(maxExclusive); }
  float Range(float minInclusive, float) override { return minInclusive; }
  float Value() override { return 0.0f; }
  double NextDouble() override { return 0.0; }

 private:
  int64_t Next(int64_t bound) {
    Bounds.push_back(bound);
    if (script_.empty())
      throw std::logic_error("ScriptedRandom: script exhausted");
    const int64_t v = script_.front();
    script_.pop_front();
    return v;
  }

  std::deque<int64_t> script_;
};

inline std::string Bytes(std::initializer_list<unsigned char> b) {
  return std::string(b.begin(), b.end());
}

}  // namespace CommerceTest
