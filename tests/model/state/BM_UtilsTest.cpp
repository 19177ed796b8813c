#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/timing/TimeStamp.h"
#include "model/commerce/BM_Price_InGame.h"
#include "model/state/BM_Utils.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_Utils;

config_game::ExchangeType Exchange(uint32_t pay, uint32_t result) {
  config_game::ExchangeType exchange;
  exchange.set_paytokentypeid("gems");
  exchange.set_paytokencount(pay);
  exchange.set_resulttokentypeid("gold");
  exchange.set_resulttokencount(result);
  return exchange;
}

class UtilsTest : public ModelTest::ModelFixture {
 protected:
  UtilsTest() {
    configs.AddSimpleToken("nothing_new", 1);
    configs.AddEnvObject("vase").mutable_decor()->set_beauty(3);
    configs.AddEnvObject("lamp").mutable_decor()->set_beauty(2);
    configs.grids.emplace_back("floor", config_game::EnvGridType());
    Load();
    CreateModel();
  }
};

TEST_F(UtilsTest, ExchangeArithmetic) {
  EXPECT_EQ(BM_Utils::CalculateResultTokenCount(Exchange(3, 2), 7), 4u);
  EXPECT_EQ(BM_Utils::CalculatePayTokenCount(Exchange(3, 2), 5), 9u);
  EXPECT_EQ(BM_Utils::CalculatePayTokenCount(Exchange(3, 2), 4), 6u);
  EXPECT_EQ(BM_Utils::CalculatePayTokenCount(Exchange(1, 100), 250), 3u);
  // An exchange of nothing is outside the data model: an error, not a division by zero.
  EXPECT_THROW(BM_Utils::CalculateResultTokenCount(Exchange(0, 2), 7),
               CoreGame::ArgumentOutOfRangeException);
  EXPECT_THROW(BM_Utils::CalculatePayTokenCount(Exchange(3, 0), 7),
               CoreGame::ArgumentOutOfRangeException);
}

TEST_F(UtilsTest, InGamePricesSummedPerCurrency) {
  std::vector<std::shared_ptr<GameModels::BM_Price>> prices = {
      std::make_shared<GameModels::BM_Price_InGame>("gold", 10),
      std::make_shared<GameModels::BM_Price_InGame>("gems", 2),
      std::make_shared<GameModels::BM_Price_InGame>("gold", 5)};
  const auto corrected = BM_Utils::CorrectInGamePrices(prices);
  ASSERT_EQ(corrected.size(), 2u);
  EXPECT_EQ(corrected[0]->CurrencyTypeId(), "gold");
  EXPECT_EQ(corrected[0]->Amount(), GameModels::PriceAmount::FromWhole(15));
  EXPECT_EQ(corrected[1]->CurrencyTypeId(), "gems");
  EXPECT_EQ(corrected[1]->Amount(), GameModels::PriceAmount::FromWhole(2));
  for (const auto& price : prices)
    price->Dispose();
  for (const auto& price : corrected)
    price->Dispose();
}

TEST_F(UtilsTest, AFakeOrderWaitsOneToOneAndAHalfMinutes) {
  for (int i = 0; i < 200; ++i) {
    auto countdown = Root().Utils().GetRandomFakeOrderTime();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(countdown->GetDuration()).count();
    EXPECT_GE(seconds, 60);
    EXPECT_LE(seconds, 89);
  }
}

TEST_F(UtilsTest, RewardsThatUnlockNothingAndTheBeautyOfTheRoom) {
  pdata::PDataGameBase doc;
  auto* grid = doc.mutable_environments()->add_grids();
  grid->set_gridinvid(1);
  grid->set_gridtypeid("floor");
  uint32_t id = 10;
  for (const char* type : {"vase", "vase", "lamp"}) {
    auto* object = doc.mutable_environments()->add_placedobjects();
    object->set_envobjinvid(id++);
    object->set_envobjtypeid(type);
    object->set_parentgridinvid(1);
  }
  ApplyAndFlush(doc);
  EXPECT_EQ(Root().Utils().CalculateCurrentBeauty(), 8u);
  config_game::Reward reward;
  reward.add_simpletokens()->set_simpletokentypeid("nothing_new");
  EXPECT_TRUE(Root().Utils().GetUnlockedEnvObjectsList(reward).empty());
  EXPECT_FALSE(BM_Utils::IsSysToken("gems"));
}

TEST_F(UtilsTest, NoDocumentYetIsAnError) {
  EXPECT_THROW(Root().Utils().CalculateCurrentBeauty(), CoreGame::NullReferenceException);
}

}  // namespace
