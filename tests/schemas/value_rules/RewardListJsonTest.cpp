/*
 * Checks the conversion of reward lists to and from JSON. Writing is complete and in a fixed
 * order, with defaults and empty arrays included. Reading is lenient about absent, unknown and
 * differently cased keys but strict about value kinds, and changes the target only on success.
 */
#include <gtest/gtest.h>

#include "schemas/support/MessageEquality.h"
#include "schemas/value_rules/RewardListJson.h"

namespace {

using config_game::RewardList;
using ValueRules::RewardListFromJson;
using ValueRules::RewardListToJson;

TEST(RewardListJson, EmptyListHasAnEmptyArray) {
  EXPECT_EQ(RewardListToJson(RewardList()), R"({"Rewards":[]})");
}

TEST(RewardListJson, WritesEveryFieldInFieldOrder) {
  RewardList list;
  auto* r = list.add_rewards();
  r->set_rewardgrouptypeid(4);
  auto* t = r->add_tokens();
  t->set_tokentypeid("gems");
  t->set_count(5);
  r->add_units()->set_isrent(false);
  r->add_labels()->set_labelname("say \"hi\"\n");
  // A reward with nothing set must still write all of its keys, so readers of the text can rely on
  // them being there.
  list.add_rewards();
  EXPECT_EQ(
      RewardListToJson(list),
      R"({"Rewards":[{"RewardGroupTypeID":4,)"
      R"("Tokens":[{"TokenTypeID":"gems","Count":5,"MaxCount":0,"StrategyTypeID":"","StrategyLikelihood":0}],)"
      R"("Units":[{"UnitTypeID":0,"Count":0,"IsRent":false}],"Chests":[],"Skills":[],"EnvObjects":[],)"
      R"("SimpleTokens":[],"EnvAreas":[],"Recipes":[],"Actions":[],"Labels":[{"LabelName":"say \"hi\"\n"}]},)"
      R"({"RewardGroupTypeID":0,"Tokens":[],"Units":[],"Chests":[],"Skills":[],"EnvObjects":[],)"
      R"("SimpleTokens":[],"EnvAreas":[],"Recipes":[],"Actions":[],"Labels":[]}]})");
}

TEST(RewardListJson, RoundTrips) {
  RewardList list;
  auto* r = list.add_rewards();
  r->add_chests()->set_chesttypeid(3);
  r->mutable_chests(0)->set_count(2);
  r->add_envobjects()->set_envobjtypeid("table_01");
  // This id is above the int32 maximum, so it survives only if numbers are handled as unsigned.
  r->add_recipes()->set_recipetypeid(4000000000u);
  r->add_units()->set_isrent(true);
  r->add_simpletokens()->set_simpletokentypeid("ünïcode");
  RewardList back;
  ASSERT_TRUE(RewardListFromJson(RewardListToJson(list), back));
  EXPECT_TRUE(SchemaSupport::MessagesEqual(list, back));
}

TEST(RewardListJson, ReadsAbsentKeysAsDefaultsAndSkipsUnknownKeys) {
  RewardList list;
  // The unknown key Extra holds a nested object and array, which must be skipped as a whole for
  // reading to go on behind it. A null for Chests counts as an empty list.
  ASSERT_TRUE(RewardListFromJson(
      R"({"Rewards":[{"Tokens":[{"TokenTypeID":"gold","Count":7,"Extra":{"a":[1]}}],"Chests":null}],"Other":1})",
      list));
  ASSERT_EQ(list.rewards_size(), 1);
  ASSERT_EQ(list.rewards(0).tokens_size(), 1);
  EXPECT_EQ(list.rewards(0).tokens(0).tokentypeid(), "gold");
  EXPECT_EQ(list.rewards(0).tokens(0).count(), 7u);
  EXPECT_EQ(list.rewards(0).tokens(0).maxcount(), 0u);
}

TEST(RewardListJson, KeysMatchExactlyOrElseWithoutRegardToCase) {
  RewardList list;
  ASSERT_TRUE(RewardListFromJson(
      R"({"rewards":[{"TOKENS":[{"tokenTypeId":"gems","count":3}],"chests":[{"ChestTypeID":2}]}]})",
      list));
  ASSERT_EQ(list.rewards_size(), 1);
  ASSERT_EQ(list.rewards(0).tokens_size(), 1);
  EXPECT_EQ(list.rewards(0).tokens(0).tokentypeid(), "gems");
  EXPECT_EQ(list.rewards(0).tokens(0).count(), 3u);
  ASSERT_EQ(list.rewards(0).chests_size(), 1);
  EXPECT_EQ(list.rewards(0).chests(0).chesttypeid(), 2u);
}

TEST(RewardListJson, WrongKindsFailAndLeaveTheTargetAlone) {
  RewardList keep;
  keep.add_rewards()->set_rewardgrouptypeid(9);
  // The cases cover a negative number, a fraction, 4294967296 as the first value too large for
  // uint32, a string for a number, an object for an array, a number for a bool, an array at the
  // root, and text that ends early.
  for (const char* bad :
       {R"({"Rewards":[{"RewardGroupTypeID":-1}]})", R"({"Rewards":[{"RewardGroupTypeID":1.5}]})",
        R"({"Rewards":[{"RewardGroupTypeID":4294967296}]})",
        R"({"Rewards":[{"RewardGroupTypeID":"4"}]})", R"({"Rewards":{}})",
        R"({"Rewards":[{"Units":[{"IsRent":1}]}]})", R"([1])", R"({"Rewards":[)"}) {
    // Declared inside the loop so that each case starts with an empty message and has to fill it
    // itself.
    std::string error;
    EXPECT_FALSE(RewardListFromJson(bad, keep, &error)) << bad;
    EXPECT_FALSE(error.empty());
    ASSERT_EQ(keep.rewards_size(), 1);
    // The target still holds its own reward, so a failed read neither clears it nor leaves a
    // half-read list in it.
    EXPECT_EQ(keep.rewards(0).rewardgrouptypeid(), 9u);
  }
}

}  // namespace
