/*
 * Checks TimeStamp, a countdown made of a start and a duration, whose remaining and elapsed times
 * follow the server time. Its update and time-come events are raised when its data changes and
 * when the game cycle ticks it, and it is ticked only while running. The tests move a manual clock
 * by hand and call the cycle's FrameUpdate directly, so time and ticks can be controlled apart.
 * The runtime in the fixture supplies the cycle and has to exist before any countdown is made.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/components/GameCycleManager.h"
#include "core/events/WeakRef.h"
#include "core/timing/TimeData.h"
#include "core/timing/TimeStamp.h"
#include "engine/platform/Clock.h"
#include "tests/core/support/CoreTestRuntime.h"

namespace CoreGame {
namespace {

using namespace std::chrono_literals;
using Trace = std::vector<std::string>;

// The same instant in milliseconds and in seconds; the tests mix the two because the constructors
// and UpdateData take either.
constexpr int64_t kNowMs = 1'700'000'000'000LL;
constexpr uint32_t kNow = 1'700'000'000u;

class TimeStampTest : public testing::Test {
 protected:
  // Declared first, so it is built before the other members and destroyed after them. Its own
  // clock is not the one these tests move; that is `clock` below.
  CoreGameTest::CoreTestRuntime rt;
  void SetUp() override {
    TimeData::UpdateServerTime(kNowMs);
    Cycle().EnableDesyncState(false);
  }
  void TearDown() override {
    // A test may stop halfway with the desync state still on; the cycle is still alive here, since
    // `rt` goes after TearDown.
    Cycle().EnableDesyncState(false);
    TimeData::UpdateServerTime(clock.UtcNowMs());
  }
  static GameCycleManager& Cycle() { return GameCycleManager::Instance(); }
  // The clock moves before the tick, so the tick sees the new time. With 0 the cycle ticks while
  // time stands still.
  void Frame(int64_t advanceMs = 0) {
    clock.AdvanceMs(advanceMs);
    Cycle().FrameUpdate();
  }
  // The final `false` keeps a listener from being called at once when it is added to a countdown
  // that already runs or has ended, so the trace holds just what happens afterwards.
  void Watch(TimeStamp& stamp) {
    stamp.TimeUpdatedEvent().AddListener(
        listener, [this](TimeStamp*) { trace.push_back("updated"); }, false);
    stamp.TimeComeEvent().AddListener(
        listener, [this](TimeStamp*) { trace.push_back("come"); }, false);
  }

  Engine::ManualClock clock{kNowMs};
  Engine::Time::Scoped scoped{clock};
  WeakCallbacksStorage listener;
  Trace trace;
};

TEST_F(TimeStampTest, UnsetCountdown) {
  // A duration alone does not start anything: without a start there is no end, and the countdown
  // neither runs nor counts as over.
  TimeStamp stamp(10u);
  EXPECT_FALSE(stamp.IsCocked());
  EXPECT_FALSE(stamp.IsTimeCome());
  EXPECT_FALSE(stamp.Running());
  EXPECT_EQ(stamp.RemainingTime(), 0ms);
  EXPECT_EQ(stamp.RemainingTimeMilliseconds(), 0u);
  EXPECT_EQ(stamp.ProgressTime(), 0ms);
  EXPECT_EQ(stamp.ProgressPercent(), 0.0f);
  EXPECT_FALSE(IsSet(stamp.StampEnd()));
  EXPECT_NE(stamp.GetGameCycleUniqueId(), 0u);
}

TEST_F(TimeStampTest, TenSecondsStartedFourSecondsAgo) {
  TimeStamp stamp(kNow - 4, 10u);
  EXPECT_EQ(stamp.RemainingTime(), 6s);
  EXPECT_EQ(stamp.RemainingTimeMilliseconds(), 6000u);
  EXPECT_EQ(stamp.ProgressTime(), 4s);
  // Progress is a fraction from the start, not a number up to 100: 4 s of 10 s is 0.4.
  EXPECT_FLOAT_EQ(stamp.ProgressPercent(), 0.4f);
  EXPECT_FALSE(stamp.IsTimeCome());
  EXPECT_TRUE(stamp.Running());
  EXPECT_TRUE(stamp.IsCocked());
  EXPECT_EQ(stamp.StampEnd(), TimeData::FromUnixTime(kNow + 6));
}

TEST_F(TimeStampTest, ServerOffsetMovesTheRemainingTime) {
  TimeStamp stamp(kNow, 10u);
  // The local clock has not moved; the server being 3.5 s ahead is enough to leave 6.5 s of the
  // ten.
  TimeData::UpdateServerTime(kNowMs + 3'500);
  EXPECT_EQ(stamp.RemainingTime(), 6500ms);
  EXPECT_EQ(stamp.RemainingTimeMilliseconds(), 6500u);
}

TEST_F(TimeStampTest, EndInThePastFiresUpdateThenTimeComeAndDoesNotRun) {
  TimeStamp stamp;
  Watch(stamp);
  // Taken before the update, so the comparison after the frame shows that a countdown already over
  // adds nothing to the cycle's list.
  const size_t weakBefore = Cycle().WeakUpdatablesCount();
  // The two arguments are start and end, 9 s apart. Both events are raised inside this call,
  // without waiting for a tick.
  stamp.UpdateData(kNowMs - 10'000, kNowMs - 1'000);
  EXPECT_EQ(trace, (Trace{"updated", "come"}));
  EXPECT_FALSE(stamp.Running());
  EXPECT_TRUE(stamp.IsTimeCome());
  EXPECT_EQ(stamp.GetDuration(), 9s);
  Frame();
  EXPECT_EQ(Cycle().WeakUpdatablesCount(), weakBefore);
  EXPECT_EQ(trace, (Trace{"updated", "come"}));
}

TEST_F(TimeStampTest, TicksUntilTheEndThenTimeComeOnce) {
  TimeStamp stamp(2.5f, true);
  Watch(stamp);
  Frame(1000);
  Frame(1000);
  EXPECT_EQ(trace, (Trace{"updated", "updated"}));
  // At 2,499 ms one millisecond is left, so this tick still raises "updated". The next one reaches
  // 2,500 ms and raises "come" in its place, not in addition.
  Frame(499);
  Frame(1);  // end reached exactly
  EXPECT_EQ(trace, (Trace{"updated", "updated", "updated", "come"}));
  EXPECT_FALSE(stamp.Running());
  Frame(1000);
  Frame(1000);
  EXPECT_EQ(trace.size(), 4u);
}

TEST_F(TimeStampTest, FractionalDurationsAreCutToWholeMilliseconds) {
  EXPECT_EQ(TimeStamp::SecondsToDuration(2.5f), 2500ms);
  EXPECT_EQ(TimeStamp::SecondsToDuration(0.0004f), 0ms);
  // 1,999.9 ms is cut, not rounded up to 2,000. Values that are not finite have no meaningful
  // length and become zero.
  EXPECT_EQ(TimeStamp::SecondsToDuration(1.9999f), 1999ms);
  EXPECT_EQ(TimeStamp::SecondsToDuration(std::numeric_limits<float>::quiet_NaN()), 0ms);
  EXPECT_EQ(TimeStamp::SecondsToDuration(std::numeric_limits<float>::infinity()), 0ms);

  // 0.4 ms is cut to a zero duration, so the countdown is over at once. Its progress would be zero
  // divided by zero and is given as 0.
  TimeStamp tiny(0.0004f, true);
  clock.AdvanceMs(5);
  EXPECT_EQ(tiny.ProgressTime(), 0ms);
  EXPECT_EQ(tiny.ProgressPercent(), 0.0f);
  EXPECT_TRUE(tiny.IsTimeCome());

  TimeStamp stamp;
  stamp.UpdateData(clock.UtcNowMs() - 1'000, 2.5f);
  EXPECT_EQ(stamp.GetDuration(), 2500ms);
  EXPECT_EQ(stamp.RemainingTime(), 1500ms);
}

TEST_F(TimeStampTest, LongCountdownRemainingTimeDoesNotWrap) {
  // 60 days is past the 32-bit millisecond range (about 49.7 days).
  constexpr uint32_t k60Days = 60u * 24 * 3600;
  // 60 days are 5,184,000,000 ms, more than the 4,294,967,295 an unsigned 32-bit value holds. The
  // chrono result stays exact while the millisecond count stops at its maximum.
  TimeStamp stamp(kNow, k60Days);
  EXPECT_EQ(stamp.RemainingTime(), std::chrono::seconds{k60Days});
  EXPECT_EQ(stamp.RemainingTimeMilliseconds(), UINT32_MAX);
  // The widening to 64 bits has to come before the multiplication, which would wrap in 32 bits.
  clock.AdvanceMs(int64_t{k60Days} * 1000 - 10'000);  // ten seconds left
  EXPECT_EQ(stamp.RemainingTimeMilliseconds(), 10'000u);
  EXPECT_FALSE(stamp.IsTimeCome());

  // The clock has moved by almost 60 days, so the start is read afresh instead of using kNow.
  TimeStamp decade(TimeData::ServerUnixTimeNow(), 3650u * 24 * 3600);
  EXPECT_EQ(decade.RemainingTime(), std::chrono::hours{3650 * 24});
  // One year of ten gives 0.1, and the nine years left are still far beyond the 32-bit range.
  clock.AdvanceMs(int64_t{365} * 24 * 3600 * 1000);
  EXPECT_FLOAT_EQ(decade.ProgressPercent(), 0.1f);
  EXPECT_EQ(decade.RemainingTimeMilliseconds(), UINT32_MAX);
}

TEST_F(TimeStampTest, ResetOfACountingCountdown) {
  TimeStamp stamp(10u, true);
  Watch(stamp);
  // Reset clears the start and the duration and tells it with an "updated"; it does not count as
  // the time having come.
  EXPECT_TRUE(stamp.Reset());
  EXPECT_EQ(trace, (Trace{"updated"}));
  EXPECT_FALSE(stamp.Running());
  EXPECT_FALSE(stamp.IsCocked());
  EXPECT_EQ(stamp.GetDuration(), 0ms);
  // Twice the old duration passes, so a countdown still ticked by the cycle would raise "come"
  // here.
  Frame(20'000);
  EXPECT_EQ(trace, (Trace{"updated"}));  // no longer ticked
}

TEST_F(TimeStampTest, UnixSecondsData) {
  TimeStamp stamp(10u);
  EXPECT_FALSE(stamp.IsValidData(0u));
  EXPECT_TRUE(stamp.IsValidData(kNow));
  // This overload takes just a new start and keeps the ten seconds from the constructor: 10 - 3
  // leaves 7.
  stamp.UpdateData(kNow - 3);
  EXPECT_EQ(stamp.RemainingTime(), 7s);
  EXPECT_TRUE(stamp.Running());
  // IsValidData turns 0 down, but UpdateData does not ask it and takes 0 as an ordinary start.
  stamp.UpdateData(0u);  // the epoch: long past
  EXPECT_EQ(stamp.StampStart(), TimeData::UtcTimeStart);
  EXPECT_TRUE(stamp.IsTimeCome());
  EXPECT_FALSE(stamp.Running());
}

TEST_F(TimeStampTest, LateListeners) {
  TimeStamp stamp(10u, true);
  int updated = 0, come = 0, quiet = 0;
  // Without the third argument, adding a listener also calls it at once if its event currently
  // applies: the update event while the countdown runs, the other once the time has come.
  stamp.TimeUpdatedEvent().AddListener(listener, [&](TimeStamp*) { ++updated; });
  stamp.TimeComeEvent().AddListener(listener, [&](TimeStamp*) { ++come; });
  stamp.TimeUpdatedEvent().AddListener(
      listener, [&](TimeStamp*) { ++quiet; }, false);
  EXPECT_EQ(updated, 1);  // running: brought up to date
  EXPECT_EQ(come, 0);
  EXPECT_EQ(quiet, 0);

  // The end lies 1 ms in the past, so the time comes inside this call.
  stamp.UpdateData(kNowMs - 5'000, kNowMs - 1);
  EXPECT_EQ(come, 1);
  int lateCome = 0, lateUpdated = 0;
  stamp.TimeComeEvent().AddListener(listener, [&](TimeStamp*) { ++lateCome; });
  stamp.TimeUpdatedEvent().AddListener(listener, [&](TimeStamp*) { ++lateUpdated; });
  EXPECT_EQ(lateCome, 1);
  EXPECT_EQ(come, 1);         // earlier listeners not called again
  EXPECT_EQ(lateUpdated, 0);  // not running
}

TEST_F(TimeStampTest, NoTicksInDesyncThenTimeComeOnFirstTickAfter) {
  TimeStamp stamp(3u, true);
  Watch(stamp);
  Frame();
  EXPECT_EQ(trace, (Trace{"updated"}));
  Cycle().EnableDesyncState(true);
  Frame(2'000);
  // The clock is now 4 s on, past the 3 s end, yet without ticks nothing is told. The first tick
  // afterwards raises a single "come" and does not make up for missed updates.
  Frame(2'000);  // end passes here
  EXPECT_EQ(trace, (Trace{"updated"}));
  Cycle().EnableDesyncState(false);
  Frame();
  EXPECT_EQ(trace, (Trace{"updated", "come"}));
}

TEST_F(TimeStampTest, DisposedOrReleasedCountdownIsNotTicked) {
  auto released = std::make_unique<TimeStamp>(10u, true);
  int releasedTicks = 0;
  released->TimeUpdatedEvent().AddListener(
      listener, [&](TimeStamp*) { ++releasedTicks; }, false);
  TimeStamp disposed(10u, true);
  Watch(disposed);
  Frame();
  EXPECT_EQ(releasedTicks, 1);
  EXPECT_EQ(trace.size(), 1u);

  // One countdown is destroyed and the other disposed but kept; the cycle has to let go of both.
  released.reset();
  disposed.Dispose();
  EXPECT_FALSE(disposed.Running());
  trace.clear();
  // The end is 5 s ahead, so it is the disposal alone that keeps the countdown from running. The
  // data is still taken over and the event still raised.
  disposed.UpdateData(kNowMs, int64_t{kNowMs + 5'000});  // no life in the cycle any more
  EXPECT_FALSE(disposed.Running());
  Frame(1000);
  Frame(1000);
  EXPECT_EQ(trace, (Trace{"updated"}));  // only the update's own event, no ticks
  EXPECT_EQ(releasedTicks, 1);
}

TEST_F(TimeStampTest, RunningFlagIsEventedAndFlushedWithoutOwner) {
  std::vector<bool> instant, deferred;  // outlive the countdown, which stops in its destructor
  TimeStamp stamp(10u);
  stamp.IsRunning().InstantChangeEvent().AddListener(
      listener, [&](IEventedProperty<TimeStamp, bool>* p) { instant.push_back(p->Value()); },
      false);
  stamp.IsRunning().ChangeEvent().AddListener(
      listener, [&](IEventedProperty<TimeStamp, bool>* p) { deferred.push_back(p->Value()); },
      false);
  // Starting sets the running flag to true. The instant event tells it within this call, the other
  // one when the cycle's UpdateChanges is run.
  stamp.UpdateData(TimeData::ServerDateTimeNow());
  EXPECT_EQ(instant, (std::vector<bool>{true}));
  EXPECT_TRUE(deferred.empty());
  EXPECT_EQ(stamp.IsRunning().ParentObj(), &stamp);
  Cycle().UpdateChanges();
  EXPECT_EQ(deferred, (std::vector<bool>{true}));
}

TEST_F(TimeStampTest, ARunningCountdownReadsGoneToWhatItsDestructionTells) {
  auto stamp = std::make_unique<TimeStamp>(10u, true);
  ASSERT_TRUE(stamp->Running());
  WeakRef<TimeStamp> weak(stamp.get());
  int calls = 0;
  // Both start with the opposite of what is expected, so the checks at the end cannot pass unless
  // the listener has really run.
  bool aliveInCall = true;
  const TimeStamp* ownerInCall = stamp.get();
  stamp->IsRunning().InstantChangeEvent().AddListener(
      listener,
      [&](IEventedProperty<TimeStamp, bool>* p) {
        ++calls;
        aliveInCall = weak.IsAlive();
        ownerInCall = p->ParentObj();
      },
      false);
  // Stopping changes the flag, and its listeners run while the countdown is being destroyed. Weak
  // references and ParentObj must already read as gone, or a listener could reach a half-destroyed
  // object.
  stamp.reset();  // stops on the way out
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(aliveInCall);
  EXPECT_EQ(ownerInCall, nullptr);
}

TEST_F(TimeStampTest, StaticRemainingTimes) {
  // The unsigned version stops at 0 for a past end, where a plain subtraction would wrap; the
  // duration version goes negative instead.
  EXPECT_EQ(TimeStamp::GetRemainingUnixTime(kNow - 5), 0u);
  EXPECT_EQ(TimeStamp::GetRemainingUnixTime(kNow + 5), 5u);
  EXPECT_EQ(TimeStamp::GetRemainingTime(kNow - 5), -5s);
  EXPECT_EQ(TimeStamp::GetRemainingTime(kNow + 5), 5s);
}

}  // namespace
}  // namespace CoreGame
