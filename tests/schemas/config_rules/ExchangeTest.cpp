/*
 * Covers token exchanges at two levels. The batch tests check the arithmetic on a single rate,
 * where only whole batches can be traded. The table tests load a serialized config and check
 * lookups by id and by token, where the order of the rows decides between several matches.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/config_rules/ExchangeBatches.h"
#include "schemas/config_rules/ExchangeTable.h"

namespace {

using config_game::ConfigExchangeTypes;
using config_game::ExchangeType;

// One batch takes payCount of the pay token and gives resultCount of the result token.
ExchangeType Rate(uint32_t id,
                  const std::string& pay,
                  uint32_t payCount,
                  const std::string& result,
                  uint32_t resultCount) {
  ExchangeType e;
  e.set_exchangetypeid(id);
  e.set_paytokentypeid(pay);
  e.set_paytokencount(payCount);
  e.set_resulttokentypeid(result);
  e.set_resulttokencount(resultCount);
  return e;
}

// Cost rounds the number of batches up, then multiplies by the pay count. At 3 for 2, wanting 3
// needs two batches and costs 6.
TEST(ExchangeBatches, WantedAmountsCostWholeBatches) {
  struct Case {
    uint32_t pay, result;
    uint64_t wanted, cost;
  };
  const std::vector<Case> cases = {
      {10, 1, 3, 30},    // 10 gems for 1: three batches
      {1, 100, 150, 2},  // 1 gem for 100 gold: two batches
      {3, 2, 3, 6},      // 3 gems for 2 gold: two batches, not 4.5 rounded to 5
      {3, 2, 4, 6},
      {3, 2, 0, 0},
      {4'000'000'000u, 1, 4'000'000'000u, 16'000'000'000'000'000'000u},
  };
  // The last case reaches 16 * 10^18, which fits an unsigned 64-bit value but neither a signed one
  // nor 32-bit math.
  for (const auto& c : cases) {
    EXPECT_EQ(ConfigRules::ExchangeCost(Rate(1, "gems", c.pay, "gold", c.result), c.wanted), c.cost)
        << c.pay << ":" << c.result << " wanting " << c.wanted;
  }
}

// Yield rounds batches down before multiplying by the result count. Paying 5 at 3 for 2 makes one
// batch and gives 2; multiplying first would give 10 / 3, so 3.
TEST(ExchangeBatches, PaidAmountsYieldWholeBatchesOnly) {
  struct Case {
    uint32_t pay, result;
    uint64_t paid, yield;
  };
  const std::vector<Case> cases = {
      {3, 2, 5, 2},                // one batch, not 3
      {3, 1, 7, 2}, {3, 1, 2, 0},  // a remainder below one batch yields nothing
      {3, 1, 0, 0}, {1, 4'000'000'000u, 4'000'000'000u, 16'000'000'000'000'000'000u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfigRules::ExchangeYield(Rate(1, "spice", c.pay, "gold", c.result), c.paid),
              c.yield)
        << c.pay << ":" << c.result << " paying " << c.paid;
  }
}

TEST(ExchangeBatches, ARateWithoutABatchIsAnErrorNotADivision) {
  try {
    // Yield counts batches by the pay amount, so a PayTokenCount of 0 would be its divisor.
    ConfigRules::ExchangeYield(Rate(7, "spice", 0, "gold", 1), 5);
    FAIL();
  } catch (const CoreGame::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Exchange 7 has PayTokenCount 0: no whole batch can be formed.");
  }
  // Cost counts batches by the result amount, so here a zero ResultTokenCount is what must be
  // refused.
  EXPECT_THROW(ConfigRules::ExchangeCost(Rate(7, "gems", 1, "gold", 0), 5),
               CoreGame::InvalidOperationException);
}

TEST(ExchangeTable, FirstMatchesInTableOrder) {
  ConfigExchangeTypes config;
  *config.add_exchangetypes() =
      Rate(0, "gems", 1, "wood", 5);  // id 0 never counts as a gems exchange
  *config.add_exchangetypes() = Rate(5, "pizza", 1, "gold", 12);
  *config.add_exchangetypes() = Rate(2, "gems", 3, "gold", 2);
  *config.add_exchangetypes() = Rate(9, "pizza", 1, "gold", 99);
  *config.add_exchangetypes() = Rate(4, "gems", 1, "gold", 100);
  *config.add_exchangetypes() = Rate(6, "salt", 3, "gold", 1);
  const auto loaded = ConfigRules::LoadExchangesPayload(config.SerializeAsString());
  // A reference into loaded, which has to stay alive as long as the table is used.
  const ConfigRules::ExchangeTable& table = loaded.Index;

  // Rows 2 and 4 both turn gems into gold; 2 comes first in the table and wins, even though 4 has
  // the better rate.
  EXPECT_EQ(table.GemsExchangeTypeId("gold"), 2u);
  // An id of 0 doubles as the "no exchange" answer, so a wood row with id 0 looks the same as
  // iron, which has no row.
  EXPECT_EQ(table.GemsExchangeTypeId("wood"), 0u);
  EXPECT_EQ(table.GemsExchangeTypeId("iron"), 0u);
  EXPECT_EQ(table.FindByPayToken("salt")->exchangetypeid(), 6u);
  EXPECT_EQ(table.FindByPayToken("pepper"), nullptr);

  const config_game::Reward dish = table.DishReward("pizza");
  ASSERT_EQ(dish.tokens_size(), 1);
  EXPECT_EQ(dish.tokens(0).tokentypeid(), "gold");
  // Two rows pay with pizza. The reward comes from id 5 with 12 gold, not from the later id 9 with
  // 99.
  EXPECT_EQ(dish.tokens(0).count(), 12u);
  // An unknown dish gives a reward without tokens rather than an error.
  EXPECT_TRUE(table.DishReward("soup").tokens().empty());

  // Rows that lose a token lookup can still be reached by id. Find throws on a missing id, TryFind
  // returns null.
  EXPECT_EQ(table.Find(9).resulttokencount(), 99u);
  EXPECT_EQ(table.TryFind(77), nullptr);
  EXPECT_THROW(table.Find(77), CoreGame::NullReferenceException);
}

TEST(ExchangeTable, ARepeatedIdFailsThePayloadWithTheExchangesName) {
  ConfigExchangeTypes config;
  *config.add_exchangetypes() = Rate(3, "gems", 1, "gold", 1);
  *config.add_exchangetypes() = Rate(3, "gems", 1, "wood", 1);
  try {
    ConfigRules::LoadExchangesPayload(config.SerializeAsString());
    FAIL();
  } catch (const ConfigRules::CommercePayloadException& e) {
    EXPECT_STREQ(e.what(), "Error in parsing binary stream data for config 'exchanges'.");
    // The rows differ in their result token; the id alone makes them duplicates.
    EXPECT_EQ(e.Cause(), "An item with the same key has already been added. Key: 3");
  }
}

}  // namespace
