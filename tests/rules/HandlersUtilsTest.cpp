#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "pdata/pdata_shared.pb.h"

#include "engine/platform/Random.h"
#include "rules/HandlersUtils.h"

namespace {

using CoreGameImpl::Requests::Handlers::HandlersUtils;
using pdata::ProfileAttr_None;
using pdata::ProfileAttr_Tester;

class RuleContext : public ::testing::Test {
 protected:
  void TearDown() override {
    HandlersUtils::SetRndOverride(nullptr);
    HandlersUtils::Prepare(0, false);
  }

  static std::vector<int64_t> Draws(int count) {
    std::vector<int64_t> out;
    for (int i = 0; i < count; ++i)
      out.push_back(HandlersUtils::Rnd().Range64(0, 1'000'000'000));
    return out;
  }
};

TEST_F(RuleContext, ClockTakesWholeSecondsTowardZeroAndKeepsTheLow32Bits) {
  struct Case {
    int64_t ms;
    uint32_t seconds;
  };
  const Case cases[] = {
      {1999, 1},
      {1000, 1},
      {999, 0},
      {-1, 0},                               // toward zero, not floor
      {-1500, 0xFFFFFFFFu},                  // -1 s as unsigned
      {(4294967296LL + 5) * 1000 + 999, 5},  // past 2106 wraps
  };
  for (const Case& c : cases) {
    HandlersUtils::Prepare(c.ms, c.ms % 2 == 0);
    EXPECT_EQ(HandlersUtils::CurrentUtcTime(), c.seconds) << c.ms;
    EXPECT_EQ(HandlersUtils::CurrentUtcTimeMs(), c.ms);
    EXPECT_EQ(HandlersUtils::IsNeedSendAnalyticsEvents(), c.ms % 2 == 0) << c.ms;
  }
}

TEST_F(RuleContext, RefreshFlagIsSetByTheMarkAndClearedOnlyByPrepare) {
  HandlersUtils::Prepare(5000, true);
  EXPECT_FALSE(HandlersUtils::IsNeedRefreshGameState());
  HandlersUtils::MarkNeedChangeStateFlagDirty();
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
  HandlersUtils::MarkNeedChangeStateFlagDirty();
  EXPECT_TRUE(HandlersUtils::IsNeedRefreshGameState());
  HandlersUtils::Prepare(5000, true, 7);
  EXPECT_FALSE(HandlersUtils::IsNeedRefreshGameState());
  EXPECT_EQ(HandlersUtils::CurrentUtcTimeMs(), 5000);
}

// The prediction (analytics on) and the offline fake server (analytics off)
// prepare the same request and must draw the same values.
TEST_F(RuleContext, SameRequestDrawsTheSameStreamInPredictionAndFakeServer) {
  HandlersUtils::Prepare(1'700'000'123'456, true, 42);
  const std::vector<int64_t> predicted = Draws(8);
  HandlersUtils::Prepare(1'700'000'123'456, false, 42);
  EXPECT_EQ(Draws(8), predicted);
}

TEST_F(RuleContext, OtherRequestsDrawOtherStreams) {
  HandlersUtils::Prepare(1'700'000'123'456, true, 42);
  const std::vector<int64_t> base = Draws(8);
  HandlersUtils::Prepare(1'700'000'123'456, true, 43);
  EXPECT_NE(Draws(8), base) << "next uid";
  HandlersUtils::Prepare(1'700'000'123'457, true, 42);
  EXPECT_NE(Draws(8), base) << "next millisecond";
  HandlersUtils::Prepare(1'700'000'123'456, true);
  EXPECT_NE(Draws(8), base) << "no request";
}

// A seed that only added or xored the two inputs would repeat for uid+1 at
// time-1; every neighbour here must get a seed of its own.
TEST_F(RuleContext, NeighbouringRequestsGetDistinctSeeds) {
  std::set<uint64_t> seeds;
  int count = 0;
  for (uint32_t uid = 0; uid < 64; ++uid) {
    for (int64_t ms = 1'700'000'000'000; ms < 1'700'000'000'064; ++ms) {
      seeds.insert(HandlersUtils::RequestRandomSeed(uid, ms));
      ++count;
    }
  }
  EXPECT_EQ(seeds.size(), static_cast<std::size_t>(count));
}

TEST_F(RuleContext, PrepareRestartsTheStreamOfTheRequest) {
  HandlersUtils::Prepare(1000, true, 3);
  const std::vector<int64_t> first = Draws(4);
  Draws(100);
  HandlersUtils::Prepare(1000, true, 3);
  EXPECT_EQ(Draws(4), first);
}

TEST_F(RuleContext, OverrideReplacesTheStreamUntilCleared) {
  Engine::MtRandom scripted(99);
  Engine::MtRandom sameSeed(99);
  HandlersUtils::SetRndOverride(&scripted);
  HandlersUtils::Prepare(1000, true, 3);  // keeps the override
  EXPECT_EQ(&HandlersUtils::Rnd(), &scripted);
  EXPECT_EQ(HandlersUtils::Rnd().NextU64(), sameSeed.NextU64());
  HandlersUtils::SetRndOverride(nullptr);
  EXPECT_NE(&HandlersUtils::Rnd(), &scripted);
}

TEST_F(RuleContext, SetProfileAttrsCreatesSettingsThenOrsOrResets) {
  pdata::PDataShared d;
  HandlersUtils::SetProfileAttrs(true, d, {ProfileAttr_Tester});
  ASSERT_TRUE(d.has_settings());
  const pdata::Settings& s = d.settings();
  EXPECT_TRUE(s.has_commoninfo() && s.has_deviceinfo() && s.has_languagedata() &&
              s.has_namedata() && s.has_regiondata() && s.has_sentratingtostore() &&
              s.has_gdprdata() && s.has_linkstosocialnetworksdata());
  EXPECT_EQ(s.commoninfo().attrs(), 1u);

  HandlersUtils::SetProfileAttrs(false, d, {ProfileAttr_None});
  EXPECT_EQ(d.settings().commoninfo().attrs(), 1u);
  HandlersUtils::SetProfileAttrs(true, d, {ProfileAttr_None});
  EXPECT_EQ(d.settings().commoninfo().attrs(), 0u);

  pdata::PDataShared withoutCommonInfo;
  withoutCommonInfo.mutable_settings()->mutable_languagedata()->set_lang("de");
  HandlersUtils::SetProfileAttrs(false, withoutCommonInfo, {ProfileAttr_Tester});
  EXPECT_EQ(withoutCommonInfo.settings().commoninfo().attrs(), 1u);
  EXPECT_EQ(withoutCommonInfo.settings().languagedata().lang(), "de") << "kept";
}

TEST_F(RuleContext, IsProfileAttrsSet) {
  pdata::PDataShared none;
  pdata::PDataShared noCommonInfo;
  noCommonInfo.mutable_settings();
  pdata::PDataShared zero;
  zero.mutable_settings()->mutable_commoninfo();
  pdata::PDataShared tester;
  tester.mutable_settings()->mutable_commoninfo()->set_attrs(0xFFFFFFFFu);

  struct Case {
    const char* name;
    const pdata::PDataShared& doc;
    std::vector<pdata::ProfileAttr> attrs;
    bool expected;
  };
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
