#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/commerce/BM_RewardChest.h"
#include "model/commerce/BM_RewardEnvObject.h"
#include "model/commerce/BM_RewardList.h"
#include "model/commerce/BM_RewardToken.h"
#include "tests/model/support/ModelFixture.h"

namespace {

using GameModels::BM_RewardChest;
using GameModels::BM_RewardList;
using GameModels::BM_RewardToken;
using GameModels::Color32;

config_game::Reward Tokens(std::initializer_list<std::pair<const char*, uint32_t>> tokens) {
  config_game::Reward reward;
  for (const auto& [id, count] : tokens) {
    auto* token = reward.add_tokens();
    token->set_tokentypeid(id);
    token->set_count(count);
  }
  return reward;
}

class RewardsTest : public ModelTest::ModelFixture {
 protected:
  RewardsTest() {
    for (const char* id : {"gems", "gold", "energy", "xp"})
      configs.tokensView.emplace_back(id, client_view_data::ViewData_Token());
    configs.tokensView.back().second.set_textname("xp_name");
    configs.AddEnvObject("sofa");
    config_game::ChestType chest;
    chest.set_name("wooden");
    *chest.add_guaranteedreward() = Tokens({{"gold", 10}});
    (*chest.mutable_rewardgroups())[3].set_likelihood(1);
    configs.chests.emplace_back(1, chest);
    config_game::RewardGroupType group;
    *group.add_lots() = Tokens({{"gold", 20}});
    *group.add_lots() = Tokens({{"gold", 30}, {"gems", 2}});
    configs.chestRewardGroups.emplace_back(3, group);
    configs.chestsView.emplace_back("wooden", client_view_data::ViewData_Chest());
    Load();
  }
};

TEST_F(RewardsTest, TokenCountsTextsAndColours) {
  config_game::TokenRewardEntry entry;
  entry.set_tokentypeid("gold");
  entry.set_count(1250);
  BM_RewardToken gold(entry);
  EXPECT_EQ(gold.MaxCount(), 1250);
  EXPECT_EQ(gold.GetUiCount(), "12.50");
  EXPECT_EQ(gold.GetUiCountColor(), (Color32{173, 121, 40, 255}));
  entry.set_tokentypeid("gems");
  entry.set_count(5);
  entry.set_maxcount(9);
  BM_RewardToken gems(entry);
  EXPECT_EQ(gems.MaxCount(), 9);
  EXPECT_EQ(gems.GetUiMaxCount(), "9");
  EXPECT_EQ(gems.GetUiCountColor(), (Color32{89, 153, 43, 255}));
  EXPECT_EQ(gems.GetUiPercentCount(0.5f), "2");  // 2.5 to even
  EXPECT_EQ(gems.GetUiPercentCount(0.7f), "4");
  entry.set_count(1250);
  entry.set_maxcount(0);
  EXPECT_EQ(BM_RewardToken(entry).GetUiCount(), "1250");
  BM_RewardToken xp("xp");
  EXPECT_EQ(xp.Count(), 0);
  EXPECT_EQ(xp.TextName(), "xp_name");
  EXPECT_EQ(xp.GetUiCountColor(), (Color32{255, 255, 255, 255}));
}

TEST_F(RewardsTest, AMissingTokenLookIsAnError) {
  EXPECT_THROW(BM_RewardToken("unknown"), CoreGame::NullReferenceException);
}

TEST_F(RewardsTest, AChestListsEverythingItCanGiveMergedByItem) {
  config_game::ChestRewardEntry entry;
  entry.set_chesttypeid(1);
  entry.set_count(2);
  BM_RewardChest chest(entry);
  EXPECT_EQ(chest.ItemTypeId(), "1");
  EXPECT_EQ(chest.MaxCount(), 2);
  const BM_RewardList& possible = chest.PossibleRewardList();
  ASSERT_EQ(possible.RewardsTokens().size(), 2u);
  EXPECT_EQ(possible.RewardsTokens()[0]->ItemTypeId(), "gold");
  EXPECT_EQ(possible.RewardsTokens()[0]->Count(), 60);
  EXPECT_EQ(possible.RewardsTokens()[1]->ItemTypeId(), "gems");
  EXPECT_EQ(possible.RewardsAll().size(), 2u);
  // A copy is built from the configured entry, not from the merged counts.
  EXPECT_EQ(possible.RewardsTokens()[0]->GetCopy()->Count(), 10);
}

TEST_F(RewardsTest, TheConfigConstructorDoesNotMergeAndAddRewardMayMerge) {
  const config_game::Reward twice = Tokens({{"gold", 10}, {"gold", 5}});
  BM_RewardList plain(twice);
  EXPECT_EQ(plain.RewardsTokens().size(), 2u);
  EXPECT_EQ(plain.RewardsAll().size(), 2u);
  BM_RewardList merged;
  merged.AddReward(&twice, true);
  ASSERT_EQ(merged.RewardsTokens().size(), 1u);
  EXPECT_EQ(merged.RewardsTokens()[0]->Count(), 15);
  EXPECT_EQ(merged.RewardsAll().size(), 1u);
  EXPECT_EQ(merged.RewardsAll()[0], merged.RewardsTokens()[0]);
}

TEST_F(RewardsTest, ObjectsComeBeforeTokensBeforeChests) {
  config_game::Reward reward = Tokens({{"gems", 1}});
  reward.add_chests()->set_chesttypeid(1);
  reward.mutable_chests(0)->set_count(1);
  reward.add_envobjects()->set_envobjtypeid("sofa");
  reward.mutable_envobjects(0)->set_count(1);
  BM_RewardList list(reward);
  ASSERT_EQ(list.RewardsAll().size(), 3u);
  EXPECT_EQ(list.RewardsAll()[0]->ItemTypeId(), "sofa");
  EXPECT_EQ(list.RewardsAll()[1]->ItemTypeId(), "gems");
  EXPECT_EQ(list.RewardsAll()[2]->ItemTypeId(), "1");
}

TEST_F(RewardsTest, EmptinessCountsPositiveItemsAndAreas) {
  config_game::Reward other;
  other.add_units();
  other.add_recipes();
  other.add_simpletokens();
  EXPECT_TRUE(BM_RewardList(other).IsEmpty());
  EXPECT_TRUE(BM_RewardList(Tokens({{"gems", 0}})).IsEmpty());
  EXPECT_TRUE(BM_RewardList().IsEmpty());
  config_game::Reward areas;
  areas.add_envareas()->set_envareatypeid("terrace");
  areas.add_envareas()->set_envareatypeid("garden");
  BM_RewardList opens(areas);
  EXPECT_FALSE(opens.IsEmpty());
  EXPECT_EQ(opens.ExtendAreaTypeId(), "terrace");
}

TEST_F(RewardsTest, MergingListsSumsIntoSeparateCopies) {
  BM_RewardList first(Tokens({{"gems", 3}}));
  BM_RewardList second(Tokens({{"gems", 3}}));
  BM_RewardList total;
  total.MergeRewardList(first).MergeRewardList(second);
  ASSERT_EQ(total.RewardsTokens().size(), 1u);
  ASSERT_EQ(total.RewardsAll().size(), 1u);
  EXPECT_EQ(total.RewardsTokens()[0]->Count(), 6);
  EXPECT_EQ(total.RewardsAll()[0]->Count(), 6);
  EXPECT_NE(total.RewardsTokens()[0], total.RewardsAll()[0]);
  EXPECT_EQ(first.RewardsTokens()[0]->Count(), 3);  // the sources keep theirs

  config_game::Reward chestOnly;
  chestOnly.add_chests()->set_chesttypeid(1);
  chestOnly.mutable_chests(0)->set_count(1);
  BM_RewardList chests;
  chests.MergeRewardList(BM_RewardList(chestOnly));
  EXPECT_FALSE(chests.IsEmpty());
  EXPECT_EQ(chests.RewardsChests().size(), 1u);
  EXPECT_EQ(chests.RewardsAll().size(), 1u);
}

TEST_F(RewardsTest, ACopiedListSharesItsItems) {
  BM_RewardList source(Tokens({{"gems", 3}}));
  BM_RewardList copy(source);
  EXPECT_EQ(copy.RewardsTokens()[0], source.RewardsTokens()[0]);
  EXPECT_EQ(copy.IsEmpty(), source.IsEmpty());
}

}  // namespace
