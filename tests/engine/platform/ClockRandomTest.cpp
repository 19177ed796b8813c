/*
 * Drives the manual clock by hand and checks what it reports as frame time, scaled time and UTC,
 * then checks that the seeded generator repeats its sequence and keeps to its ranges. Time is a
 * static front that reads the clock a Scoped object has installed, so the tests that go through it
 * keep their Scoped alive while they read.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"

namespace {

using Engine::ManualClock;
using Engine::MtRandom;
using Engine::Time;

TEST(ManualClock, AdvanceFrameMovesTimeAndCarriesFractions) {
  ManualClock clock(1'000);
  EXPECT_EQ(clock.FrameCount(), 0);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
  // Three frames of 0.4 ms must add up to 1 ms, not 0.
  for (int i = 0; i < 3; ++i)
    clock.AdvanceFrame(0.0004f);
  EXPECT_EQ(clock.FrameCount(), 3);
  EXPECT_EQ(clock.UtcNowMs(), 1'001);
  // A negative step still counts as a frame but moves no time: UTC stays at 1001, and the 500 ms
  // below bring it to exactly 1501.
  clock.AdvanceFrame(-1.0f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
  EXPECT_EQ(clock.FrameCount(), 4);
  clock.AdvanceMs(500);
  EXPECT_EQ(clock.UtcNowMs(), 1'501);
}

TEST(Time, ScopedClockInstallsAndRestores) {
  ManualClock outer(10), inner(20);
  Time::Scoped a(outer);
  EXPECT_EQ(Time::UtcNowMs(), 10);
  {
    Time::Scoped b(inner);
    EXPECT_EQ(Time::UtcNowMs(), 20);
  }
  // The inner scope has ended while a is still alive, so outer is in force again.
  EXPECT_EQ(&Time::Clock(), &outer);
}

TEST(MtRandom, SameSeedSameSequence) {
  MtRandom a(42), b(42), c(43);
  bool anyDiffers = false;
  for (int i = 0; i < 100; ++i) {
    const int32_t x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One differing draw is enough, since two seeds may agree on single values by chance.
    anyDiffers |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(anyDiffers);
}

TEST(MtRandom, RangesStayInBounds) {
  MtRandom r(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = r.Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LT(f, 2.5f);
    const double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
  }
  // The integer range leaves out its upper end, so -3 to 3 gives six values, -3 to 2, and 2000
  // draws must hit them all.
  EXPECT_EQ(seen.size(), 6u);
  // Empty, inverted and full-width ranges.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 1), 5);
  // This span is 2^32 - 1, which does not fit in int32_t, so the width has to be worked out in a
  // wider or unsigned type.
  const int32_t wide = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
  EXPECT_EQ(r.Range64(INT64_MIN, INT64_MIN + 1), INT64_MIN);
}

TEST(MtRandom, InclusiveFloatRangeKeepsBothEndsInside) {
  MtRandom r(11);
  for (int i = 0; i < 2000; ++i) {
    const float f = r.RangeInclusive(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // A span of one float: both ends are legal answers, nothing else is.
  const float lo = 1.0f, hi = std::nextafter(1.0f, 2.0f);
  for (int i = 0; i < 100; ++i) {
    const float f = r.RangeInclusive(lo, hi);
    ASSERT_TRUE(f == lo || f == hi) << f;
  }
  EXPECT_EQ(r.RangeInclusive(3.0f, 3.0f), 3.0f);
  EXPECT_EQ(r.RangeInclusive(3.0f, 2.0f), 3.0f);
}

}  // namespace

namespace {

TEST(FrameClockTest, ScaledAndUnscaledTimeSinceStart) {
  Engine::ManualClock clock{5000};
  EXPECT_EQ(clock.TimeSinceStart(), 0.0);
  clock.AdvanceFrame(0.5f);
  clock.SetTimeScale(2.0f);  // applies from the next frame
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f);
  clock.AdvanceFrame(0.25f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.25f);
  // 0.5 s at scale 1 plus 0.25 s at scale 2 make 1.0 s; unscaled, the same frames make 0.75 s.
  EXPECT_DOUBLE_EQ(clock.TimeSinceStart(), 1.0);
  EXPECT_DOUBLE_EQ(clock.UnscaledTimeSinceStart(), 0.75);
  // UTC is real time: the scale does not move it.
  EXPECT_EQ(clock.UtcNowMs(), 5750);

  // A paused game keeps real time running; a negative scale reads as 0.
  clock.SetTimeScale(-1.0f);
  EXPECT_EQ(clock.TimeScale(), 0.0f);
  clock.AdvanceFrame(1.0f);
  EXPECT_EQ(clock.DeltaTime(), 0.0f);
  EXPECT_DOUBLE_EQ(clock.TimeSinceStart(), 1.0);
  EXPECT_DOUBLE_EQ(clock.UnscaledTimeSinceStart(), 1.75);

  Engine::Time::Scoped scoped(clock);
  Engine::Time::SetTimeScale(1.0f);
  clock.AdvanceFrame(0.5f);
  // The paused second added nothing: 1.0 s from before it plus 0.5 s at scale 1.
  EXPECT_DOUBLE_EQ(Engine::Time::TimeSinceStart(), 1.5);
  EXPECT_FLOAT_EQ(Engine::Time::UnscaledDeltaTime(), 0.5f);
}

}  // namespace
