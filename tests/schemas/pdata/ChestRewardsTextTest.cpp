#include "schemas/pdata_rules/ChestRewardsText.h"
#include "schemas/support/MessageEquality.h"

#include <gtest/gtest.h>

namespace {

TEST(ChestRewardsText, WritesEveryPropertyInNumberOrder) {
  config_game::RewardList list;
  auto* r = list.add_rewards();
  auto* t = r->add_tokens();
  t->set_tokentypeid("coins");
  t->set_count(30);
  r->add_recipes()->set_recipetypeid(4);
  EXPECT_EQ(PDataRules::ChestRewardsText(list),
            R"({"Rewards":[{"RewardGroupTypeID":0,)"
            R"("Tokens":[{"TokenTypeID":"coins","Count":30,"MaxCount":0,"StrategyTypeID":"","StrategyLikelihood":0}],)"
            R"("Units":[],"Chests":[],"Skills":[],"EnvObjects":[],"SimpleTokens":[],"EnvAreas":[],)"
            R"("Recipes":[{"RecipeTypeID":4}],"Actions":[],"Labels":[]}]})");
  EXPECT_EQ(PDataRules::ChestRewardsText(config_game::RewardList()), R"({"Rewards":[]})");
}

TEST(ChestRewardsText, ReadsBackAndFillsMissingPropertiesWithDefaults) {
  config_game::RewardList list;
  auto* r = list.add_rewards();
  r->set_rewardgrouptypeid(2);
  auto* u = r->add_units();
  u->set_unittypeid(5);
  u->set_isrent(true);
  r->add_chests()->set_chesttypeid(8);
  config_game::RewardList back;
  ASSERT_TRUE(PDataRules::ParseChestRewardsText(PDataRules::ChestRewardsText(list), back));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(back, list));

  config_game::RewardList sparse;
  ASSERT_TRUE(PDataRules::ParseChestRewardsText(
      R"({"Rewards":[{"Tokens":[{"TokenTypeID":"gems"}],"FutureProperty":1},{}]})", sparse));
  ASSERT_EQ(sparse.rewards_size(), 2);
  EXPECT_EQ(sparse.rewards(0).tokens(0).tokentypeid(), "gems");
  EXPECT_EQ(sparse.rewards(0).tokens(0).count(), 0u);
  EXPECT_EQ(sparse.rewards(1).ByteSizeLong(), 0u);
}

TEST(ChestRewardsText, BrokenTextLeavesTheTargetAlone) {
  config_game::RewardList out;
  out.add_rewards()->set_rewardgrouptypeid(1);
  std::string error;
  for (const char* text : {"", "{", R"({"Rewards":"none"})", R"({"Rewards":[{"Tokens":[{"Count":-1}]}]})"}) {
    EXPECT_FALSE(PDataRules::ParseChestRewardsText(text, out, &error)) << text;
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(out.rewards_size(), 1);
  }
}

}  // namespace
