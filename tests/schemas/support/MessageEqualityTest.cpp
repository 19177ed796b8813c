#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "config/config.pb.h"
#include "config_common/conditions.pb.h"
#include "config_game/config_game.pb.h"
#include "config_game/config_reward.pb.h"

#include "schemas/support/MessageEquality.h"

namespace {

using SchemaSupport::MessageHash;
using SchemaSupport::MessagesEqual;

void ExpectSame(const google::protobuf::Message& a, const google::protobuf::Message& b) {
  EXPECT_TRUE(MessagesEqual(a, b));
  EXPECT_EQ(MessageHash(a), MessageHash(b));
}

TEST(MessageEquality, FloatsCompareByBits) {
  config_game::GameRewards zero, negZero, nan1, nan2, nanOther;
  zero.set_xpbalancevalue(0.0f);
  negZero.set_xpbalancevalue(-0.0f);
  nan1.set_xpbalancevalue(std::numeric_limits<float>::quiet_NaN());
  nan2.set_xpbalancevalue(std::numeric_limits<float>::quiet_NaN());
  nanOther.set_xpbalancevalue(-std::numeric_limits<float>::quiet_NaN());

  EXPECT_FALSE(MessagesEqual(zero, negZero));
  EXPECT_NE(MessageHash(zero), MessageHash(negZero));
  ExpectSame(nan1, nan2);
  EXPECT_FALSE(MessagesEqual(nan1, nanOther));
  ExpectSame(zero, config_game::GameRewards());
}

TEST(MessageEquality, MapsCompareByKeyWhateverTheInsertionOrder) {
  config::GetMetadataResponse a, b;
  for (uint32_t id : {2u, 46u, 3u})
    (*a.mutable_crcs())[id] = id * 10;
  for (uint32_t id : {46u, 3u, 2u})
    (*b.mutable_crcs())[id] = id * 10;
  ExpectSame(a, b);
  (*b.mutable_crcs())[3] = 31;
  EXPECT_FALSE(MessagesEqual(a, b));
}

TEST(MessageEquality, UnknownFieldsCount) {
  config_game::Reward plain, withUnknown;
  plain.set_rewardgrouptypeid(7);
  ASSERT_TRUE(
      withUnknown.ParseFromString(plain.SerializeAsString() + std::string("\x98\x06\x01", 3)));
  EXPECT_FALSE(MessagesEqual(plain, withUnknown));
  EXPECT_NE(MessageHash(plain), MessageHash(withUnknown));
  config_game::Reward copy = withUnknown;
  ExpectSame(copy, withUnknown);
}

TEST(MessageEquality, OneofCaseAndTypeTakePart) {
  config_common::Condition none, intCase;
  intCase.mutable_intcondition();
  EXPECT_FALSE(MessagesEqual(none, intCase));
  // Same (empty) bytes, different types.
  EXPECT_FALSE(MessagesEqual(config_game::Reward(), config_game::Price()));
}

// The hash reads the serialisation through a stream of fixed-size buffers:
// a byte lost or misplaced at a buffer's edge, or in the last partial word,
// would leave a change there unseen. So every single-byte change of a message
// that spans several buffers gives a hash of its own.
TEST(MessageEquality, EveryByteCountsAcrossTheHashStreamsBuffers) {
  config_game::Price price;
  auto* token = price.add_tokens();
  token->set_tokentypeid(std::string(9001, 'a'));  // three buffers, a partial last word
  const uint64_t base = MessageHash(price);
  std::unordered_set<uint64_t> hashes{base};
  std::string& text = *token->mutable_tokentypeid();
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = 'b';
    ASSERT_TRUE(hashes.insert(MessageHash(price)).second) << "byte " << i << " went unseen";
    text[i] = 'a';
  }
  EXPECT_EQ(MessageHash(price), base);
}

}  // namespace
