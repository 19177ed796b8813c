/*
 * Runs a countdown between two server times and tells listeners of its progress and its end. The
 * UpdateData overloads and Reset set start, end and duration and finish in PostUpdate, which
 * enrols the stamp for cycle updates while time is left. ExternalUpdate then checks the clock on
 * each call; once the end is reached it stops the updates and raises timeComeEvent. isRunning
 * mirrors the enrolment, and Dispose ends both for good.
 */
#include "core/timing/TimeStamp.h"

#include <cmath>

#include "core/cycle/GameCycle.h"

namespace CoreGame {

TimeStamp::TimeStamp() {
  Initialize();
}

TimeStamp::TimeStamp(uint32_t seconds) : duration(std::chrono::seconds{seconds}) {
  Initialize();
}

TimeStamp::TimeStamp(uint32_t seconds, bool isStartNow) : duration(std::chrono::seconds{seconds}) {
  // Must come before UpdateData, which can raise events and enrol in the cycle: the hooks and the
  // registration are then in place.
  Initialize();
  if (isStartNow)
    UpdateData(TimeData::ServerDateTimeNow());
}

TimeStamp::TimeStamp(float seconds, bool isStartNow) : duration(SecondsToDuration(seconds)) {
  Initialize();
  if (isStartNow)
    UpdateData(TimeData::ServerDateTimeNow());
}

TimeStamp::TimeStamp(uint32_t utcStartTime, uint32_t seconds)
    : duration(std::chrono::seconds{seconds}) {
  Initialize();
  UpdateData(TimeData::FromUnixTime(utcStartTime));
}

TimeStamp::~TimeStamp() {
  // Listeners told of the stop below already read the countdown as gone.
  KillLifeToken();
  Dispose();
}

void TimeStamp::Initialize() {
  timeUpdatedEvent.InitAddedEvent([this](const Event::Delegate& listener) {
    if (isRunning.Value())
      listener.Invoke(this);
  });
  timeComeEvent.InitAddedEvent([this](const Event::Delegate& listener) {
    if (IsTimeCome())
      listener.Invoke(this);
  });
  GameCycle::Current().RegisterObject(*this);
}

Duration TimeStamp::SecondsToDuration(float seconds) {
  if (!std::isfinite(seconds))
    return Duration{0};
  // Parts of a millisecond are cut off towards zero: 0.0015 s gives 1 ms.
  const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
  // A float's range exceeds int64 milliseconds; clamp rather than overflow.
  constexpr double kLimit = 9.0e18;
  if (ms > kLimit)
    return Duration{static_cast<int64_t>(kLimit)};
  if (ms < -kLimit)
    return Duration{-static_cast<int64_t>(kLimit)};
  return Duration{static_cast<int64_t>(ms)};
}

void TimeStamp::UpdateData(TimePoint dt) {
  stampStart = dt;
  stampEnd = dt + duration;
  PostUpdate();
}

void TimeStamp::UpdateData(TimePoint dt, uint32_t durationSeconds) {
  duration = std::chrono::seconds{durationSeconds};
  stampStart = dt;
  stampEnd = stampStart + duration;
  PostUpdate();
}

void TimeStamp::UpdateData(int64_t startUnixTimeMs, int64_t endUnixTimeMs) {
  stampStart = TimeData::FromUnixTimeMs(startUnixTimeMs);
  stampEnd = TimeData::FromUnixTimeMs(endUnixTimeMs);
  // Here the length follows from the two ends: 10000 and 25000 give 15 s.
  duration = stampEnd - stampStart;
  PostUpdate();
}

void TimeStamp::UpdateData(int64_t startUnixTimeMs, float durationSeconds) {
  duration = SecondsToDuration(durationSeconds);
  stampStart = TimeData::FromUnixTimeMs(startUnixTimeMs);
  stampEnd = stampStart + duration;
  PostUpdate();
}

// With both ends unset, PostUpdate raises timeUpdatedEvent and stops the updates but does not
// raise timeComeEvent.
bool TimeStamp::Reset() {
  stampStart = kUnsetTime;
  stampEnd = kUnsetTime;
  duration = Duration{0};
  PostUpdate();
  return true;
}

void TimeStamp::Dispose() {
  if (isDisposed)
    return;
  StopUpdating();
  // From here on StartUpdating refuses, so a later UpdateData cannot enrol the stamp again.
  isDisposed = true;
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().UnregisterObject(*this);
}

void TimeStamp::PostUpdate() {
  timeUpdatedEvent.Invoke(this);
  // The times are tested after the event, so a change made by a listener is taken into account.
  if (IsSet(stampStart) && !IsTimeCome()) {
    StartUpdating();
  } else {
    StopUpdating();
    if (IsSet(stampStart) && IsTimeCome())
      timeComeEvent.Invoke(this);
  }
}

void TimeStamp::StartUpdating() {
  if (isRunning.Value() || isDisposed)
    return;
  isRunning.SetValue(true);
  GameCycle::Current().AddObjectToUpdateWeak(*this);
}

void TimeStamp::StopUpdating() {
  if (!isRunning.Value())
    return;
  isRunning.SetValue(false);
  // Current is asked for only while the cycle exists, as a stamp can outlive it.
  if (!GameCycle::CurrentWasDestroyed())
    GameCycle::Current().RemoveObjectToUpdateWeak(*this);
}

void TimeStamp::ExternalUpdate() {
  if (!IsTimeCome()) {
    timeUpdatedEvent.Invoke(this);
    return;
  }
  // Stopped first, so that listeners find isRunning false and can start the countdown again
  // without it being stopped afterwards.
  StopUpdating();
  timeComeEvent.Invoke(this);
}

Duration TimeStamp::RemainingTime() const {
  if (!IsSet(stampEnd))
    return Duration{0};
  const Duration left = stampEnd - TimeData::ServerDateTimeNow();
  return left > Duration{0} ? left : Duration{0};
}

uint32_t TimeStamp::RemainingTimeMilliseconds() const {
  if (!IsSet(stampEnd))
    return 0;
  const int64_t left = TimeData::ToUnixTimeMs(stampEnd) - TimeData::ServerUnixTimeNowMs();
  if (left <= 0)
    return 0;
  // Saturates at UINT32_MAX milliseconds, about 49.7 days.
  return left >= int64_t{UINT32_MAX} ? UINT32_MAX : static_cast<uint32_t>(left);
}

Duration TimeStamp::ProgressTime() const {
  if (duration <= Duration{0} || !IsSet(stampStart))
    return Duration{0};
  // Not limited to the duration: it is negative before the start and keeps growing after the end.
  return TimeData::ServerDateTimeNow() - stampStart;
}

// The result is a fraction, not a number out of 100: 15 s into 60 gives 0.25, and past the end it
// exceeds 1.
float TimeStamp::ProgressPercent() const {
  if (duration <= Duration{0} || !IsSet(stampStart) || !IsSet(stampEnd))
    return 0.0f;
  const auto progressSeconds =
      static_cast<float>(std::chrono::duration<double>(ProgressTime()).count());
  const auto totalSeconds =
      static_cast<float>(std::chrono::duration<double>(stampEnd - stampStart).count());
  if (totalSeconds == 0.0f)
    return 0.0f;
  return progressSeconds / totalSeconds;
}

bool TimeStamp::IsTimeCome() const {
  // RemainingTime also gives zero for an unset end, hence the tests in front of it.
  return IsSet(stampStart) && IsSet(stampEnd) && RemainingTime() == Duration{0};
}

Duration TimeStamp::GetRemainingTime(uint32_t unixTime) {
  // Turns negative once the moment has passed, unlike GetRemainingUnixTime, which stops at 0.
  return TimeData::FromUnixTime(unixTime) - TimeData::ServerDateTimeNow();
}

uint32_t TimeStamp::GetRemainingUnixTime(uint32_t unixTime) {
  const uint32_t now = TimeData::ServerUnixTimeNow();
  return unixTime > now ? unixTime - now : 0;
}

}  // namespace CoreGame
