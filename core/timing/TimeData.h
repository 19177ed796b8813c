#pragma once
// TimeData: server time. Keeps one process-wide offset, the back end's clock
// minus the device's clock in milliseconds, and turns the device clock
// (Engine::Time, injectable) into server time: unix seconds, unix
// milliseconds and UTC time points.
//
// Guarantees:
// - Before the first UpdateServerTime the offset is 0: server time equals
//   device time.
// - Whole seconds are cut off, never rounded (1.999 s past a second gives
//   that second).
// - Unsigned 32-bit second values saturate at 0 and UINT32_MAX instead of
//   wrapping (the unset time point gives 0).
// - Time points have millisecond resolution; TimePoint{} is the unix epoch,
//   kUnsetTime (year 1) is the distinguished unset value.
// Main thread only.
#include <chrono>
#include <cstdint>

namespace CoreGame {

using Duration = std::chrono::milliseconds;
using TimePoint = std::chrono::sys_time<Duration>;

// 0001-01-01 00:00:00 UTC, the earliest instant: marks an unset time point.
inline constexpr TimePoint kUnsetTime{Duration{-62135596800000LL}};

inline constexpr bool IsSet(TimePoint t) {
  return t != kUnsetTime;
}

class TimeData {
 public:
  // 1970-01-01 00:00:00 UTC.
  static constexpr TimePoint UtcTimeStart{};

  // `unixServerTimeMs` is the server's time as the answer's header gave it.
  static void UpdateServerTime(int64_t unixServerTimeMs);

  static int64_t ServerUnixTimeNowMs();
  static double ServerUnixTimeNowDouble();
  static uint32_t ServerUnixTimeNow();
  static TimePoint ServerDateTimeNow();

  static int64_t UnixTimeNowMs();
  static double UnixTimeNowDouble();
  static uint32_t UnixTimeNow();
  static TimePoint DateTimeNow();

  static uint32_t ToUnixTime(TimePoint dt);
  static TimePoint FromUnixTime(uint32_t unixTime);
  static int64_t ToUnixTimeMs(TimePoint dt);
  static TimePoint FromUnixTimeMs(int64_t unixTimeMs);

  // Whole seconds of `unixMs`, cut off towards zero.
  static int64_t WholeSeconds(int64_t unixMs) { return unixMs / 1000; }
  // Saturating conversion of signed seconds to the unsigned 32-bit form.
  static uint32_t ClampSeconds(int64_t seconds);

 private:
  static int64_t diffTimeMs;
};

}  // namespace CoreGame
