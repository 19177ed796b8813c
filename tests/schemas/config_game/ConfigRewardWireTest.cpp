/*
 * Checks the reward messages at byte level and through their descriptors. Expected bytes are
 * spelled out with the shared Bytes helper, so a renumbered field or a lost presence bit shows up
 * as a mismatch.
 */
#include <string>

#include <gtest/gtest.h>

#include "config_game/config_reward.pb.h"
#include "validator/validator.pb.h"

#include "tests/schemas/config_rules/CommerceTestDoubles.h"

namespace {

using config_game::DynamicPrice;
using config_game::Price;
using config_game::Reward;
using config_game::RewardList;
using config_game::TokenRewardEntry;

using CommerceTest::Bytes;

TEST(ConfigRewardWire, TokenEntryEncodesFieldsInNumberOrder) {
  TokenRewardEntry e;
  e.set_strategylikelihood(3);
  e.set_tokentypeid("gems");
  e.set_count(5);
  e.set_strategytypeid("OneOf");
  // The setters ran in the order 5, 1, 2, 4, yet the tags ascend: 0x0A, 0x10, 0x22, 0x28 are
  // fields 1, 2, 4 and 5.
  EXPECT_EQ(e.SerializeAsString(), Bytes({0x0A, 4, 'g', 'e', 'm', 's', 0x10, 5, 0x22, 5, 'O', 'n',
                                          'e', 'O', 'f', 0x28, 3}));
}

TEST(ConfigRewardWire, AbsentAndEmptyPriceDiffer) {
  DynamicPrice::Interval with_empty;
  with_empty.mutable_intervalprice();
  DynamicPrice::Interval without;
  // Touching the mutable accessor is enough to mark the submessage present, which costs a tag and
  // a zero length.
  EXPECT_EQ(with_empty.SerializeAsString(), Bytes({0x12, 0x00}));
  EXPECT_EQ(without.SerializeAsString(), "");
}

TEST(ConfigRewardWire, UnknownFieldsSurviveRoundTrip) {
  // Reward with RewardGroupTypeID 7 and an unknown varint field 99 = 1.
  const std::string in = Bytes({0x08, 7, 0x98, 0x06, 1});
  Reward r;
  ASSERT_TRUE(r.ParseFromString(in));
  EXPECT_EQ(r.rewardgrouptypeid(), 7u);
  EXPECT_EQ(r.SerializeAsString(), in);
}

TEST(ConfigRewardWire, ConstraintsAreKeptAsFieldOptions) {
  const auto* count = TokenRewardEntry::descriptor()->FindFieldByName("Count");
  ASSERT_NE(count, nullptr);
  const auto& v = count->options().GetExtension(validator::field);
  // A limit of 0 reads the same as an absent one, so presence is checked before the value.
  EXPECT_TRUE(v.has_int_gt());
  EXPECT_EQ(v.int_gt(), 0);
  const auto* units = config_game::UnitRewardEntry::descriptor()->FindFieldByName("Count");
  EXPECT_EQ(units->options().GetExtension(validator::field).int_lt(), 2);
  const auto* id = TokenRewardEntry::descriptor()->FindFieldByName("TokenTypeID");
  EXPECT_TRUE(id->options().GetExtension(validator::field).has_length_gt());
}

}  // namespace
