/*
 * Fixes how token types are written: defaults are left out, enum numbers the schema doesn't list
 * are kept, and unknown fields are written back.
 */
#include <gtest/gtest.h>

#include "config_game/config_simple_token_types.pb.h"
#include "config_game/config_token_types.pb.h"

namespace {

using config_game::SimpleTokenType;
using config_game::TokenType;

TEST(TokenTypes, CurrencyIsTheUnwrittenDefault) {
  TokenType t;
  t.set_tokentypeid("gold");
  t.set_groupid(config_game::TokenGroupID_Currency);
  // Currency has number 0, the proto3 default, so setting it leaves no trace in the bytes.
  // Operation is written as 0x28 0x06, field 5 with value 6.
  EXPECT_EQ(t.SerializeAsString(), std::string("\x0A\x04gold", 6));
  t.set_groupid(config_game::TokenGroupID_Operation);
  t.set_balancevalue(2);
  EXPECT_EQ(t.SerializeAsString(), std::string("\x0A\x04gold\x28\x06\x30\x02", 10));
}

TEST(TokenTypes, UnlistedGroupSurvives) {
  TokenType t;
  ASSERT_TRUE(t.ParseFromString(std::string("\x28\x09", 2)));
  // Proto3 enums are open: 9 stays in the field although IsValid rejects it, so a switch over the
  // group needs a default branch.
  EXPECT_EQ(static_cast<int>(t.groupid()), 9);
  EXPECT_FALSE(config_game::TokenGroupID_IsValid(t.groupid()));
  EXPECT_EQ(t.SerializeAsString(), std::string("\x28\x09", 2));
}

TEST(TokenTypes, UnknownFieldsAreWrittenBack) {
  // TokenTypeID "x", unknown field 15 (fixed32), then MaxCount 4.
  const std::string in("\x0A\x01x\x7D\x01\x02\x03\x04\x10\x04", 10);
  TokenType t;
  ASSERT_TRUE(t.ParseFromString(in));
  EXPECT_EQ(t.maxcount(), 4u);
  // Known fields first, in number order, then the unknown ones.
  EXPECT_EQ(t.SerializeAsString(), std::string("\x0A\x01x\x10\x04\x7D\x01\x02\x03\x04", 10));
}

TEST(TokenTypes, SimpleTokenBitZeroIsUnwritten) {
  SimpleTokenType s;
  s.set_inttokentypeid(0);
  s.set_simpletokenname("tutorial");
  EXPECT_EQ(s.SerializeAsString(), std::string("\x12\x08tutorial", 10));
  config_game::ConfigSimpleTokenTypes list;
  *list.add_simpletokentypes() = s;
  // Inside the list the token is framed by its length, 0x0A for ten bytes.
  EXPECT_EQ(list.SerializeAsString(), std::string("\x0A\x0A\x12\x08tutorial", 12));
}

}  // namespace
