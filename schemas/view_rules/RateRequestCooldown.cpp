/*
 * Decides whether enough time has passed since the last rating attempt. The settings map becomes a
 * sorted list, the attempt count picks a wait from it, and that wait is added to the last
 * attempt's time. Times are plain second counts from 1970-01-01 of the local calendar, so stored
 * and current time must be taken on the same local clock.
 */
#include "schemas/view_rules/RateRequestCooldown.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ViewRules {
namespace {

// Does no bounds check: the caller must have verified the length. On false, `out` may hold a
// partial number.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9')
      return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

CooldownPeriods SortedCooldownPeriods(const client_view_data::RateRequestSettings& settings) {
  CooldownPeriods periods;
  for (const auto& [key, value] : settings.cooldownperiods())
    periods.emplace_back(key, value.cooldownperiod());
  // Pairs compare by key first, and map keys are unique, so this is key order. The wait lookup
  // depends on it.
  std::sort(periods.begin(), periods.end());
  return periods;
}

uint32_t CooldownWaitSeconds(const CooldownPeriods& periods, int64_t attemptsCount, bool forced) {
  if (forced || attemptsCount <= 0)
    return 0;
  // Walking down from the largest key makes the first match the greatest one. With keys 1 and 4, a
  // count of 3 skips 4 and takes the period of key 1; a count of 9 stays on key 4.
  for (auto it = periods.rbegin(); it != periods.rend(); ++it) {
    if (static_cast<int64_t>(it->first) <= attemptsCount)
      return it->second;
  }
  return 0;
}

std::optional<int64_t> ParseRateAttemptTime(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) ||
      !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                           day{static_cast<unsigned>(d)}};
  // ok() rejects dates such as 30 February or month 0. Hours, minutes and seconds cannot be
  // negative because only digits were accepted.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  const auto days = sys_days{ymd}.time_since_epoch().count();
  return static_cast<int64_t>(days) * 86400 + h * 3600 + mi * 60 + s;
}

std::string FormatRateAttemptTime(int64_t localSeconds) {
  using namespace std::chrono;
  int64_t days = localSeconds / 86400;
  int64_t rest = localSeconds % 86400;
  // Division truncates toward zero, so times before 1970 need a floor. For -1, days 0 and rest -1
  // become days -1 and rest 86399, which prints 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return buf;
}

bool IsCooldownOver(const CooldownPeriods& periods,
                    int64_t attemptsCount,
                    bool forced,
                    std::optional<int64_t> lastAttemptLocalSeconds,
                    int64_t nowLocalSeconds) {
  const uint32_t wait = CooldownWaitSeconds(periods, attemptsCount, forced);
  if (wait == 0 || !lastAttemptLocalSeconds)
    return true;
  return nowLocalSeconds >= *lastAttemptLocalSeconds + static_cast<int64_t>(wait);
}

}  // namespace ViewRules
