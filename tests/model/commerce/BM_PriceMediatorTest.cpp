#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/commerce/BM_PriceListMediator.h"
#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/BM_PriceList_Real.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/model/support/PriceOf.h"

namespace {

using GameModels::BM_PriceList_InGame;
using GameModels::BM_PriceList_Real;
using GameModels::BM_PriceListMediator;
using GameModels::PriceAmount;

using ModelTest::PriceOf;

class PriceMediatorTest : public ModelTest::ModelFixture {
 protected:
  PriceMediatorTest() {
    // One gem buys 100 gold.
    config_game::ExchangeType& exchange = configs.exchanges.emplace_back();
    exchange.set_exchangetypeid(7);
    exchange.set_paytokentypeid("gems");
    exchange.set_paytokencount(1);
    exchange.set_resulttokentypeid("gold");
    exchange.set_resulttokencount(100);
    configs.AddSimpleToken("sale", 1);
    Load();
    CreateModel();
  }
  void Wallet(uint32_t gold, uint32_t gems) {
    pdata::PDataGameBase doc;
    ModelTest::SetToken(doc, "gold", gold);
    ModelTest::SetToken(doc, "gems", gems);
    ApplyAndFlush(doc);
  }
};

TEST_F(PriceMediatorTest, AShortCurrencyWithAnExchangeIsPricedInGems) {
  Wallet(150, 0);
  const config_game::Price config = PriceOf({{"gold", 400}});
  BM_PriceList_InGame list(&config);
  BM_PriceListMediator mediator;
  mediator.Init(list);

  EXPECT_TRUE(mediator.IsNotEnoughMoneyNow());
  ASSERT_EQ(mediator.PriceMediators().size(), 1u);
  EXPECT_EQ(mediator.PriceMediators()[0]->CurrencyLack(), 250);
  ASSERT_EQ(mediator.ExchangePrices().size(), 1u);
  const auto& [lack, gems] = mediator.ExchangePrices()[0];
  EXPECT_EQ(lack->CurrencyTypeId(), "gold");
  EXPECT_EQ(lack->Amount(), PriceAmount::FromWhole(250));
  EXPECT_EQ(gems->CurrencyTypeId(), "gems");
  EXPECT_EQ(gems->Amount(), PriceAmount::FromWhole(3));
  EXPECT_TRUE(mediator.LackPrices().empty());

  // The wallet fills up: the mediator follows at the flush.
  Wallet(400, 0);
  EXPECT_FALSE(mediator.IsNotEnoughMoneyNow());
  EXPECT_EQ(mediator.PriceMediators()[0]->CurrencyLack(), 0);
  EXPECT_TRUE(mediator.ExchangePrices().empty());
  EXPECT_TRUE(mediator.LackPrices().empty());
}

TEST_F(PriceMediatorTest, AShortCurrencyWithoutExchangeListsItsLack) {
  Wallet(1000, 2);
  const config_game::Price config = PriceOf({{"gold", 10}, {"gems", 5}});
  BM_PriceList_InGame list(&config);
  BM_PriceListMediator mediator;
  mediator.Init(list);
  EXPECT_TRUE(mediator.IsNotEnoughMoneyNow());
  EXPECT_EQ(mediator.PriceMediators()[0]->CurrencyLack(), -990);
  EXPECT_FALSE(mediator.PriceMediators()[0]->IsNotEnoughMoneyNow());
  EXPECT_TRUE(mediator.ExchangePrices().empty());
  ASSERT_EQ(mediator.LackPrices().size(), 1u);
  EXPECT_EQ(mediator.LackPrices()[0]->CurrencyTypeId(), "gems");
  EXPECT_EQ(mediator.LackPrices()[0]->Amount(), PriceAmount::FromWhole(3));
}

TEST_F(PriceMediatorTest, AnExactWalletIsNotShort) {
  Wallet(400, 0);
  const config_game::Price config = PriceOf({{"gold", 400}});
  BM_PriceList_InGame list(&config);
  BM_PriceListMediator mediator;
  mediator.Init(list);
  EXPECT_FALSE(mediator.IsNotEnoughMoneyNow());
  EXPECT_EQ(mediator.PriceMediators()[0]->CurrencyLack(), 0);
  EXPECT_FALSE(mediator.PriceMediators()[0]->ExchangePrice().has_value());
}

TEST_F(PriceMediatorTest, AFreeListIsNeverShort) {
  ModelTest::FakeLobby lobby;
  Wallet(0, 0);
  // Free until the "sale" token is set.
  config_game::Price config = PriceOf({{"gems", 50}});
  config.add_ispricenonzerorequredsimpletokens("sale");
  BM_PriceList_InGame list(&config);
  ASSERT_TRUE(list.IsFreeNow());
  BM_PriceListMediator mediator;
  mediator.Init(list);
  EXPECT_TRUE(mediator.PriceMediators()[0]->IsNotEnoughMoneyNow());
  EXPECT_FALSE(mediator.IsNotEnoughMoneyNow());
  EXPECT_TRUE(mediator.LackPrices().empty());
}

TEST_F(PriceMediatorTest, ARealPriceNeverMakesTheListShort) {
  ModelTest::FakeStoreTransport transport;
  transport.products.Add("pack_1", 4'990'000, "$4.99", "USD");
  transport.ReportStore(true);
  Wallet(0, 0);
  BM_PriceList_Real list("pack_1");
  BM_PriceListMediator mediator;
  mediator.Init(list);
  EXPECT_FALSE(mediator.IsNotEnoughMoneyNow());
  EXPECT_EQ(mediator.PriceMediators()[0]->CurrencyLack(), 0);
  mediator.UpdateData();
  EXPECT_FALSE(mediator.IsNotEnoughMoneyNow());
}

TEST_F(PriceMediatorTest, AGonePriceLeavesTheMediatorInert) {
  Wallet(150, 0);
  BM_PriceListMediator mediator;
  {
    const config_game::Price config = PriceOf({{"gold", 400}});
    BM_PriceList_InGame list(&config);
    mediator.Init(list);
    ASSERT_TRUE(mediator.IsNotEnoughMoneyNow());
  }
  EXPECT_EQ(mediator.PriceMediators()[0]->TargetPrice(), nullptr);
  Wallet(500, 0);
  mediator.UpdateData();
  EXPECT_FALSE(mediator.IsNotEnoughMoneyNow());                  // the list is gone
  EXPECT_EQ(mediator.PriceMediators()[0]->CurrencyLack(), 250);  // no update since
}

}  // namespace
