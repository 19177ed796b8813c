/*
 * Feeds text such as "gems:5,xp:10" to the reward input parser and checks both results of a read:
 * the entries added to the request and the warning text, which is empty on success. Token syntax
 * runs through a table of cases, while chests, simple tokens and the combined Parse have tests of
 * their own. A read may warn and still leave entries behind, so the two results are checked
 * separately.
 */
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "schemas/tavrel_rules/AddRewardInputParser.h"

namespace {

using tavrel::AddRewardRequest;
using TavrelRules::AddRewardInputParser;

using Pairs = std::vector<std::pair<std::string, unsigned>>;

Pairs Tokens(const AddRewardRequest& r) {
  Pairs out;
  for (const auto& e : r.tokens())
    out.emplace_back(e.tokentypeid(), e.count());
  return out;
}

// Turns the numeric chest id into text so that chests and tokens can share the Pairs type.
Pairs Chests(const AddRewardRequest& r) {
  Pairs out;
  for (const auto& e : r.chests())
    out.emplace_back(std::to_string(e.chesttypeid()), e.count());
  return out;
}

struct TokenCase {
  const char* Name;
  const char* Input;
  // What the request must hold afterwards, in input order, even when the read warns.
  Pairs Expected;
  bool Warns;
};

// GoogleTest finds this by its name and shows the input text in place of the raw bytes of the
// struct.
void PrintTo(const TokenCase& c, std::ostream* os) {
  *os << '"' << c.Input << '"';
}

class AddRewardTokensInput : public testing::TestWithParam<TokenCase> {};

TEST_P(AddRewardTokensInput, Reads) {
  const TokenCase& c = GetParam();
  AddRewardRequest request;
  const std::string warning = AddRewardInputParser::ParseTokens(c.Input, request);
  EXPECT_EQ(Tokens(request), c.Expected);
  EXPECT_EQ(!warning.empty(), c.Warns) << warning;
}

// Two kinds of failure differ here. A piece without a colon or a repeated id leaves nothing in the
// request, even if earlier pieces were good. A bad count stops at its piece and keeps what came
// before: "gems:5,xp:ten,coins:3" leaves gems alone. Case names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    AddRewardTokensInput,
    testing::Values(
        TokenCase{"Empty", "", {}, false},
        TokenCase{"OnlySpaces", "   ", {}, false},
        TokenCase{"InOrder", "gems:5,xp:10", {{"gems", 5}, {"xp", 10}}, false},
        TokenCase{"SpacesRemovedEverywhere",
                  "  ge ms : 5 , x p:1 0 ",
                  {{"gems", 5}, {"xp", 10}},
                  false},
        TokenCase{"EmptyPiecesDropped", ",gems:1,,xp:2,", {{"gems", 1}, {"xp", 2}}, false},
        TokenCase{"ZeroCountKept", "gems:0", {{"gems", 0}}, false},
        TokenCase{"AfterSecondColonIgnored", "gems:5:junk", {{"gems", 5}}, false},
        TokenCase{"LargestCount", "gems:4294967295", {{"gems", 4294967295u}}, false},
        TokenCase{"NoColonLosesWholeInput", "gems:5,xp", {}, true},
        TokenCase{"DuplicateIdLosesWholeInput", "gems:5,xp:1,gems:2", {}, true},
        TokenCase{"BadCountKeepsEarlierEntries", "gems:5,xp:ten,coins:3", {{"gems", 5}}, true},
        TokenCase{"EmptyCount", "gems:", {}, true},
        TokenCase{"NegativeCount", "gems:-1", {}, true},
        TokenCase{"CountOverflow", "gems:4294967296", {}, true}),
    [](const testing::TestParamInfo<TokenCase>& param) { return std::string(param.param.Name); });

TEST(AddRewardInput, ChestIdsAndCountsAreNumbers) {
  AddRewardRequest request;
  EXPECT_EQ(AddRewardInputParser::ParseChests("7:1, 12:3", request), "");
  EXPECT_EQ(Chests(request), (Pairs{{"7", 1}, {"12", 3}}));

  AddRewardRequest bad;
  // The id "big" stops the read: 7 stays, and 9 is never reached.
  EXPECT_NE(AddRewardInputParser::ParseChests("7:1,big:2,9:1", bad), "");
  EXPECT_EQ(Chests(bad), (Pairs{{"7", 1}}));

  AddRewardRequest twice;
  EXPECT_NE(AddRewardInputParser::ParseChests("7:1,7:2", twice), "");
  EXPECT_EQ(twice.chests_size(), 0);
}

TEST(AddRewardInput, SimpleTokensAreIdsAsTheyStand) {
  AddRewardRequest request;
  EXPECT_EQ(AddRewardInputParser::ParseSimpleTokens(" tut_done , a:b,,x y ", request), "");
  // Four pieces, one of them empty and dropped. The colon has no meaning here, and the space
  // inside "x y" vanishes.
  ASSERT_EQ(request.simpletokens_size(), 3);
  EXPECT_EQ(request.simpletokens(0), "tut_done");
  EXPECT_EQ(request.simpletokens(1), "a:b");
  EXPECT_EQ(request.simpletokens(2), "xy");
}

TEST(AddRewardInput, WarningNamesTheFailureAndTheInput) {
  AddRewardRequest request;
  // The piece is quoted without its space, but the input is repeated as given.
  EXPECT_EQ(
      AddRewardInputParser::ParseTokens("gems:5, xp", request),
      "Error: piece \"xp\" has no ':' between id and count while parsing input string: gems:5, xp");
  EXPECT_EQ(
      AddRewardInputParser::ParseTokens("gems:x", request),
      "Error: \"x\" is not an unsigned 32-bit decimal number while parsing input string: gems:x");
}

TEST(AddRewardInput, OneBadInputDoesNotStopTheOthers) {
  const TavrelRules::AddRewardInput result = AddRewardInputParser::Parse("gems", "3:1", "flag");
  EXPECT_EQ(result.Request.tokens_size(), 0);
  EXPECT_EQ(Chests(result.Request), (Pairs{{"3", 1}}));
  ASSERT_EQ(result.Request.simpletokens_size(), 1);
  EXPECT_EQ(result.Request.simpletokens(0), "flag");
  // Just "gems" fails, for want of a colon, so there is one warning for three inputs.
  ASSERT_EQ(result.Warnings.size(), 1u);
  EXPECT_NE(result.Warnings[0].find("while parsing input string: gems"), std::string::npos);
}

TEST(AddRewardInput, AllEmptyGivesAnEmptyRequest) {
  const TavrelRules::AddRewardInput result = AddRewardInputParser::Parse("", "", "");
  EXPECT_TRUE(result.Warnings.empty());
  EXPECT_EQ(result.Request.SerializeAsString(), "");
}

}  // namespace
