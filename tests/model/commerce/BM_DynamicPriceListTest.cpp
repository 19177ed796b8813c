#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"

#include "model/commerce/BM_DynamicPriceList.h"
#include "model/commerce/BM_Price_InGame.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace {

using GameModels::BM_DynamicPriceList;
using GameModels::BM_Price_InGame;

// Bands (60, gems 6) and (60, gems 12).
config_game::DynamicPrice TwoBands() {
  config_game::DynamicPrice price;
  for (uint32_t gems : {6u, 12u}) {
    auto* band = price.add_intervals();
    band->set_intervalvalue(60);
    auto* token = band->mutable_intervalprice()->add_tokens();
    token->set_tokentypeid("gems");
    token->set_count(gems);
  }
  return price;
}

int32_t Gems(const BM_DynamicPriceList& list) {
  EXPECT_EQ(list.Prices().size(), 1u);
  return list.Prices().empty()
             ? -1
             : static_cast<const BM_Price_InGame&>(*list.Prices()[0]).ScaledAmount();
}

class DynamicPriceTest : public ::testing::Test {
 protected:
  CoreGameTest::CoreTestRuntime rt;
  CoreGame::WeakCallbacksStorage listener;
};

TEST_F(DynamicPriceTest, TheBandOfTheTimeGivesAShareOfItsPrice) {
  struct Case {
    int64_t time;
    int32_t gems;
  };
  // 90: the first band passed (60 < 90), 30 of 60 into the second: 6 + 6.
  // 60: the first band does not pass; 60 of 60 of it. 150: both passed.
  for (const Case& c : {Case{90, 12}, Case{60, 6}, Case{150, 18}, Case{1, 1}}) {
    BM_DynamicPriceList list(TwoBands(), c.time);
    EXPECT_TRUE(list.Initialized());
    EXPECT_TRUE(list.IsReadyNow());
    EXPECT_EQ(Gems(list), c.gems) << "time " << c.time;
  }
}

TEST_F(DynamicPriceTest, FallingTimeStepsBackAndNeverForward) {
  BM_DynamicPriceList list(TwoBands(), 90);
  int changes = 0;
  list.OnPriceChanged().AddListener(listener, [&] { ++changes; });
  list.UpdatePrices(50);  // back into the first band: ceiling(50 / 60 x 6)
  EXPECT_EQ(Gems(list), 5);
  list.UpdatePrices(0);  // the share is 0, an existing price charges at least 1
  EXPECT_EQ(Gems(list), 1);
  list.UpdatePrices(90);  // no step forward: the first band's share grows past its price
  EXPECT_EQ(Gems(list), 9);
  EXPECT_EQ(changes, 3);

  BM_DynamicPriceList full(TwoBands(), 150);
  full.UpdatePrices(130);  // still beyond the last band: the full price stays
  EXPECT_EQ(Gems(full), 18);
}

TEST_F(DynamicPriceTest, ANegativeTimeClearsTheList) {
  BM_DynamicPriceList list(TwoBands(), 90);
  int changes = 0;
  list.OnPriceChanged().AddListener(listener, [&] { ++changes; });
  list.UpdatePrices(-1);
  EXPECT_TRUE(list.Prices().empty());
  EXPECT_FALSE(list.Initialized());
  EXPECT_EQ(changes, 1);
  list.ApplyModel(TwoBands(), 60);
  EXPECT_EQ(Gems(list), 6);
  list.ApplyModel(TwoBands(), 150);  // applied once until cleared
  EXPECT_EQ(Gems(list), 6);
}

TEST_F(DynamicPriceTest, ABandOfLengthZeroChargesItsPriceInsteadOfDividingByZero) {
  config_game::DynamicPrice price;
  auto* band = price.add_intervals();
  band->set_intervalvalue(0);
  auto* token = band->mutable_intervalprice()->add_tokens();
  token->set_tokentypeid("gems");
  token->set_count(4);
  BM_DynamicPriceList list(price, 0);
  EXPECT_EQ(Gems(list), 4);
  BM_DynamicPriceList none(config_game::DynamicPrice(), 10);
  EXPECT_TRUE(none.Prices().empty());
  none.UpdatePrices(5);
  EXPECT_TRUE(none.Prices().empty());
}

}  // namespace
