/*
 * Splits a UTC time with its offset into local calendar parts and prints them in two fixed-width
 * forms. Both formatters go through Split, so they differ only in separator and fraction digits.
 */
#include <chrono>
#include <cstdio>

#include "core/logging/LogEvent.h"

namespace CoreGame {
namespace {

struct LocalParts {
  int year;
  unsigned month, day;
  long long hour, minute, second, ticks;  // ticks: 100 ns within the second
  char sign;
  int offsetHours, offsetMinutes;
};

LocalParts Split(const LogTime& time) {
  using namespace std::chrono;
  constexpr std::int64_t kTicksPerDay = 864000000000;
  const std::int64_t local = time.UtcTicks() + std::int64_t(time.utcOffsetMinutes) * 600000000;
  // The second remainder keeps the time of day non-negative before 1970. A local value of -1 tick
  // gives kTicksPerDay - 1, and the day count becomes -1, which is 1969-12-31.
  const std::int64_t inDay = ((local % kTicksPerDay) + kTicksPerDay) % kTicksPerDay;
  const year_month_day ymd{sys_days{days{(local - inDay) / kTicksPerDay}}};
  int offset = time.utcOffsetMinutes;
  // The sign is kept apart because an offset of -30 minutes has zero hours, which could not show
  // it. An offset of -210 gives '-', 3 and 30.
  const char sign = offset < 0 ? '-' : '+';
  if (offset < 0)
    offset = -offset;
  return LocalParts{int(ymd.year()),
                    unsigned(ymd.month()),
                    unsigned(ymd.day()),
                    static_cast<long long>(inDay / 36000000000),
                    static_cast<long long>(inDay / 600000000 % 60),
                    static_cast<long long>(inDay / 10000000 % 60),
                    static_cast<long long>(inDay % 10000000),
                    sign,
                    offset / 60,
                    offset % 60};
}

}  // namespace

LogTime LogTime::FromUtcTicks(std::int64_t ticks, std::int32_t offsetMinutes) {
  std::int64_t ms = ticks / 10000;
  std::int64_t rest = ticks % 10000;
  // Division truncates toward zero, so -1 tick first gives 0 ms and rest -1; this turns it into -1
  // ms and rest 9999.
  if (rest < 0) {
    rest += 10000;
    --ms;
  }
  return LogTime{ms, offsetMinutes, static_cast<std::int32_t>(rest)};
}

std::string FormatIso8601Local(const LogTime& time) {
  const LocalParts p = Split(time);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%07lld%c%02d:%02d", p.year,
                p.month, p.day, p.hour, p.minute, p.second, p.ticks, p.sign, p.offsetHours,
                p.offsetMinutes);
  return text;
}

std::string FormatLocalMilliseconds(const LogTime& time) {
  const LocalParts p = Split(time);
  char text[48];
  // Milliseconds are cut, not rounded: 1239999 ticks print as 123.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%03lld%c%02d:%02d", p.year,
                p.month, p.day, p.hour, p.minute, p.second, p.ticks / 10000, p.sign, p.offsetHours,
                p.offsetMinutes);
  return text;
}

}  // namespace CoreGame
