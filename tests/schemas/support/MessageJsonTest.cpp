/*
 * Exercises the JSON conversion of protobuf messages in both directions: exact text for writing, a
 * write-then-read round trip, and reads that fail. Each test builds its own messages, so the cases
 * share no state.
 */
#include <gtest/gtest.h>

#include "client_configs_crc/configs_crc.pb.h"
#include "config_game/config_reward.pb.h"
#include "config_game/config_token_types.pb.h"

#include "schemas/support/MessageJson.h"

namespace {

using SchemaSupport::FromJson;
using SchemaSupport::ToJson;

TEST(MessageJson, WritesFieldNamesAndLeavesDefaultsOut) {
  client_configs_crc::ConfigCrcEntry e;
  e.set_crc(-1);
  e.set_config_data("\x01\x02");
  // Bytes fields travel as base64, so the two bytes 01 02 become AQI=.
  EXPECT_EQ(ToJson(e), R"({"crc":-1,"config_data":"AQI="})");

  config_game::TokenType t;
  t.set_tokentypeid("gems");
  t.set_groupid(config_game::TokenGroupID_Spices);
  EXPECT_EQ(ToJson(t), R"({"TokenTypeID":"gems","GroupID":"TokenGroupID_Spices"})");
  EXPECT_EQ(ToJson(config_game::TokenType()), "{}");
}

TEST(MessageJson, RoundTripsAndAcceptsLowerCamelNames) {
  config_game::Price p;
  p.add_tokens()->set_tokentypeid("gold");
  p.mutable_tokens(0)->set_count(3);
  p.add_ispricenonzerorequredsimpletokens("tutorial_done");
  config_game::Price back;
  ASSERT_TRUE(FromJson(ToJson(p), back));
  EXPECT_EQ(back.SerializeAsString(), p.SerializeAsString());

  client_configs_crc::ConfigCrcEntry e;
  // configData is the lowerCamel form of config_data; both spellings fill the same field.
  ASSERT_TRUE(FromJson(R"({"crc":5,"configData":"AQI="})", e));
  EXPECT_EQ(e.crc(), 5);
  EXPECT_EQ(e.config_data(), "\x01\x02");
}

TEST(MessageJson, FailedReadLeavesTargetUntouched) {
  config_game::TokenType t;
  t.set_tokentypeid("keep");
  std::string error;
  EXPECT_FALSE(FromJson(R"({"TokenTypeID": 5, )", t, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(t.tokentypeid(), "keep");

  // The error pointer is optional, and an unknown name fails the read unless the options say to
  // skip it.
  EXPECT_FALSE(FromJson(R"({"Unknown":1})", t));
  EXPECT_TRUE(FromJson(R"({"Unknown":1,"MaxCount":2})", t, nullptr, {.ignoreUnknownFields = true}));
  EXPECT_EQ(t.maxcount(), 2u);
  EXPECT_EQ(t.tokentypeid(), "");  // a read replaces the whole message
}

}  // namespace
