#pragma once
// FakePriceHolder: a player as the price rules see it (ValueRules::IPriceWallet,
// and so IPriceHolder): the simple tokens that are set and the token balances,
// as plain fields, and taking from them. A token never given has a balance of
// 0. It is strict where a rule could go wrong: taking more than the balance
// fails the test (a rule must never overdraw) and leaves the balance alone.
// Header-only: only the tests of layers that see the price rules include it.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "schemas/value_rules/PriceRules.h"

namespace TestSupport {

class FakePriceHolder final : public ValueRules::IPriceWallet {
 public:
  std::set<std::string> simpleTokens;
  std::map<std::string, uint64_t> tokens;

  bool IsSimpleTokenSet(const std::string& name) const override {
    return simpleTokens.count(name) != 0;
  }
  uint64_t TokenCount(const std::string& id) const override {
    auto it = tokens.find(id);
    return it == tokens.end() ? 0 : it->second;
  }
  void TakeTokens(const std::string& id, uint64_t count) override {
    const uint64_t held = TokenCount(id);
    if (count > held) {
      ADD_FAILURE() << "took " << count << " " << id << " of a balance of " << held;
      return;
    }
    tokens[id] = held - count;
  }
};

}  // namespace TestSupport
