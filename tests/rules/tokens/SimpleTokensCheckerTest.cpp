/*
 * Checks that named tokens are looked up through the installed configuration and then read from an
 * encoded bit set. The fixture installs three names with their bit numbers and fills the words
 * that the checkers read through a pointer. A token is true only when its name is configured and
 * its bit is set, and the list questions build on that.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/simple_tokens.pb.h"

#include "rules/tokens/SimpleTokensChecker.h"
#include "tests/rules/support/RulesFixture.h"

namespace {

using CoreGameImpl::Requests::Handlers::SimpleTokensChecker;
using Ids = std::vector<std::string>;

class SimpleTokensCheckerTest : public RulesTest::RulesFixture {
 protected:
  SimpleTokensCheckerTest() {
    // Names and bit numbers are registered before Install, and the numbers must match the bits set
    // in the words below.
    configs.SimpleToken("intro", 0);
    configs.SimpleToken("kitchen", 5);
    configs.SimpleToken("far", 100);
    configs.Install();
    // Bits 0, 5, 40 and 100 set (40 has no configured token).
    for (uint32_t w : {0x42000000u, 0x00200000u, 0x8000001Fu, 0x00800000u, 0x8000001Fu})
      words.add_bitarraysimpletokens(w);
  }

  // Checkers are given a pointer to this message, so it has to outlive them; as a fixture member
  // it lasts for the whole test.
  pdata::SimpleTokens words;
};

TEST_F(SimpleTokensCheckerTest, ReadsConfiguredTokensByTheirBitNumber) {
  SimpleTokensChecker checker(&words);
  EXPECT_TRUE(checker.IsTrue("intro"));
  EXPECT_TRUE(checker.IsTrue("kitchen"));
  EXPECT_TRUE(checker.IsTrue("far"));
  // Bit 40 is set, but no configured token names it.
  EXPECT_FALSE(checker.IsTrue("bit40"));
  EXPECT_TRUE(checker.IsAllTrue(Ids{"intro", "far"}));
  EXPECT_FALSE(checker.IsAllTrue(Ids{"intro", "bit40"}));
  EXPECT_TRUE(checker.IsAnyTrue(Ids{"bit40", "unknown", "kitchen"}));
  EXPECT_FALSE(checker.IsAnyTrue(Ids{"bit40", "unknown"}));
}

TEST_F(SimpleTokensCheckerTest, WithoutWordsNothingIsSetAndEmptyListsAnswerByTheirRule) {
  SimpleTokensChecker none(nullptr);
  EXPECT_FALSE(none.IsTrue("intro"));
  // An empty list is all true, as nothing in it fails, but not any true, as nothing in it holds.
  EXPECT_TRUE(none.IsAllTrue(Ids{}));
  EXPECT_FALSE(none.IsAnyTrue(Ids{}));

  // One literal word covers bits 0..30 only; bit 100 lies beyond it.
  pdata::SimpleTokens shortWords;
  shortWords.add_bitarraysimpletokens(0x40000000u);
  SimpleTokensChecker shortSet(&shortWords);
  EXPECT_TRUE(shortSet.IsTrue("intro"));
  EXPECT_FALSE(shortSet.IsTrue("far"));
}

}  // namespace
