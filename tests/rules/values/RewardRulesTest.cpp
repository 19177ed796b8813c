/*
 * Checks how a reward with alternatives is cut down to one of them, and when a reward counts as
 * empty. Entries marked OneOf compete by weight, and the others stay in place. Scripted rolls fix
 * the outcome exactly, while a run on the real generator covers many draws.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "rules/values/RewardRules.h"
#include "tests/support/ScriptedRandom.h"

namespace {

using config_game::Reward;

using TestSupport::ScriptedRandom;

// The OneOf entries a, b and c weigh 1, 0 and 3, which makes a total of 4. An entry without a
// strategy and one with a different strategy stand among them, so a choice that touched either, or
// counted the weight of 5, would show.
Reward MakeReward() {
  Reward r;
  auto add = [&](const char* id, const char* strategy, uint32_t weight) {
    auto* t = r.add_tokens();
    t->set_tokentypeid(id);
    t->set_count(1);
    t->set_strategytypeid(strategy);
    t->set_strategylikelihood(weight);
  };
  add("a", "OneOf", 1);
  add("plain", "", 0);
  add("b", "OneOf", 0);
  add("c", "OneOf", 3);
  add("other", "Other", 5);
  return r;
}

std::vector<std::string> RewardIds(const Reward& r) {
  std::vector<std::string> ids;
  for (const auto& t : r.tokens())
    ids.push_back(t.tokentypeid());
  return ids;
}

TEST(RewardRules, OneOfKeepsOneEntryByWeight) {
  // Roll 0 falls to a, and rolls 1 to 3 fall to c. As b has weight 0, it owns no roll, although it
  // stands between the two.
  const std::vector<std::pair<int64_t, std::string>> cases = {
      {0, "a"}, {1, "c"}, {2, "c"}, {3, "c"}};
  for (const auto& [roll, kept] : cases) {
    Reward r = MakeReward();
    ScriptedRandom random{roll};
    ValueRules::ApplyOneOfChoice(r, random);
    EXPECT_EQ(random.LastMaxExclusive(), 4);  // total weight
    // The survivor keeps its original place: a stays before plain, and c stays after it.
    EXPECT_EQ(RewardIds(r), (std::vector<std::string>{kept == "a" ? "a" : "plain",
                                                      kept == "a" ? "plain" : "c", "other"}))
        << "roll " << roll;
  }
}

TEST(RewardRules, OneOfNeverKeepsWeightZeroWithTheRealSource) {
  // The fixed seed makes each run draw the same sequence, so a failure can be repeated.
  Engine::MtRandom random(42);
  for (int i = 0; i < 200; ++i) {
    Reward r = MakeReward();
    ValueRules::ApplyOneOfChoice(r, random);
    ASSERT_EQ(r.tokens_size(), 3);
    // The kept entry comes first if it is a and second otherwise, so the entry to check is
    // whichever of the first two is not plain.
    EXPECT_NE(r.tokens(0).tokentypeid() == "plain" ? r.tokens(1).tokentypeid()
                                                   : r.tokens(0).tokentypeid(),
              "b");
  }
}

TEST(RewardRules, OneOfGroupOfZeroWeightsHasNothingToKeep) {
  Reward r;
  for (const char* id : {"x", "y"}) {
    auto* t = r.add_tokens();
    t->set_tokentypeid(id);
    t->set_strategytypeid("OneOf");
  }
  ScriptedRandom random;
  EXPECT_THROW(ValueRules::ApplyOneOfChoice(r, random), CoreGame::InvalidOperationException);
  // The error comes before any entry is removed and before any draw, so the reward and the random
  // sequence are as they were.
  EXPECT_EQ(RewardIds(r), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(random.Calls(), 0);
}

TEST(RewardRules, EmptinessCountsEveryListButTheGroupId) {
  EXPECT_TRUE(ValueRules::IsRewardEmpty(nullptr));
  Reward r;
  // A group id alone gives the player nothing, so the reward still counts as empty, like a null
  // one; a single label is enough to change that.
  r.set_rewardgrouptypeid(3);
  EXPECT_TRUE(ValueRules::IsRewardEmpty(&r));
  r.add_labels()->set_labelname("vip");
  EXPECT_FALSE(ValueRules::IsRewardEmpty(&r));
}

}  // namespace
