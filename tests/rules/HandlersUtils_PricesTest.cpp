/*
 * Checks how prices are tested, paid, gated, added together and derived from a remaining time. The
 * fixture installs the configs, puts 100 gold in the document and opens a sub-task that waits for
 * 500 gold to be spent. Tests call HandlersUtils on that document and read the balance, the
 * sub-task and the recorded analytics back. State carries over between calls inside one test, so
 * the expected numbers depend on the order of its steps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"

#include "core/Exceptions.h"
#include "shell/analytics/LESpendEarnDetails.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using RulesTest::PriceOf;
using RulesTest::TokenCount;

class PricesTest : public RulesTest::RulesFixture {
 protected:
  PricesTest() {
    configs.Token("gold");
    configs.Token("gems");
    configs.Token("energy");
    configs.SimpleToken("premium", 3);
    configs.global.mutable_energysettings()->set_energyrestoretime(60);
    configs.BeautyGrade(0, 0, 10);
    configs.Install();
    RulesTest::SetToken(document, "gold", 100);
    auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
    // The entry count is the amount still to be spent: it starts at 500 and goes down as gold is
    // paid.
    paid = &AddSubTask(task, pdata::SubTaskTypePayResources, "gold", 500);
  }

  // Sets simple token "premium" (bit 3).
  void SetPremium() { document.mutable_simpletokens()->add_bitarraysimpletokens(0x08000000u); }

  pdata::SubTaskProgressEntry* paid = nullptr;
};

TEST_F(PricesTest, APriceIsTestedThenPaidEntryByEntry) {
  EXPECT_FALSE(HandlersUtils::CanBuy(document, nullptr));
  const config_game::Price price = PriceOf({{"gold", 30}});
  const CoreGame::LESpendEarnDetails spend(CoreGame::LESpendEarnDetails::scat_shop, {"lot"});
  // One payment shows in three places: gold 100 to 70, the sub-task 500 to 470, and an analytics
  // call with the amount left afterwards.
  ASSERT_TRUE(HandlersUtils::SubtractPrice(document, price, &spend));
  EXPECT_EQ(TokenCount(document, "gold"), 70u);
  EXPECT_EQ(paid->entrycount(), 470);
  EXPECT_EQ(analytics.calls,
            (std::vector<std::string>{"all spend_virtual_currency currency_name=T:gold "
                                      "category=T:s_shop amount_spent=U:30 amount_remaining=U:70 "
                                      "detail_1=T:lot"}));

  // 71 is one more than the 70 held and gems were never held, so both calls return false and the
  // balance stays.
  EXPECT_FALSE(HandlersUtils::SubtractPrice(document, PriceOf({{"gold", 71}}), &spend));
  EXPECT_FALSE(HandlersUtils::SubtractPrice(document, PriceOf({{"gems", 1}}), &spend));
  EXPECT_EQ(TokenCount(document, "gold"), 70u);

  // Paying everything removes the entry; afterwards it reads as 0.
  HandlersUtils::SubPrice(document, PriceOf({{"gold", 70}}), nullptr);
  EXPECT_FALSE(RulesTest::HasTokenEntry(document, "gold"));
  EXPECT_FALSE(HandlersUtils::CanBuy(document, &price));
}

TEST_F(PricesTest, EntriesOfOneTokenAreDueTogetherAndNeverOverdraw) {
  // Either entry alone fits the 100 gold held; their sum of 120 does not.
  const config_game::Price twice = PriceOf({{"gold", 60}, {"gold", 60}});
  EXPECT_FALSE(HandlersUtils::CanBuy(document, &twice));
  // SubPrice throws on a shortfall, where SubtractPrice returns false.
  EXPECT_THROW(HandlersUtils::SubPrice(document, twice, nullptr),
               CoreGame::InvalidOperationException);
  // A count of 0 of a token never held is nothing to pay.
  HandlersUtils::SubPrice(document, PriceOf({{"gems", 0}}), nullptr);
  EXPECT_FALSE(RulesTest::HasTokenEntry(document, "gems"));
}

TEST_F(PricesTest, AClosedGateMakesThePriceFree) {
  // The price asks for 1000 with 100 held, so it passes just while the missing premium token makes
  // it free.
  config_game::Price gated = PriceOf({{"gold", 1000}});
  gated.add_ispricenonzerorequredsimpletokens("premium");
  EXPECT_TRUE(HandlersUtils::CanBuy(document, &gated));
  HandlersUtils::SubPrice(document, gated, nullptr);
  EXPECT_EQ(TokenCount(document, "gold"), 100u);
  EXPECT_EQ(paid->entrycount(), 500);
  EXPECT_TRUE(analytics.calls.empty());

  SetPremium();
  EXPECT_FALSE(HandlersUtils::CanBuy(document, &gated));
  // With the gate open, a price without tokens can still be bought, unlike a null price.
  config_game::Price none;
  none.add_ispricenonzerorequredsimpletokens("premium");
  EXPECT_TRUE(HandlersUtils::CanBuy(document, &none));
}

TEST_F(PricesTest, PayingEnergyRefreshesItBeforeAnEmptyEntryGoes) {
  RulesTest::SetToken(document, "energy", 10);
  document.mutable_energy();
  document.mutable_stats();
  HandlersUtils::SubPrice(document, PriceOf({{"energy", 10}}), nullptr);
  // The refresh started the timer at the clock; the entry reached 0 and went.
  EXPECT_EQ(document.energy().startrestoretime(), RulesTest::kNow);
  EXPECT_FALSE(RulesTest::HasTokenEntry(document, "energy"));
}

TEST_F(PricesTest, AccumulatedPricesAddCountsAndMaximaPerToken) {
  config_game::Price total;
  config_game::Price a = PriceOf({{"gold", 5}});
  a.mutable_tokens(0)->set_maxcount(1);
  a.add_ispricenonzerorequredsimpletokens("premium");
  // Tokens merge by id in order of first appearance: gold 5 + 3 = 8 with maxima 1 + 0 = 1, then
  // gems 2. The gate of the added price is not carried over.
  HandlersUtils::AccumulatePrice(total, a);
  HandlersUtils::AccumulatePrice(total, PriceOf({{"gems", 2}, {"gold", 3}}));
  ASSERT_EQ(total.tokens_size(), 2);
  EXPECT_EQ(total.tokens(0).tokentypeid(), "gold");
  EXPECT_EQ(total.tokens(0).count(), 8u);
  EXPECT_EQ(total.tokens(0).maxcount(), 1u);
  EXPECT_EQ(total.tokens(1).count(), 2u);
  EXPECT_TRUE(total.ispricenonzerorequredsimpletokens().empty());
}

TEST_F(PricesTest, ADynamicPriceFollowsTheRemainingTime) {
  config_game::DynamicPrice dynamic;
  // Interval values are lengths laid end to end: the first covers 0 to 60, the second 60 to 300.
  auto* first = dynamic.add_intervals();
  first->set_intervalvalue(60);
  *first->mutable_intervalprice() = PriceOf({{"gems", 2}});
  auto* second = dynamic.add_intervals();
  second->set_intervalvalue(240);
  *second->mutable_intervalprice() = PriceOf({{"gems", 6}});
  dynamic.add_ispricenonzerorequredsimpletokens("premium");

  // A finished interval counts in full, the current one in proportion, rounded up. At 61 that is 2
  // + 6 * 1 / 240 = 2.025, so 3; at 180 it is 2 + 6 * 120 / 240 = 5. Past 300 the price stays at 2
  // + 6 = 8.
  const std::pair<uint32_t, uint32_t> table[] = {{0, 0},  {1, 1},   {30, 1},  {59, 2}, {60, 2},
                                                 {61, 3}, {180, 5}, {300, 8}, {400, 8}};
  for (const auto& [time, gems] : table) {
    const auto price = HandlersUtils::ActualPriceFromDynamic(time, &dynamic);
    ASSERT_TRUE(price.has_value());
    ASSERT_EQ(price->tokens_size(), 1) << time;
    EXPECT_EQ(price->tokens(0).count(), gems) << time;
    // The gate is copied here, unlike in AccumulatePrice.
    EXPECT_EQ(price->ispricenonzerorequredsimpletokens_size(), 1);
  }
  EXPECT_FALSE(HandlersUtils::ActualPriceFromDynamic(10, nullptr).has_value());

  // The current interval's own tokens only.
  second->clear_intervalprice();
  // At 100 the second interval is current and has no tokens, so the 2 gems of the finished first
  // one are dropped too.
  EXPECT_EQ(HandlersUtils::ActualPriceFromDynamic(100, &dynamic)->tokens_size(), 0);

  // A zero-length interval is a clear error, never a division by zero.
  first->set_intervalvalue(0);
  EXPECT_THROW(HandlersUtils::ActualPriceFromDynamic(10, &dynamic),
               CoreGame::ArgumentOutOfRangeException);
}

}  // namespace
