/*
 * Checks how a price made of timed intervals is turned into token amounts for a given remaining
 * time. Intervals that have passed count in full, the one containing the remaining time counts by
 * its fraction, rounded up, and a time beyond the last gives the full sum.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/value_rules/DynamicPriceReader.h"

namespace {

using config_game::DynamicPrice;
using ValueRules::ReadDynamicPrice;
using Amounts = std::vector<std::pair<std::string, uint32_t>>;

void AddInterval(DynamicPrice& d,
                 int64_t ms,
                 std::initializer_list<std::pair<const char*, uint32_t>> tokens) {
  auto* i = d.add_intervals();
  i->set_intervalvalue(ms);
  for (const auto& [id, count] : tokens) {
    auto* e = i->mutable_intervalprice()->add_tokens();
    e->set_tokentypeid(id);
    e->set_count(count);
  }
}

// Returns the amounts in the order of the price's tokens, so the comparisons check the order too.
Amounts Read(const DynamicPrice& d, uint32_t t) {
  const auto price = ReadDynamicPrice(&d, t);
  EXPECT_TRUE(price.has_value());
  Amounts out;
  for (const auto& e : price->tokens())
    out.emplace_back(e.tokentypeid(), e.count());
  return out;
}

TEST(DynamicPriceReader, GrowsWithRemainingTime) {
  DynamicPrice d;
  AddInterval(d, 60000, {{"gems", 2}});
  AddInterval(d, 60000, {{"gems", 4}});
  // With 60001 ms the first interval gives its full 2 and 1 ms of the second gives ceil(4 / 60000)
  // = 1, so 3. At 90000 it is 2 + 4 / 2 = 4, and from 120000 on the sum stays at 6.
  const std::vector<std::pair<uint32_t, uint32_t>> cases = {
      {0, 0},     {30000, 1},  {60000, 2},  {60001, 3},
      {90000, 4}, {120000, 6}, {120001, 6}, {4000000000u, 6}};
  for (const auto& [t, gems] : cases) {
    EXPECT_EQ(Read(d, t), (Amounts{{"gems", gems}})) << "remaining " << t;
  }
}

TEST(DynamicPriceReader, TokensOfPassedIntervalsReturnOnlyBeyondTheLast) {
  DynamicPrice d;
  AddInterval(d, 1000, {{"gold", 10}, {"gems", 1}});
  AddInterval(d, 1000, {{"gems", 2}});
  EXPECT_EQ(Read(d, 500), (Amounts{{"gold", 5}, {"gems", 1}}));
  EXPECT_EQ(Read(d, 1500), (Amounts{{"gems", 2}}));  // 1 + ceil(0.5 * 2); gold not listed
  // 2001 ms is past the total of 2000, so both intervals count in full and gold, listed only in
  // the first, appears again.
  EXPECT_EQ(Read(d, 2001), (Amounts{{"gold", 10}, {"gems", 3}}));
}

TEST(DynamicPriceReader, FractionIsSinglePrecision) {
  // Double precision would give 30 and 15: 0.3f * 100 rounds up past 30,
  // 0.14f * 100 falls just under 14.
  DynamicPrice a;
  AddInterval(a, 10, {{"gems", 100}});
  // The tiny excess over 30 is enough for rounding up to charge a whole extra gem.
  EXPECT_EQ(Read(a, 3), (Amounts{{"gems", 31}}));
  DynamicPrice b;
  AddInterval(b, 50, {{"gems", 100}});
  EXPECT_EQ(Read(b, 7), (Amounts{{"gems", 14}}));
}

TEST(DynamicPriceReader, NoIntervalsIsFreeAndKeepsSimpleTokens) {
  DynamicPrice d;
  d.add_ispricenonzerorequredsimpletokens("vip");
  const auto p = ReadDynamicPrice(&d, 5000);
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->tokens_size(), 0);
  ASSERT_EQ(p->ispricenonzerorequredsimpletokens_size(), 1);
  EXPECT_EQ(p->ispricenonzerorequredsimpletokens(0), "vip");
  // A null price gives no result at all, unlike a price without intervals, which gives an empty
  // price.
  EXPECT_FALSE(ReadDynamicPrice(nullptr, 5000).has_value());
}

TEST(DynamicPriceReader, EmptyIntervalIsAClearError) {
  DynamicPrice d;
  AddInterval(d, 1000, {{"gems", 1}});
  AddInterval(d, 0, {{"gems", 1}});
  // The end of an interval still belongs to it, so 1000 ms stays in the first; 1 ms more needs a
  // fraction of the zero-length interval. The error counts intervals from 0.
  EXPECT_EQ(Read(d, 1000), (Amounts{{"gems", 1}}));  // never reaches the bad interval
  try {
    ReadDynamicPrice(&d, 1001);
    FAIL() << "expected an error";
  } catch (const CoreGame::ArgumentOutOfRangeException& e) {
    EXPECT_NE(std::string(e.what()).find("Interval 1 of the dynamic price has length 0 ms"),
              std::string::npos);
  }
}

}  // namespace
