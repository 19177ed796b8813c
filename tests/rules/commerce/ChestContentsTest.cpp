/*
 * Checks how a chest's contents are put together: the guaranteed rewards come first, then each
 * roll makes its draws in order. A draw takes two random numbers, one to choose a reward group by
 * likelihood and one to choose a reward inside it. ScriptedRandom supplies the numbers and records
 * the bounds it was asked for, so the tests can verify the odds as well as the outcome. Chests and
 * groups are written into config_ first, and ChestTables is then built over it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "rules/commerce/ChestContents.h"
#include "tests/schemas/config_rules/CommerceTestDoubles.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using config_game::ChestType;
using config_game::ConfigChestTypes;
using config_game::Reward;
using ConfigRules::ChestTables;
using TestSupport::ScriptedRandom;

Reward TokenReward(const std::string& token, uint32_t count) {
  Reward r;
  auto* t = r.add_tokens();
  t->set_tokentypeid(token);
  t->set_count(count);
  return r;
}

// Reward groups 1, 2, 3 with one reward each ("g1", "g2", "g3").
class ChestContentsTest : public ::testing::Test {
 protected:
  // Each group's single reward is a token named after the group, so a token in the contents tells
  // which group was drawn.
  ChestContentsTest() {
    for (uint32_t id : {1u, 2u, 3u}) {
      *(*config_.mutable_rewardgrouptypes())[id].add_lots() =
          TokenReward("g" + std::to_string(id), id);
    }
  }

  // Creates the chest on first use. A second call with the same id would append the two guaranteed
  // rewards again.
  ChestType& Chest(uint32_t id) {
    ChestType& chest = (*config_.mutable_chesttypes())[id];
    chest.set_name("chest_" + std::to_string(id));
    *chest.add_guaranteedreward() = TokenReward("gold", 10);
    *chest.add_guaranteedreward() = TokenReward("gems", 1);
    return chest;
  }

  // The key is both the reward group's id and the value that a roll's start is compared with.
  static void AddGroup(ChestType& chest, uint32_t key, uint32_t likelihood) {
    (*chest.mutable_rewardgroups())[key].set_likelihood(likelihood);
  }

  // A roll makes rollCount draws among the groups whose key is startFrom or higher.
  static void AddRoll(ChestType& chest, uint32_t startFrom, uint32_t count) {
    auto* roll = chest.add_rolls();
    roll->set_startfromgrouptypeid(startFrom);
    roll->set_rollcount(count);
  }

  // Looks at the first token only, which is enough because the rewards built here have exactly
  // one.
  static std::vector<std::string> Tokens(const config_game::RewardList& list) {
    std::vector<std::string> out;
    for (const auto& r : list.rewards())
      out.push_back(r.tokens(0).tokentypeid());
    return out;
  }

  ConfigChestTypes config_;
};

TEST_F(ChestContentsTest, WithoutReachableGroupsTheContentsAreTheGuaranteedRewards) {
  ChestType& noGroups = Chest(1);
  AddRoll(noGroups, 1, 3);
  ChestType& rollsAbove = Chest(2);
  AddGroup(rollsAbove, 1, 1);
  AddGroup(rollsAbove, 2, 1);
  // Starts at 3, above keys 1 and 2, so its two draws have no group to fall on.
  AddRoll(rollsAbove, 3, 2);
  const ChestTables tables(config_);
  ScriptedRandom random;  // no draw may be asked for
  for (uint32_t id : {1u, 2u}) {
    const auto contents = tables.DrawChestContents(id, random);
    EXPECT_EQ(Tokens(contents), (std::vector<std::string>{"gold", "gems"})) << id;
  }
  EXPECT_TRUE(random.Bounds().empty());
}

TEST_F(ChestContentsTest, ADrawFallsOnAGroupByLikelihoodAndMarksItsKey) {
  ChestType& chest = Chest(1);
  AddGroup(chest, 1, 3);
  AddGroup(chest, 2, 1);
  AddRoll(chest, 1, 4);
  const ChestTables tables(config_);
  // Chances 0..2 name group 1 (3 in 4), chance 3 names group 2; each group
  // pick is followed by the reward pick within the group.
  ScriptedRandom random({0, 0, 2, 0, 3, 0, 1, 0});
  const auto contents = tables.DrawChestContents(1, random);
  EXPECT_EQ(Tokens(contents), (std::vector<std::string>{"gold", "gems", "g1", "g1", "g2", "g1"}));
  // The group pick is bounded by the sum of likelihoods, 3 + 1 = 4, and the reward pick by the
  // number of rewards in the group, 1.
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{4, 1, 4, 1, 4, 1, 4, 1}));
  // Guaranteed rewards keep 0, while a drawn reward carries the key of its group. The mark goes on
  // the copy in the contents.
  EXPECT_EQ(contents.rewards(0).rewardgrouptypeid(), 0u);
  EXPECT_EQ(contents.rewards(2).rewardgrouptypeid(), 1u);
  EXPECT_EQ(contents.rewards(4).rewardgrouptypeid(), 2u);
  // The config's own rewards stay unmarked.
  EXPECT_EQ(tables.FindRewardGroupType(2).lots(0).rewardgrouptypeid(), 0u);
}

TEST_F(ChestContentsTest, ARollLeavesOutGroupsBelowItsStartAndRollsRunInOrder) {
  ChestType& chest = Chest(1);
  AddGroup(chest, 1, 1);
  AddGroup(chest, 2, 1);
  AddGroup(chest, 3, 1);
  AddRoll(chest, 2, 1);  // groups 2 and 3: two chances
  AddRoll(chest, 1, 1);  // all three
  const ChestTables tables(config_);
  // The same draw of 0 names group 2 in the first roll and group 1 in the second, since the first
  // roll does not count group 1 at all.
  ScriptedRandom random({0, 0, 0, 0});
  const auto contents = tables.DrawChestContents(1, random);
  EXPECT_EQ(Tokens(contents), (std::vector<std::string>{"gold", "gems", "g2", "g1"}));
  // The bound follows the allowed groups: 2 for the roll from key 2, 3 for the roll from key 1.
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{2, 1, 3, 1}));
}

TEST_F(ChestContentsTest, RollCountTwoOverOneGroupWithOneRewardGivesItTwice) {
  ChestType& chest = Chest(1);
  AddGroup(chest, 3, 5);
  AddRoll(chest, 1, 2);
  const ChestTables tables(config_);
  // Ticket 4 is the last of 5 and ticket 0 the first. Nothing is used up by a draw, so the second
  // may give the same reward again.
  ScriptedRandom random({4, 0, 0, 0});
  const auto contents = tables.DrawChestContents(1, random);
  EXPECT_EQ(Tokens(contents), (std::vector<std::string>{"gold", "gems", "g3", "g3"}));
}

TEST_F(ChestContentsTest, RollsWithoutTicketsAddNothingHoweverLarge) {
  ChestType& chest = Chest(1);
  AddGroup(chest, 1, 0);
  AddGroup(chest, 2, 0);
  AddGroup(chest, 3, 4);
  AddRoll(chest, 1, 0);   // draws nothing at all
  AddRoll(chest, 9, 40);  // starts above every group
  const ChestTables tables(config_);
  // With a ticket total of 0 there is no valid bound, so a roll must be skipped before any number
  // is asked for; the empty script would expose a draw.
  ScriptedRandom random;
  EXPECT_EQ(Tokens(tables.DrawChestContents(1, random)),
            (std::vector<std::string>{"gold", "gems"}));

  (*chest.mutable_rewardgroups())[3].set_likelihood(0);
  chest.clear_rolls();
  AddRoll(chest, 1, 50);  // every group it allows has Likelihood 0
  EXPECT_EQ(Tokens(tables.DrawChestContents(1, random)),
            (std::vector<std::string>{"gold", "gems"}));
  EXPECT_TRUE(random.Bounds().empty());
}

TEST_F(ChestContentsTest, BrokenDataIsAClearErrorNotADraw) {
  // Two different defects: group 4 exists but is empty, while group 9 is named by the chest and
  // defined nowhere. Each has its own exception type and message.
  ChestType& emptyGroup = Chest(2);
  AddGroup(emptyGroup, 4, 1);
  (*config_.mutable_rewardgrouptypes())[4];  // no rewards
  AddRoll(emptyGroup, 1, 1);
  ChestType& missingGroup = Chest(3);
  AddGroup(missingGroup, 9, 1);
  AddRoll(missingGroup, 1, 1);
  const ChestTables tables(config_);

  ScriptedRandom random({0, 0, 0, 0});
  try {
    tables.DrawChestContents(2, random);
    FAIL();
  } catch (const CoreGame::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Reward group 4 has no rewards to draw.");
  }
  try {
    tables.DrawChestContents(3, random);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "Element with 9 not found.");
  }
  // An unknown chest is null through TryFindChestType and an exception through FindChestType.
  EXPECT_EQ(tables.TryFindChestType(77), nullptr);
  EXPECT_THROW(tables.FindChestType(77), CoreGame::NullReferenceException);
}

TEST_F(ChestContentsTest, TicketsFollowTheGivenOrderOfTheGroups) {
  // Groups {1: 3, 2: 1, 5: 2}, standing in the payload as 5, 1, 2.
  ChestType& chest = Chest(1);
  AddGroup(chest, 1, 3);
  AddGroup(chest, 2, 1);
  AddGroup(chest, 5, 2);
  AddRoll(chest, 0, 2);
  AddRoll(chest, 2, 1);
  *(*config_.mutable_rewardgrouptypes())[5].add_lots() = TokenReward("g5", 1);
  // The second argument gives the key order per chest id. The order matters because it decides
  // which tickets belong to which group, so the same random number can name another group.
  const ChestTables tables(config_, {{1, {5, 1, 2}}});
  EXPECT_EQ(tables.GroupOrder(1), (std::vector<uint32_t>{5, 1, 2}));
  // Without a given order the keys are walked in ascending order.
  EXPECT_EQ(ChestTables(config_).GroupOrder(1), (std::vector<uint32_t>{1, 2, 5}));
  // An order that misses a key still walks every group.
  EXPECT_EQ(ConfigRules::RewardGroupWalkOrder(chest, std::vector<uint32_t>{2, 9}),
            (std::vector<uint32_t>{2, 1, 5}));

  // Roll one: tickets 0-1 name group 5, 2-4 group 1, 5 group 2. Roll two
  // (groups from 2 on): tickets 0-1 group 5, 2 group 2.
  ScriptedRandom random({0, 0, 5, 0, 2, 0});
  EXPECT_EQ(Tokens(tables.DrawChestContents(1, random)),
            (std::vector<std::string>{"gold", "gems", "g5", "g2", "g2"}));
  // Totals are 2 + 3 + 1 = 6 for the first roll's two draws and 2 + 1 = 3 once group 1 is left
  // out; reordering changes neither.
  EXPECT_EQ(random.Bounds(), (std::vector<int64_t>{6, 1, 6, 1, 3, 1}));
}

TEST_F(ChestContentsTest, PossibleRewardsListEveryNamedGroupEvenOneNoRollReaches) {
  ChestType& chest = Chest(1);
  AddGroup(chest, 3, 1);
  AddGroup(chest, 1, 1);
  AddGroup(chest, 8, 1);  // not a reward group type: adds nothing
  AddRoll(chest, 2, 1);   // group 1 is never drawn
  const ChestTables tables(config_);
  std::vector<std::string> tokens;
  // Guaranteed rewards come first, then the groups by ascending key although 3 was added before 1.
  // The undefined group 8 is passed over here, whereas drawing an undefined group throws.
  for (const Reward* r : tables.PossibleRewards(1))
    tokens.push_back(r->tokens(0).tokentypeid());
  EXPECT_EQ(tokens, (std::vector<std::string>{"gold", "gems", "g1", "g3"}));
}

}  // namespace
