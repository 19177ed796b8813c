/*
 * Checks the random rules behind rewards: weighted picks, ranged values, dish counts and chest
 * contents. Most tests put a scripted source in place of the random stream, so they can fix the
 * numbers drawn and also check the bounds that were asked for. The number and order of draws are
 * thus part of the expected behaviour: an added, dropped or swapped draw shifts the results after
 * it. A second fixture builds a chest whose drawn rewards reveal the group and lot they came from.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_chest_types.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "schemas/value_rules/RewardListJson.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using TestSupport::ScriptedRandom;

class RandomChoicesTest : public RulesTest::RulesFixture {
 protected:
  RandomChoicesTest() {
    configs.Token("tomato", config_game::TokenGroupID_Ingredient, 4);
    configs.Token("free", config_game::TokenGroupID_Ingredient, 0);
  }
};

TEST_F(RandomChoicesTest, AWeightedIndexNeverFallsOnAWeightOfZero) {
  // The running sums are 0, 5, 5, 10, and the pick is the first index whose sum exceeds the draw.
  // Draws 0 and 4 give index 1, while 5 and 9 give index 3.
  const std::vector<uint32_t> weights{0, 5, 0, 5};
  ScriptedRandom draws({0, 4, 5, 9});
  HandlersUtils::SetRndOverride(&draws);
  std::vector<int> picked;
  for (int i = 0; i < 4; ++i)
    picked.push_back(HandlersUtils::RandomIdxByValues(weights));
  EXPECT_EQ(picked, (std::vector<int>{1, 1, 3, 3}));
  EXPECT_EQ(draws.Bounds(), (std::vector<int64_t>{10, 10, 10, 10}));

  // Nothing to pick is an error, not an index -1 that later code would use.
  for (const std::vector<uint32_t>& none : {std::vector<uint32_t>{}, std::vector<uint32_t>{0, 0}})
    EXPECT_THROW(HandlersUtils::RandomIdxByValues(none), CoreGame::InvalidOperationException);
}

TEST_F(RandomChoicesTest, RangedValuesStayBelowTheirUpperBound) {
  ScriptedRandom draws({299});
  HandlersUtils::SetRndOverride(&draws);
  // Equal bounds return the value without drawing, which is why one bound is recorded below. The
  // second call draws below 600 - 300 and adds the result to 300: 300 + 299 = 599.
  EXPECT_EQ(HandlersUtils::RndBalanceValue(300, 300), 300u);
  EXPECT_EQ(HandlersUtils::RndBalanceValue(300, 600), 599u);
  EXPECT_EQ(draws.Bounds(), (std::vector<int64_t>{300}));
  EXPECT_THROW(HandlersUtils::RndBalanceValue(600, 300), CoreGame::ArgumentOutOfRangeException);

  Engine::MtRandom stream(7);
  HandlersUtils::SetRndOverride(&stream);
  // Each of the 4 weights stays below 1 / 4, so their sum stays below 1.
  const std::vector<float> weights = HandlersUtils::GenerateRandomWeights(4);
  ASSERT_EQ(weights.size(), 4u);
  for (float w : weights) {
    EXPECT_GE(w, 0.0f);
    EXPECT_LT(w, 0.25f);
  }
  EXPECT_TRUE(HandlersUtils::GenerateRandomWeights(0).empty());
}

TEST_F(RandomChoicesTest, DishCountsRoundHalvesToEvenAndAreAtLeastOne) {
  configs.Install();
  const std::vector<std::string> tomato{"tomato"};
  // The count is the value divided by the balance value of 4: 10 / 4 = 2.5 goes to 2 and 14 / 4 =
  // 3.5 to 4. 1 / 4 would round to 0 and is raised to 1.
  EXPECT_EQ(HandlersUtils::GenerateRandomDishesCount(tomato, 10), (std::vector<int>{2}));
  EXPECT_EQ(HandlersUtils::GenerateRandomDishesCount(tomato, 14), (std::vector<int>{4}));
  EXPECT_EQ(HandlersUtils::GenerateRandomDishesCount(tomato, 1), (std::vector<int>{1}));
  // A balance value of 0 cannot divide anything: a clear error.
  EXPECT_THROW(HandlersUtils::GenerateRandomDishesCount(std::vector<std::string>{"free"}, 10),
               CoreGame::InvalidOperationException);
  try {
    HandlersUtils::GenerateRandomDishesCount(std::vector<std::string>{"ghost"}, 10);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with ghost not found.");
  }
}

TEST_F(RandomChoicesTest, TheEngineWeightedPickSkipsZeroWeightsAndGivesTheDefaultAtZero) {
  const std::vector<std::pair<std::string, float>> weights{{"x", 0.0f}, {"y", 2.0f}};
  Engine::MtRandom engine(3);
  // This pick draws from the engine's own source, which is set apart from the override of
  // HandlersUtils.
  Engine::Random::SetSource(&engine);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(HandlersUtils::GetWeightedValue<std::string>(weights), "y");
  // The source points to a local engine, so it is taken out before that engine is destroyed.
  Engine::Random::SetSource(nullptr);
  // Weights summing to 0 leave the draw at 0, which no entry takes.
  const std::vector<std::pair<std::string, float>> none{{"x", 0.0f}};
  EXPECT_EQ(HandlersUtils::GetWeightedValue<std::string>(none), "");
}

class ChestRewardTest : public RulesTest::RulesFixture {
 protected:
  ChestRewardTest() {
    // Counts equal the group id and the token tells the lot, g for lot 0 and h for lot 1, so a
    // drawn reward names its origin.
    for (uint32_t group : {1u, 2u, 5u}) {
      auto& lots = (*configs.chests.mutable_rewardgrouptypes())[group];
      *lots.add_lots() = RulesTest::TokensReward({{"g", group}});
      *lots.add_lots() = RulesTest::TokensReward({{"h", group}});
    }
    auto& chest = (*configs.chests.mutable_chesttypes())[3];
    *chest.add_guaranteedreward() = RulesTest::TokensReward({{"gold", 10}});
    auto* roll = chest.add_rolls();
    roll->set_rollcount(2);
    roll = chest.add_rolls();
    // Starting from group 2 leaves out group 1: the second roll chooses between weights 2 and 1, a
    // total of 3.
    roll->set_startfromgrouptypeid(2);
    roll->set_rollcount(1);
    // Groups {1: 3, 2: 1, 5: 2}, standing in the payload as 5, 1, 2.
    configs.OrderedChests({{3, {{5, 2}, {1, 3}, {2, 1}}}});
    configs.Install();
  }

  // Writes each reward as token, count and group, such as "h5@5". A guaranteed reward belongs to
  // no group and ends in "@0".
  static std::vector<std::string> Drawn(const config_game::RewardList& list) {
    std::vector<std::string> out;
    for (const auto& r : list.rewards()) {
      out.push_back(r.tokens(0).tokentypeid() + std::to_string(r.tokens(0).count()) + "@" +
                    std::to_string(r.rewardgrouptypeid()));
    }
    return out;
  }
};

TEST_F(ChestRewardTest, TicketsFollowThePayloadOrderOfTheGroups) {
  // Roll one: tickets 0-1 name group 5, 2-4 group 1, 5 group 2; roll two:
  // 0-1 group 5, 2 group 2. Each group draw is followed by a lot draw.
  ScriptedRandom draws({1, 1, 2, 0, 2, 1});
  HandlersUtils::SetRndOverride(&draws);
  // The draws pair up as (1, 1) for group 5 lot h, (2, 0) for group 1 lot g, and (2, 1) for group
  // 2 lot h. The guaranteed gold comes first and takes no draw.
  EXPECT_EQ(Drawn(HandlersUtils::GenerateChestReward(3)),
            (std::vector<std::string>{"gold10@0", "h5@5", "g1@1", "h2@2"}));
  EXPECT_EQ(draws.Bounds(), (std::vector<int64_t>{6, 2, 6, 2, 3, 2}));
  EXPECT_THROW(HandlersUtils::GenerateChestReward(4), CoreGame::NullReferenceException);
}

TEST_F(ChestRewardTest, TheRequestsOwnStreamDrawsTheSameContentsForTheSameRequest) {
  // Without an override, draws come from the stream of the current request.
  HandlersUtils::SetRndOverride(nullptr);
  auto contentsOf = [this](uint32_t uid) {
    // Preparing the request again restarts its stream; time and flag stay the same, so the uid is
    // the one input that differs.
    Prepare(RulesTest::kNowMs, false, uid);
    std::string text;
    // Eight chests make it very unlikely that two different streams give equal text by chance.
    for (int i = 0; i < 8; ++i)
      text += ValueRules::RewardListToJson(HandlersUtils::GenerateChestReward(3));
    return text;
  };
  EXPECT_EQ(contentsOf(41), contentsOf(41));
  EXPECT_NE(contentsOf(41), contentsOf(42));
}

}  // namespace
