/*
 * Checks how prices turn raw amounts into charged amounts, display texts and change notifications.
 * In-game prices are built straight from a currency and an amount or from a config price, and they
 * can be used at once. A real-money price stays unknown until the store reports its products.
 * Lists gather several prices and pass on changes through OnPriceChanged, in some cases only after
 * a flush of the model.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/commerce/BM_PriceList_InGame.h"
#include "model/commerce/BM_PriceList_Real.h"
#include "model/commerce/BM_Price_InGame.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/model/support/ModelTestSupport.h"
#include "tests/model/support/PriceOf.h"

namespace {

using GameModels::BM_Price_InGame;
using GameModels::BM_PriceList_InGame;
using GameModels::BM_PriceList_Real;
using GameModels::PriceAmount;

using ModelTest::PriceOf;

class PricesTest : public ModelTest::ModelFixture {
 protected:
  // The token has to be in the configs before Load, and the model is created from what was loaded.
  // Its id 1 is the one the gated price test sets later.
  PricesTest() {
    configs.AddSimpleToken("shop_open", 1);
    Load();
    CreateModel();
  }
  CoreGame::WeakCallbacksStorage listener;
};

TEST_F(PricesTest, InGameAmountsScaleUpAndNeverChargeLessThanOneOnceChanged) {
  struct Case {
    int32_t raw;
    float factor;
    int32_t charged;
  };
  // A fraction rounds up and the result is held at 1 or more: 10 x 0.25 = 2.5 charges 3, 10 x 0.01
  // = 0.1 charges 1, and a factor of 0 still charges 1.
  for (const Case& c :
       {Case{10, 0.25f, 3}, Case{10, 0.01f, 1}, Case{10, 0.0f, 1}, Case{10, 1.0f, 10}}) {
    BM_Price_InGame price("gems", c.raw);
    price.SetScaleFactor(c.factor);
    EXPECT_EQ(price.ScaledAmount(), c.charged) << c.raw << " x " << c.factor;
    price.Dispose();
  }
  BM_Price_InGame zero("gems", 0);
  EXPECT_EQ(zero.Amount(), PriceAmount::FromWhole(0));  // as built
  // An update applies the lower bound even when the number stays the same, so 0 becomes 1;
  // construction alone keeps the 0.
  zero.UpdateAmount(0);
  EXPECT_EQ(zero.Amount(), PriceAmount::FromWhole(1));
  zero.Dispose();
}

TEST_F(PricesTest, TextsFollowTheWalletCounts) {
  struct Case {
    const char* currency;
    int32_t amount;
    bool rounding;
    const char* text;
  };
  // Gold is counted in hundredths: 250 shows as 2.50, 200 drops the empty decimals, and rounding
  // lifts 2.5 to 3. Gems are shown as counted.
  for (const Case& c : {Case{"gold", 250, false, "2.50"}, Case{"gold", 200, false, "2"},
                        Case{"gold", 250, true, "3"}, Case{"gems", 250, false, "250"}}) {
    BM_Price_InGame price(c.currency, c.amount);
    EXPECT_EQ(price.GetUiPriceText(c.rounding), c.text) << c.currency << " " << c.amount;
    price.Dispose();
  }
  const config_game::Price both = PriceOf({{"gems", 5}, {"gold", 300}});
  BM_PriceList_InGame list(&both);
  // The first flag joins all prices into one string; without it each price has its own entry. In a
  // template, {1} stands for the amount.
  EXPECT_EQ(list.GetUiPricesText("", true, false), std::vector<std::string>{"5 3"});
  EXPECT_EQ(list.GetUiPricesText("", false, false), (std::vector<std::string>{"5", "3"}));
  EXPECT_EQ(list.GetUiPricesText("[{1}]", false, false), (std::vector<std::string>{"[5]", "[3]"}));
  EXPECT_EQ(list.GetUiFreePriceText(""), "0");
  EXPECT_TRUE(list.IsReadyNow());
  EXPECT_FALSE(list.IsNotSet());
}

TEST_F(PricesTest, UpdatePriceKeepsRemovesAndAppendsWithOneNotification) {
  const config_game::Price first = PriceOf({{"gems", 5}, {"gold", 300}});
  BM_PriceList_InGame list(&first);
  int changes = 0;
  list.OnPriceChanged().AddListener(listener, [&] { ++changes; });
  // Holding the pointer keeps the old object alive, so the later comparison cannot match a new
  // object at a reused address.
  const std::shared_ptr<GameModels::BM_Price> gems = list.Prices().front();
  const config_game::Price second = PriceOf({{"gems", 7}, {"xp", 1}});
  // Gems are in both prices and keep their object with 7 as the new amount, gold is removed and xp
  // is appended. The three changes together notify once.
  list.UpdatePrice(second);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(list.Prices().size(), 2u);
  EXPECT_EQ(list.Prices()[0], gems);  // the same price object, new amount
  EXPECT_EQ(list.InGamePrice(0).ScaledAmount(), 7);
  EXPECT_EQ(list.Prices()[1]->CurrencyTypeId(), "xp");

  BM_PriceList_InGame empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_TRUE(empty.IsNotSet());
  // A list without prices is unset, not free, so a caller must not read emptiness as a cost of
  // zero.
  EXPECT_FALSE(empty.IsFreeNow());
}

// While the named token is missing the list counts as free, although it holds 5 gems. Setting the
// token through a document and a flush makes it cost again and notifies once.
TEST_F(PricesTest, AGatedPriceIsFreeUntilItsSimpleTokensAreSet) {
  ModelTest::FakeLobby lobby;
  config_game::Price gated = PriceOf({{"gems", 5}});
  gated.add_ispricenonzerorequredsimpletokens("shop_open");
  BM_PriceList_InGame list(&gated);
  EXPECT_TRUE(list.IsFreeNow());
  int changes = 0;
  list.OnPriceChanged().AddListener(listener, [&] { ++changes; });

  pdata::PDataGameBase doc;
  ModelTest::SetSimpleTokens(doc, {1});
  ApplyAndFlush(doc);
  EXPECT_FALSE(list.IsFreeNow());
  EXPECT_EQ(changes, 1);
}

TEST_F(PricesTest, ARealPriceWaitsForTheStore) {
  ModelTest::FakeStoreTransport transport;
  transport.products.Add("pack_1", 4'990'000, "$4.99", "USD");
  BM_PriceList_Real list("pack_1");
  auto& price = list.RealPrice();
  EXPECT_FALSE(price.IsReadyNow());
  // Until the store answers, -1 marks the amount as unknown and the texts are empty.
  EXPECT_EQ(price.Amount(), PriceAmount::FromWhole(-1));
  EXPECT_EQ(price.GetUiPriceText(false), "");
  EXPECT_EQ(price.GetUiISOPriceTextFormated("{0}"), "");

  transport.ReportStore(true);
  EXPECT_TRUE(price.IsReadyNow());
  EXPECT_EQ(price.CurrencyTypeId(), "USD");
  // The amount is in millionths of the currency unit, so 4'990'000 reads as 4.99.
  EXPECT_EQ(price.GetFormatedAmount(), 4'990'000);
  EXPECT_EQ(price.GetUiPriceText(false), "4.99");
  EXPECT_EQ(price.GetUiPriceTextFormated("{0}", false), "$4.99");
  EXPECT_EQ(price.GetUiISOPriceTextFormated("{0}"), "4.99 USD");
  EXPECT_FALSE(list.IsReadyNow());  // the list follows at the flush
  Flush();
  EXPECT_TRUE(list.IsReadyNow());
  EXPECT_EQ(list.GetUiISOPricesText("{0}", true, false), std::vector<std::string>{"4.99 USD"});

  // A product the store does not list stays unknown.
  BM_PriceList_Real unknown("pack_2");
  EXPECT_FALSE(unknown.RealPrice().IsReadyNow());
}

}  // namespace
