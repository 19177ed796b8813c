/*
 * Checks how rewards are granted to a document and how they are computed. One fixture installs
 * tokens, a level grade, an area, a chest type and exchange rates, and creates the recipe and
 * chest storage that grants write into. The granting tests call AddReward or its checked
 * counterpart TryAddReward and look at balances, inventory, sub-tasks and follow-up updates such
 * as level and energy. The remaining tests call the arithmetic and conversion helpers directly,
 * where the way of rounding decides the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "schemas/value_rules/RewardListJson.h"
#include "shell/analytics/LESpendEarnDetails.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using RulesTest::HandlersUtils;
using RulesTest::TokenCount;
using RulesTest::TokensReward;
using TestSupport::ScriptedRandom;

class RewardsTest : public RulesTest::RulesFixture {
 protected:
  RewardsTest() {
    configs.Token("gold");
    configs.Token("xp");
    configs.Token("energy");
    configs.Token("pizza", config_game::TokenGroupID_Product, 7);
    configs.Token("soup", config_game::TokenGroupID_Product, 5);
    configs.SimpleToken("intro", 0);
    // The silver factor of 0.5 turns odd values into halves, which brings out the rounding rule.
    // The xp factor of 0 makes computed xp vanish.
    configs.global.mutable_gamerewards()->set_silverbalancevalue(0.5f);
    configs.global.mutable_gamerewards()->set_xpbalancevalue(0.0f);
    configs.global.mutable_energysettings()->set_energyrestoretime(60);
    configs.BeautyGrade(0, 0, 10);
    // Level 1 is reached at 10 xp, the amount the update tests put in the document.
    auto& grades = *configs.levelGrades.mutable_levelgrades();
    *grades[1].mutable_requiredcondition() = RulesTest::PriceOf({{"xp", 10}});
    configs.Grid("floor");
    configs.Area("hall").add_openstategridtypeids("floor");
    auto& lots = (*configs.chests.mutable_rewardgrouptypes())[1];
    *lots.add_lots() = TokensReward({{"gold", 50}});
    // The contents of chest 9 are a guaranteed 1 xp followed by one rolled lot of 50 gold.
    auto& chest = (*configs.chests.mutable_chesttypes())[9];
    *chest.add_guaranteedreward() = TokensReward({{"xp", 1}});
    (*chest.mutable_rewardgroups())[1].set_likelihood(1);
    chest.add_rolls()->set_rollcount(1);
    configs.Exchange(1, "soup", 1, "gold", 3);
    // Two rates start from pizza; the conversion test expects the gold of this one and not the
    // gems of the next.
    configs.Exchange(2, "pizza", 1, "gold", 8);
    configs.Exchange(3, "pizza", 1, "gems", 1);
    configs.Install();
    document.mutable_recipes();
    document.mutable_chests();
  }
};

TEST_F(RewardsTest, AMissingRewardStillMakesTheInventoryAndRunsTheUpdates) {
  // Starts without inventory or stats, so finding them afterwards shows that the call created them
  // even with no reward to add.
  pdata::PDataGameBase bare;
  bare.mutable_energy();
  RulesTest::SetToken(bare, "xp", 10);
  HandlersUtils::AddReward(bare, nullptr, nullptr, false);
  EXPECT_TRUE(bare.has_inventory());
  EXPECT_EQ(bare.stats().accountlevel(), 1u);
  EXPECT_EQ(bare.energy().startrestoretime(), RulesTest::kNow);

  // The same setup with the last argument true: 10 xp would reach level 1, but the level stays at
  // 0.
  pdata::PDataGameBase initial;
  initial.mutable_energy();
  initial.mutable_stats();
  RulesTest::SetToken(initial, "xp", 10);
  HandlersUtils::AddReward(initial, nullptr, nullptr, true);
  EXPECT_EQ(initial.stats().accountlevel(), 0u);                    // no level updates
  EXPECT_EQ(initial.energy().startrestoretime(), RulesTest::kNow);  // energy is still refreshed
}

TEST_F(RewardsTest, TokensObjectsAreasAndRecipesAreGranted) {
  auto& task = AddTask(pdata::TaskContainerType_Visitors, "Visitors", "Regular", 1);
  auto& gathered = AddSubTask(task, pdata::SubTaskTypeGetResources, "gold", 100);
  config_game::Reward reward = TokensReward({{"gold", 30}, {"gems", 0}});
  auto* object = reward.add_envobjects();
  object->set_envobjtypeid("chair");
  object->set_count(2);
  reward.add_envareas()->set_envareatypeid("hall");
  reward.add_envareas();  // an empty id opens nothing
  reward.add_recipes()->set_recipetypeid(4);
  const CoreGame::LESpendEarnDetails earn(CoreGame::LESpendEarnDetails::ecat_shop, {"lot"});

  // Granting twice shows which parts add up: gold 30 + 30 = 60, the sub-task 100 - 60 = 40 and
  // chairs 2 + 2 = 4, while the area is opened once.
  HandlersUtils::AddReward(document, &reward, &earn, false);
  HandlersUtils::AddReward(document, &reward, &earn, false);
  EXPECT_EQ(TokenCount(document, "gold"), 60u);
  EXPECT_FALSE(RulesTest::HasTokenEntry(document, "gems"));  // a count of 0 is skipped
  EXPECT_EQ(gathered.entrycount(), 40);
  EXPECT_EQ(analytics.calls.size(), 2u);  // gold twice, nothing for gems
  EXPECT_EQ(document.inventory().envobjects(0).count(), 4u);
  EXPECT_EQ(document.environments().areas_size(), 1);
  // A recipe granted twice is listed twice.
  ASSERT_EQ(document.recipes().list_size(), 2);
  EXPECT_EQ(document.recipes().list(1).recipetypeid(), 4u);
  EXPECT_EQ(document.recipes().list(1).count(), 1u);

  // Recipe storage is not created on demand: a reward with a recipe throws when the document has
  // none.
  document.clear_recipes();
  EXPECT_THROW(HandlersUtils::AddReward(document, &reward, nullptr, false),
               CoreGame::NullReferenceException);
}

TEST_F(RewardsTest, AChestTypesContentsAreDrawnOnceWhenItsEntryIsMade) {
  // One number for the group and one for the lot, enough for a single set of contents; both must
  // be used by the first grant.
  ScriptedRandom draws({0, 0});
  HandlersUtils::SetRndOverride(&draws);
  config_game::Reward reward;
  auto* chest = reward.add_chests();
  chest->set_chesttypeid(9);
  chest->set_count(2);
  HandlersUtils::AddReward(document, &reward, nullptr, false);
  ASSERT_EQ(document.chests().chests_size(), 1);
  const auto& entry = document.chests().chests(0);
  // Two chests share the entry but just one set of contents was drawn, for the next chest to be
  // opened.
  EXPECT_EQ(entry.count(), 2u);
  config_game::RewardList stored;
  ASSERT_TRUE(ValueRules::RewardListFromJson(entry.rewards(), stored));
  // Guaranteed rewards stand before rolled ones, so index 1 is the rolled lot and carries its
  // group id.
  ASSERT_EQ(stored.rewards_size(), 2);
  EXPECT_EQ(stored.rewards(1).tokens(0).tokentypeid(), "gold");
  EXPECT_EQ(stored.rewards(1).rewardgrouptypeid(), 1u);

  // A later grant, even onto an emptied entry, draws nothing.
  document.mutable_chests()->mutable_chests(0)->clear_rewards();
  // Together with the cleared rewards this is an entry whose chests have all been opened.
  document.mutable_chests()->mutable_chests(0)->set_count(0);
  HandlersUtils::AddReward(document, &reward, nullptr, false);
  EXPECT_EQ(document.chests().chests(0).count(), 2u);
  EXPECT_TRUE(document.chests().chests(0).rewards().empty());
  EXPECT_EQ(draws.Bounds().size(), 2u);

  // An unknown chest type throws in AddReward, while TryAddReward checks the id first and returns
  // false with a log entry.
  config_game::Reward unknown;
  unknown.add_chests()->set_chesttypeid(77);
  EXPECT_THROW(HandlersUtils::AddReward(document, &unknown, nullptr, false),
               CoreGame::NullReferenceException);
}

TEST_F(RewardsTest, TheDebugGrantAppliesNothingWhenAnIdIsNotConfigured) {
  tavrel::AddRewardRequest request;
  // The valid gold stands beside an unknown simple token, so a grant that applied parts before
  // checking all ids would leave 5 gold behind.
  auto* token = request.add_tokens();
  token->set_tokentypeid("gold");
  token->set_count(5);
  request.add_simpletokens("intro");
  request.add_simpletokens("ghost");
  EXPECT_FALSE(HandlersUtils::TryAddReward(request, document));
  EXPECT_FALSE(RulesTest::HasTokenEntry(document, "gold"));
  ASSERT_EQ(log.Events().size(), 1u);
  EXPECT_EQ(log.Events()[0].Msg(),
            "Error trying to add reward; simple token with id: ghost not found in game configs");

  tavrel::AddRewardRequest chests;
  chests.add_chests()->set_chesttypeid(77);
  EXPECT_FALSE(HandlersUtils::TryAddReward(chests, document));
  EXPECT_EQ(log.Events().back().Msg(),
            "Error trying to add reward; chest with id: 77 not found in game configs");

  // Dropping the unknown id makes the same request valid, and now the gold arrives.
  request.mutable_simpletokens()->RemoveLast();
  EXPECT_TRUE(HandlersUtils::TryAddReward(request, document));
  EXPECT_EQ(TokenCount(document, "gold"), 5u);
}

TEST_F(RewardsTest, RewardArithmeticWorksInSinglePrecision) {
  config_game::Reward reward = TokensReward({{"gold", 3}, {"xp", 1}});
  reward.mutable_tokens(0)->set_maxcount(9);
  auto* chest = reward.add_chests();
  chest->set_count(3);
  reward.add_recipes()->set_recipetypeid(2);
  // Products are cut down, not rounded: 3 * 1.5 = 4.5 gives 4 and 1 * 1.5 gives 1. Chest counts
  // scale in the same way, while maxima and recipes are copied as they are.
  const config_game::Reward half = HandlersUtils::MultiplyReward(reward, 1.5f);
  EXPECT_EQ(half.tokens(0).count(), 4u);
  EXPECT_EQ(half.tokens(0).maxcount(), 9u);
  EXPECT_EQ(half.tokens(1).count(), 1u);
  EXPECT_EQ(half.chests(0).count(), 4u);
  EXPECT_EQ(half.recipes_size(), 1);
  EXPECT_EQ(HandlersUtils::MultiplyReward(reward, 0.5f).tokens(1).count(), 0u);
  // A negative product becomes 0; converted directly to an unsigned count it would have no defined
  // value.
  EXPECT_EQ(HandlersUtils::MultiplyReward(reward, -2.0f).tokens(0).count(), 0u);
  // 0.1f * 10 is 1.0000000149 in single precision: 1, not 0.
  EXPECT_EQ(HandlersUtils::MultiplyReward(TokensReward({{"gold", 10}}), 0.1f).tokens(0).count(),
            1u);

  // Unlike MultiplyReward, this rounds halves to the even neighbour: 5 * 0.5 = 2.5 gives 2 and 7 *
  // 0.5 = 3.5 gives 4.
  EXPECT_EQ(HandlersUtils::BalanceToSilver(5), 2u);
  EXPECT_EQ(HandlersUtils::BalanceToSilver(7), 4u);

  config_game::Reward total;
  HandlersUtils::AccumulateReward(total, TokensReward({{"gold", 5}}));
  config_game::Reward more = TokensReward({{"gold", 3}});
  more.mutable_tokens(0)->set_maxcount(2);
  more.add_chests();
  // Counts and maxima of the same token are added, 5 + 3 = 8 and 0 + 2 = 2. Chests of the added
  // reward are left out.
  HandlersUtils::AccumulateReward(total, more);
  ASSERT_EQ(total.tokens_size(), 1);
  EXPECT_EQ(total.tokens(0).count(), 8u);
  EXPECT_EQ(total.tokens(0).maxcount(), 2u);
  EXPECT_EQ(total.chests_size(), 0);
}

TEST_F(RewardsTest, ConversionsFromConfigValues) {
  const config_game::Reward fromPizza = HandlersUtils::RecipeResult2Reward("pizza");
  ASSERT_EQ(fromPizza.tokens_size(), 1);
  EXPECT_EQ(fromPizza.tokens(0).tokentypeid(), "gold");
  EXPECT_EQ(fromPizza.tokens(0).count(), 8u);
  // No rate starts from cake, so the result is empty. The cast to a const reference allows taking
  // the address of the temporary, which lives until the end of the full expression.
  EXPECT_TRUE(HandlersUtils::IsRewardEmpty(
      &static_cast<const config_game::Reward&>(HandlersUtils::RecipeResult2Reward("cake"))));

  const std::vector<std::string> dishes{"pizza", "soup"};
  const config_game::Reward paid = HandlersUtils::Tokens2Reward(dishes);
  ASSERT_EQ(paid.tokens_size(), 1);  // xp comes to 0 and is left out
  EXPECT_EQ(paid.tokens(0).tokentypeid(), "gold");
  EXPECT_EQ(paid.tokens(0).count(), 6u);  // round(3.5) + round(2.5) = 4 + 2
  EXPECT_THROW(HandlersUtils::Tokens2Reward(std::vector<std::string>{"ghost"}),
               CoreGame::NullReferenceException);

  EXPECT_TRUE(HandlersUtils::IsRewardEmpty(nullptr));
  config_game::Reward grouped;
  // A group id says where a reward came from and gives nothing, so the reward still counts as
  // empty. A single label, even one without values, ends that.
  grouped.set_rewardgrouptypeid(4);
  EXPECT_TRUE(HandlersUtils::IsRewardEmpty(&grouped));
  grouped.add_labels();
  EXPECT_FALSE(HandlersUtils::IsRewardEmpty(&grouped));
}

}  // namespace
