/*
 * Checks the model's helper calculations: exchange rounding, prices summed by currency, random
 * fake orders with their waiting time, and the beauty of the placed objects. Some helpers are
 * static and get their input as arguments, while the others are reached through Root().Utils() and
 * need configs, an applied document or a random source. One fixture applies no document, and the
 * other applies an empty one after setting up a task pool.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/timing/TimeStamp.h"
#include "model/commerce/BM_Price_InGame.h"
#include "model/state/BM_Utils.h"
#include "tests/model/support/ModelFixture.h"
#include "tests/support/ScriptedRandom.h"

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
  // Configs have to be filled before Load(), and the model is created after it. No document is
  // applied here, which the last test depends on.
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
  // Only whole exchanges count. 7 gems hold two packs of 3, giving 2 * 2 = 4 gold. The other way
  // rounds up: 5 gold need three packs of 2, so 3 * 3 = 9 gems, while 4 gold are exactly two packs
  // and cost 6.
  EXPECT_EQ(BM_Utils::CalculateResultTokenCount(Exchange(3, 2), 7), 4u);
  EXPECT_EQ(BM_Utils::CalculatePayTokenCount(Exchange(3, 2), 5), 9u);
  EXPECT_EQ(BM_Utils::CalculatePayTokenCount(Exchange(3, 2), 4), 6u);
  EXPECT_EQ(BM_Utils::CalculatePayTokenCount(Exchange(1, 100), 250), 3u);
  // An exchange of nothing is outside the data model: an error, not a division by zero.
  EXPECT_THROW(BM_Utils::CalculateResultTokenCount(Exchange(0, 2), 7),
               CoreGame::ArgumentOutOfRangeException);
  // Here the result count is the divisor, so a zero there has to be caught as well.
  EXPECT_THROW(BM_Utils::CalculatePayTokenCount(Exchange(3, 0), 7),
               CoreGame::ArgumentOutOfRangeException);
}

TEST_F(UtilsTest, InGamePricesSummedPerCurrency) {
  std::vector<std::shared_ptr<GameModels::BM_Price>> prices = {
      std::make_shared<GameModels::BM_Price_InGame>("gold", 10),
      std::make_shared<GameModels::BM_Price_InGame>("gems", 2),
      std::make_shared<GameModels::BM_Price_InGame>("gold", 5)};
  // Currencies keep the order of their first appearance: gold with 10 + 5 = 15 comes first, then
  // gems.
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
    // The longest wait is 89 because the upper bound of the draw, 90, is exclusive.
    EXPECT_GE(seconds, 60);
    EXPECT_LE(seconds, 89);
  }
}

// A visitor pool of two tasks: "soup" (weight 1), then "pie" or "cake"
// (weight 3).
class FakeOrderTest : public ModelTest::ModelFixture {
 protected:
  FakeOrderTest() {
    config_game::TaskSystemPool_EntryData& pool =
        *configs.flowGrades[0].mutable_taskspool()->add_entries();
    pool.add_grouptypeids("Visitors");
    pool.add_entrytypeids("Regular");
    for (const auto& [weight, orders] :
         {std::pair<uint32_t, std::vector<const char*>>{1, {"soup"}}, {3, {"pie", "cake"}}}) {
      config_game::TasksEntry& task = *pool.add_tasks();
      task.set_balancevalue(weight);
      task.add_subtasks()->mutable_order();
      for (const char* order : orders)
        task.mutable_subtasks(0)->mutable_order()->add_ordertypeids(order);
    }
    Load();
    CreateModel();
    ApplyAndFlush(pdata::PDataGameBase());
  }
};

// The fake orders draw from the model's own source, which no request's rule
// context shares: no context is installed here, and none is needed.
TEST_F(FakeOrderTest, DishesAndWaitComeFromTheModelsOwnSource) {
  BM_Utils& utils = Root().Utils();
  // The total weight is 1 + 3 = 4. A draw of 2 passes soup, which covers only 0, and lands on the
  // second task; 1 out of 2 then picks cake; 67 is the wait in seconds. Bounds() below confirms
  // the three upper bounds and their order.
  TestSupport::ScriptedRandom draws({2, 1, 67});
  utils.SetRandomSource(&draws);
  EXPECT_EQ(utils.SelectRandomSetOfDishes(), std::optional<std::string>("cake"));
  const auto countdown = utils.GetRandomFakeOrderTime();
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(countdown->GetDuration()).count(), 67);
  EXPECT_EQ(draws.Bounds(), (std::vector<int64_t>{4, 2, 90}));
  // The scripted source is a local object, so the model must let go of it before the test ends;
  // the seeded part below also needs the model's own stream back.
  utils.SetRandomSource(nullptr);

  // The own stream is seedable: the same seed, the same orders.
  std::vector<std::optional<std::string>> first;
  utils.SeedRandom(11);
  for (int i = 0; i < 8; ++i)
    first.push_back(utils.SelectRandomSetOfDishes());
  utils.SeedRandom(11);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(utils.SelectRandomSetOfDishes(), first[static_cast<std::size_t>(i)]) << i;
}

// Beauty is counted per placed object, not per type: 3 + 3 + 2 = 8. No configured object needs
// nothing_new, so that reward unlocks an empty list.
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
