/*
 * Pins the wire form of the reward strategy oneof: a member that is set but empty must stay
 * distinct from no member at all, in the bytes and after parsing.
 */
#include <gtest/gtest.h>

#include "config_game/config_reward_strategy.pb.h"

#include "schemas/support/MessageEquality.h"

namespace {

using config_game::RewardStrategyType;

TEST(ConfigRewardStrategy, EmptyOneOfIsTwoBytesAndDiffersFromNone) {
  RewardStrategyType oneOf;
  oneOf.mutable_oneof();
  // The explicit length keeps the trailing zero byte, which a plain C string would lose.
  EXPECT_EQ(oneOf.SerializeAsString(), std::string("\x0A\x00", 2));
  RewardStrategyType back;
  ASSERT_TRUE(back.ParseFromString(oneOf.SerializeAsString()));
  EXPECT_EQ(back.Details_case(), RewardStrategyType::kOneOf);

  RewardStrategyType none;
  EXPECT_EQ(none.SerializeAsString(), "");
  ASSERT_TRUE(back.ParseFromString(""));
  EXPECT_EQ(back.Details_case(), RewardStrategyType::DETAILS_NOT_SET);
  EXPECT_FALSE(SchemaSupport::MessagesEqual(oneOf, none));

  oneOf.clear_Details();
  EXPECT_EQ(oneOf.Details_case(), RewardStrategyType::DETAILS_NOT_SET);
}

TEST(ConfigRewardStrategy, MapEntriesAreKeyOneValueTwo) {
  config_game::ConfigRewardStrategyTypes c;
  (*c.mutable_rewardstrategytypes())["OneOf"].mutable_oneof();
  // Entry length 0x0B is 11: seven bytes for the key, four for the value.
  EXPECT_EQ(c.SerializeAsString(), std::string("\x0A\x0B\x0A\x05OneOf\x12\x02\x0A\x00", 13));
}

}  // namespace
