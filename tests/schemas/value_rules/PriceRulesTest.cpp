/*
 * Checks when a price is free, payable and charged, using a fake wallet that holds token counts
 * and a set of simple tokens. Charging either takes every due amount or takes nothing.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "schemas/value_rules/PriceRules.h"
#include "tests/support/FakePriceHolder.h"

namespace {

using config_game::Price;
using ValueRules::CanPay;
using ValueRules::IsPriceFree;
using ValueRules::TryCharge;

using Wallet = TestSupport::FakePriceHolder;

Price MakePrice(std::initializer_list<std::pair<const char*, uint32_t>> entries,
                std::initializer_list<const char*> simpleTokens = {}) {
  Price p;
  for (const auto& [id, count] : entries) {
    auto* e = p.add_tokens();
    e->set_tokentypeid(id);
    e->set_count(count);
    e->set_maxcount(count * 10);  // plays no part in paying
  }
  for (const char* s : simpleTokens)
    p.add_ispricenonzerorequredsimpletokens(s);
  return p;
}

TEST(PriceRules, AbsentPriceIsNeverMetEmptyPriceIsFree) {
  Wallet w;
  // A null price means that it cannot be paid, while a price without entries is free; mixing the
  // two up would give things away.
  EXPECT_FALSE(CanPay(nullptr, w));
  EXPECT_FALSE(TryCharge(nullptr, w));
  const Price empty;
  EXPECT_TRUE(IsPriceFree(empty, w));
  EXPECT_TRUE(CanPay(&empty, w));
  EXPECT_TRUE(TryCharge(&empty, w));
}

TEST(PriceRules, SimpleTokenListMakesThePriceFreeUntilAllAreSet) {
  const Price p = MakePrice({{"gems", 5}}, {"chapter_1", "chapter_2"});
  struct Case {
    std::set<std::string> set;
    bool free;
  };
  // The price is due only once both chapters are set. Charging succeeds in each case, but the 7
  // gems stay untouched while it is free and drop to 7 - 5 = 2 when it is due.
  for (const Case& c : {Case{{}, true}, Case{{"chapter_1"}, true}, Case{{"chapter_2"}, true},
                        Case{{"chapter_1", "chapter_2"}, false}}) {
    Wallet w;
    w.simpleTokens = c.set;
    w.tokens["gems"] = 7;
    EXPECT_EQ(IsPriceFree(p, w), c.free);
    EXPECT_TRUE(TryCharge(&p, w));
    EXPECT_EQ(w.tokens["gems"], c.free ? 7u : 2u);
  }
}

TEST(PriceRules, EveryEntryIsDue) {
  const Price p = MakePrice({{"gold", 10}, {"gems", 2}});
  Wallet onlyGold;
  onlyGold.tokens = {{"gold", 50}};
  EXPECT_FALSE(CanPay(&p, onlyGold));
  EXPECT_FALSE(TryCharge(&p, onlyGold));
  // Gold comes first in the price and is affordable, so taking tokens entry by entry before
  // checking them all would already have spent it.
  EXPECT_EQ(onlyGold.tokens["gold"], 50u);  // nothing taken

  Wallet both;
  both.tokens = {{"gold", 10}, {"gems", 3}};
  EXPECT_TRUE(TryCharge(&p, both));
  EXPECT_EQ(both.tokens["gold"], 0u);
  EXPECT_EQ(both.tokens["gems"], 1u);
}

TEST(PriceRules, EntriesOfOneTokenTypeAreDueTogether) {
  const Price p = MakePrice({{"gems", 5}, {"gold", 1}, {"gems", 5}});
  Wallet w;
  w.tokens = {{"gems", 7}, {"gold", 1}};
  EXPECT_FALSE(CanPay(&p, w));  // each entry alone would pass; together they need 10
  // Amounts are merged under the first place a token type appears, so gems comes before gold with
  // 5 + 5 = 10.
  EXPECT_EQ(ValueRules::PriceDueAmounts(p, w), (ValueRules::DueAmounts{{"gems", 10}, {"gold", 1}}));
  w.tokens["gems"] = 10;
  EXPECT_TRUE(TryCharge(&p, w));
  EXPECT_EQ(w.tokens["gems"], 0u);
}

}  // namespace
