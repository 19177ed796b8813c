/*
 * Checks TimeData's server time, which is the local clock plus an offset set by UpdateServerTime,
 * and its conversions between time points and Unix time. A manual clock stands in for the real
 * one, so both times can be compared to the millisecond. The offset outlives a test, so the
 * fixture sets it back to zero on both sides.
 */
#include <gtest/gtest.h>

#include "core/timing/TimeData.h"
#include "engine/platform/Clock.h"

namespace CoreGame {
namespace {

class TimeDataTest : public testing::Test {
 protected:
  void SetUp() override { TimeData::UpdateServerTime(clock.UtcNowMs()); }  // offset 0
  void TearDown() override { TimeData::UpdateServerTime(clock.UtcNowMs()); }

  Engine::ManualClock clock{1'700'000'000'000LL};
  // Declared after `clock`, so it is destroyed first and the scoped clock never outlives its use.
  Engine::Time::Scoped scoped{clock};
};

TEST_F(TimeDataTest, OffsetFollowsTheServerHeader) {
  EXPECT_EQ(TimeData::ServerUnixTimeNowMs(), TimeData::UnixTimeNowMs());
  TimeData::UpdateServerTime(1'700'000'090'500LL);  // server 90.5 s ahead
  // The offset is stored, not the server time itself: 90,500 ms ahead plus 7 ms of local time
  // gives 90,507.
  clock.AdvanceMs(7);
  EXPECT_EQ(TimeData::ServerUnixTimeNowMs(), 1'700'000'090'507LL);
  EXPECT_EQ(TimeData::UnixTimeNowMs(), 1'700'000'000'007LL);
  EXPECT_EQ(TimeData::ServerUnixTimeNow(), 1'700'000'090u);
  // Even the double version carries whole seconds: the 507 ms are cut off.
  EXPECT_EQ(TimeData::ServerUnixTimeNowDouble(), 1'700'000'090.0);
  EXPECT_EQ(TimeData::ServerDateTimeNow(), TimeData::FromUnixTimeMs(1'700'000'090'507LL));
  EXPECT_EQ(TimeData::DateTimeNow(), TimeData::FromUnixTimeMs(1'700'000'000'007LL));

  // The local clock stands at 7 ms past the start value and the server at 993 ms before it, an
  // offset of -1000.
  TimeData::UpdateServerTime(1'699'999'999'007LL);  // server behind
  EXPECT_EQ(TimeData::ServerUnixTimeNowMs() - TimeData::UnixTimeNowMs(), -1000);
}

TEST_F(TimeDataTest, WholeSecondsAreCutOffNotRounded) {
  // Rounding would give second 2 here; cutting gives 1.
  clock.SetUtcNowMs(1'700'000'001'999LL);
  EXPECT_EQ(TimeData::ServerUnixTimeNow(), 1'700'000'001u);
  EXPECT_EQ(TimeData::UnixTimeNow(), 1'700'000'001u);
  EXPECT_EQ(TimeData::UnixTimeNowDouble(), 1'700'000'001.0);
  EXPECT_EQ(TimeData::ServerUnixTimeNowDouble(), 1'700'000'001.0);
}

TEST(TimeDataConversions, RoundTripsAndSaturation) {
  EXPECT_EQ(TimeData::ToUnixTimeMs(TimeData::UtcTimeStart), 0);
  EXPECT_EQ(TimeData::ToUnixTime(TimeData::FromUnixTime(4'000'000'000u)), 4'000'000'000u);
  // Milliseconds are signed, so times before the epoch survive the round trip; the unsigned
  // seconds below cannot hold them.
  EXPECT_EQ(TimeData::ToUnixTimeMs(TimeData::FromUnixTimeMs(-5)), -5);
  EXPECT_EQ(TimeData::ToUnixTimeMs(TimeData::FromUnixTime(3)), 3000);
  EXPECT_EQ(TimeData::ToUnixTime(TimeData::FromUnixTimeMs(3999)), 3u);
  // Out of the unsigned 32-bit second range: saturate, never wrap.
  EXPECT_EQ(TimeData::ToUnixTime(kUnsetTime), 0u);
  EXPECT_EQ(TimeData::ToUnixTime(TimeData::FromUnixTimeMs(-1500)), 0u);
  // This is 5,000,000,000 s, above the 4,294,967,295 that 32 bits can hold.
  EXPECT_EQ(TimeData::ToUnixTime(TimeData::FromUnixTimeMs(5'000'000'000'000LL)), UINT32_MAX);
  EXPECT_FALSE(IsSet(kUnsetTime));
  EXPECT_TRUE(IsSet(TimeData::UtcTimeStart));
}

}  // namespace
}  // namespace CoreGame
