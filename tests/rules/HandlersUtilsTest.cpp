/*
 * Checks that rule code reads its clock, analytics switch, refresh flag and random stream from the
 * request context installed at that moment, and checks the helpers that write and test profile
 * attribute bits. HandlersUtils::Prepare() builds a RuleContext, a RuleScope on the stack installs
 * it, and the static HandlersUtils calls then reach it without a parameter, so a scope has to be
 * open before they are used. Several tests compare whole streams: two runs of Draws() from equal
 * requests must match number for number.
 */
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"

#include "core/Exceptions.h"
#include "engine/platform/Random.h"
#include "rules/HandlersUtils.h"
#include "rules/RuleContext.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using CoreGameImpl::Requests::Handlers::RuleContext;
using CoreGameImpl::Requests::Handlers::RuleScope;
using pdata::ProfileAttr_None;
using pdata::ProfileAttr_Tester;

// Draws from whatever context is installed.
std::vector<int64_t> Draws(int count) {
  std::vector<int64_t> out;
  for (int i = 0; i < count; ++i)
    out.push_back(HandlersUtils::Rnd().Range64(0, 1'000'000'000));
  return out;
}

// The scope refers to this function's own context object and closes on return, so a scope the
// caller has open is active again afterwards.
std::vector<int64_t> Draws(RuleContext context, int count) {
  const RuleScope scope(context);
  return Draws(count);
}

TEST(RuleContextTest, ClockTakesWholeSecondsTowardZeroAndKeepsTheLow32Bits) {
  struct Case {
    int64_t ms;
    uint32_t seconds;
  };
  // Seconds are ms / 1000 cut toward zero and then narrowed to 32 bits. The last row gives
  // 4294967301 s, and taking away 2^32 leaves 5.
  const Case cases[] = {
      {1999, 1},
      {1000, 1},
      {999, 0},
      {-1, 0},                               // toward zero, not floor
      {-1500, 0xFFFFFFFFu},                  // -1 s as unsigned
      {(4294967296LL + 5) * 1000 + 999, 5},  // past 2106 wraps
  };
  for (const Case& c : cases) {
    // The parity of ms picks the analytics switch, so the table covers both values: 1000 turns it
    // on, 999 and -1 turn it off (-1 % 2 is -1, not 0).
    RuleContext context = HandlersUtils::Prepare(c.ms, c.ms % 2 == 0);
    EXPECT_EQ(context.UtcTime(), c.seconds) << c.ms;
    const RuleScope scope(context);
    EXPECT_EQ(HandlersUtils::CurrentUtcTime(), c.seconds) << c.ms;
    EXPECT_EQ(HandlersUtils::CurrentUtcTimeMs(), c.ms);
    EXPECT_EQ(HandlersUtils::IsNeedSendAnalyticsEvents(), c.ms % 2 == 0) << c.ms;
  }
}

TEST(RuleContextTest, RefreshFlagBelongsToTheContextItWasMarkedIn) {
  RuleContext first = HandlersUtils::Prepare(5000, true);
  EXPECT_FALSE(first.NeedRefreshGameState());
  {
    const RuleScope scope(first);
    HandlersUtils::MarkNeedChangeStateFlagDirty();
    EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
    HandlersUtils::MarkNeedChangeStateFlagDirty();
  }
  // Read after the scope has closed: the mark went into the caller's object, not into a copy held
  // by the scope.
  EXPECT_TRUE(first.NeedRefreshGameState());
  RuleContext second = HandlersUtils::Prepare(5000, true, 7);
  EXPECT_FALSE(second.NeedRefreshGameState());
  EXPECT_TRUE(first.NeedRefreshGameState()) << "a new request leaves the old one's flag";
}

// Nothing reads a rule frame outside a request: no scope, no context.
TEST(RuleContextTest, NoContextOutsideAScopeAndNestedScopesRestoreTheOuter) {
  EXPECT_FALSE(RuleScope::IsActive());
  EXPECT_THROW(HandlersUtils::CurrentUtcTimeMs(), CoreGame::InvalidOperationException);
  EXPECT_THROW(HandlersUtils::Rnd(), CoreGame::InvalidOperationException);
  EXPECT_THROW(HandlersUtils::MarkNeedChangeStateFlagDirty(), CoreGame::InvalidOperationException);
  RuleContext outer = HandlersUtils::Prepare(1000, true, 1);
  RuleContext inner = HandlersUtils::Prepare(2000, false, 2);
  {
    const RuleScope outerScope(outer);
    {
      const RuleScope innerScope(inner);
      EXPECT_EQ(HandlersUtils::CurrentUtcTimeMs(), 2000);
    }
    // Closing the inner scope must bring back the outer context, not leave the rules without one.
    EXPECT_EQ(HandlersUtils::CurrentUtcTimeMs(), 1000);
  }
  EXPECT_FALSE(RuleScope::IsActive());
  EXPECT_THROW(HandlersUtils::IsNeedSendAnalyticsEvents(), CoreGame::InvalidOperationException);
}

// The prediction (analytics on) and the offline fake server (analytics off)
// prepare the same request and must draw the same values.
TEST(RuleContextTest, SameRequestDrawsTheSameStreamInPredictionAndFakeServer) {
  // The arguments are time, analytics switch and uid. The switch must not enter the seed, or the
  // two sides would draw different values.
  const std::vector<int64_t> predicted =
      Draws(HandlersUtils::Prepare(1'700'000'123'456, true, 42), 8);
  EXPECT_EQ(Draws(HandlersUtils::Prepare(1'700'000'123'456, false, 42), 8), predicted);
}

TEST(RuleContextTest, OtherRequestsDrawOtherStreams) {
  const std::vector<int64_t> base = Draws(HandlersUtils::Prepare(1'700'000'123'456, true, 42), 8);
  EXPECT_NE(Draws(HandlersUtils::Prepare(1'700'000'123'456, true, 43), 8), base) << "next uid";
  EXPECT_NE(Draws(HandlersUtils::Prepare(1'700'000'123'457, true, 42), 8), base)
      << "next millisecond";
  EXPECT_NE(Draws(HandlersUtils::Prepare(1'700'000'123'456, true), 8), base) << "no request";
}

// Two requests whose rules run by turns each go on with their own stream:
// preparing or running one never moves the other's.
TEST(RuleContextTest, InterleavedRequestsEachDrawFromTheirOwnStream) {
  const std::vector<int64_t> aloneA = Draws(HandlersUtils::Prepare(1'700'000'000'000, true, 5), 6);
  const std::vector<int64_t> aloneB = Draws(HandlersUtils::Prepare(1'700'000'000'250, false, 6), 6);
  // If the two streams were equal, a draw from the wrong one would go unnoticed below.
  ASSERT_NE(aloneA, aloneB);

  RuleContext a = HandlersUtils::Prepare(1'700'000'000'000, true, 5);
  std::vector<int64_t> drawnA;
  {
    const RuleScope scope(a);
    drawnA.push_back(HandlersUtils::Rnd().Range64(0, 1'000'000'000));
  }
  // Prepared after the first context has already drawn once, so a generator shared by both would
  // be seeded anew here and the next value would differ from aloneA[1].
  RuleContext b = HandlersUtils::Prepare(1'700'000'000'250, false, 6);
  std::vector<int64_t> drawnB;
  for (int i = 0; i < 5; ++i) {
    {
      const RuleScope scope(b);
      drawnB.push_back(HandlersUtils::Rnd().Range64(0, 1'000'000'000));
    }
    const RuleScope scope(a);
    drawnA.push_back(HandlersUtils::Rnd().Range64(0, 1'000'000'000));
  }
  {
    const RuleScope scope(b);
    drawnB.push_back(HandlersUtils::Rnd().Range64(0, 1'000'000'000));
  }
  EXPECT_EQ(drawnA, aloneA);
  EXPECT_EQ(drawnB, aloneB);
}

// A seed that only added or xored the two inputs would repeat for uid+1 at
// time-1; every neighbour here must get a seed of its own.
TEST(RuleContextTest, NeighbouringRequestsGetDistinctSeeds) {
  std::set<uint64_t> seeds;
  int count = 0;
  for (uint32_t uid = 0; uid < 64; ++uid) {
    for (int64_t ms = 1'700'000'000'000; ms < 1'700'000'000'064; ++ms) {
      seeds.insert(HandlersUtils::RequestRandomSeed(uid, ms));
      ++count;
    }
  }
  // The set drops repeats, so the sizes agree only when all 64 * 64 = 4096 seeds differ. A plain
  // sum would leave 127 distinct values here, a plain xor 64.
  EXPECT_EQ(seeds.size(), static_cast<std::size_t>(count));
}

TEST(RuleContextTest, ANewContextOfTheSameRequestStartsItsStreamAgain) {
  RuleContext context = HandlersUtils::Prepare(1000, true, 3);
  const RuleScope scope(context);
  const std::vector<int64_t> first = Draws(4);
  // Moves the active context 104 draws into its stream; the fresh context must still begin at the
  // first draw.
  Draws(100);
  EXPECT_EQ(Draws(HandlersUtils::Prepare(1000, true, 3), 4), first);
}

TEST(RuleContextTest, OverrideReplacesTheStreamOfItsContextUntilCleared) {
  // Two generators with the same seed: one is lent to the context, the other tells which value it
  // has to yield next. The context keeps the address, so scripted must stay alive until the
  // override is cleared.
  Engine::MtRandom scripted(99);
  Engine::MtRandom sameSeed(99);
  RuleContext context = HandlersUtils::Prepare(1000, true, 3);
  const RuleScope scope(context);
  HandlersUtils::SetRndOverride(&scripted);
  EXPECT_EQ(&HandlersUtils::Rnd(), &scripted);
  EXPECT_EQ(context.RandomOverride(), &scripted);
  EXPECT_EQ(HandlersUtils::Rnd().NextU64(), sameSeed.NextU64());
  EXPECT_EQ(HandlersUtils::Prepare(1000, true, 3).RandomOverride(), nullptr)
      << "another context keeps its own stream";
  HandlersUtils::SetRndOverride(nullptr);
  EXPECT_NE(&HandlersUtils::Rnd(), &scripted);
}

TEST(ProfileAttrsTest, SetProfileAttrsCreatesSettingsThenOrsOrResets) {
  pdata::PDataShared d;
  // The first argument chooses between replacing the bits (true) and adding to them (false).
  HandlersUtils::SetProfileAttrs(true, d, {ProfileAttr_Tester});
  ASSERT_TRUE(d.has_settings());
  const pdata::Settings& s = d.settings();
  EXPECT_TRUE(s.has_commoninfo() && s.has_deviceinfo() && s.has_languagedata() &&
              s.has_namedata() && s.has_regiondata() && s.has_sentratingtostore() &&
              s.has_gdprdata() && s.has_linkstosocialnetworksdata());
  EXPECT_EQ(s.commoninfo().attrs(), 1u);

  // None is the zero mask: added it changes nothing, as a replacement it clears the Tester bit.
  HandlersUtils::SetProfileAttrs(false, d, {ProfileAttr_None});
  EXPECT_EQ(d.settings().commoninfo().attrs(), 1u);
  HandlersUtils::SetProfileAttrs(true, d, {ProfileAttr_None});
  EXPECT_EQ(d.settings().commoninfo().attrs(), 0u);

  // Settings that already exist get the absent common info added and are not rebuilt, so the
  // language survives.
  pdata::PDataShared withoutCommonInfo;
  withoutCommonInfo.mutable_settings()->mutable_languagedata()->set_lang("de");
  HandlersUtils::SetProfileAttrs(false, withoutCommonInfo, {ProfileAttr_Tester});
  EXPECT_EQ(withoutCommonInfo.settings().commoninfo().attrs(), 1u);
  EXPECT_EQ(withoutCommonInfo.settings().languagedata().lang(), "de") << "kept";
}

TEST(ProfileAttrsTest, IsProfileAttrsSet) {
  pdata::PDataShared none;
  pdata::PDataShared noCommonInfo;
  noCommonInfo.mutable_settings();
  pdata::PDataShared zero;
  zero.mutable_settings()->mutable_commoninfo();
  pdata::PDataShared tester;
  // Even with all 32 bits set, None must read as not set. A test of the form (attrs & mask) ==
  // mask would accept it, because the mask is 0.
  tester.mutable_settings()->mutable_commoninfo()->set_attrs(0xFFFFFFFFu);

  struct Case {
    const char* name;
    const pdata::PDataShared& doc;
    std::vector<pdata::ProfileAttr> attrs;
    bool expected;
  };
  // An empty list is not enough by itself: the first row has no settings and gives false, the
  // third has common info and gives true.
  const Case cases[] = {
      {"no settings, empty list", none, {}, false},
      {"no common info", noCommonInfo, {ProfileAttr_Tester}, false},
      {"empty list", zero, {}, true},
      {"bit missing", zero, {ProfileAttr_Tester}, false},
      {"bit set", tester, {ProfileAttr_Tester}, true},
      {"None is never set", tester, {ProfileAttr_None}, false},
      {"one of two missing", tester, {ProfileAttr_Tester, ProfileAttr_None}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HandlersUtils::IsProfileAttrsSet(c.doc, c.attrs), c.expected) << c.name;
}

}  // namespace
