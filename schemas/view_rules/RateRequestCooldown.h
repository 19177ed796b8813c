#pragma once
// The store-rating request's settings and cooldown.
// - SortedCooldownPeriods: the map's entries by ascending key (copied once
//   when the service is prepared).
// - CooldownWaitSeconds: no wait for a forced request or a count of 0 (or
//   less); otherwise the period of the greatest key not above the count, 0
//   when every key is above it or there are none.
// - ParseRateAttemptTime / FormatRateAttemptTime: "yyyy-MM-dd HH:mm:ss",
//   local time, as seconds of a civil calendar (no time zone). Anything
//   else, including an impossible date, is nullopt.
// - IsCooldownOver: true without a wait, without a stored time or with an
//   unreadable one (the caller logs that case); otherwise when now is not
//   earlier than the stored time plus the wait.
// - IsGoodRating: at or above GoodRatingThreshold.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_view_data/rate_request_settings.pb.h"

namespace ViewRules {

inline constexpr std::string_view RateAttemptsCountKey = "cRateAttemptsCount";
inline constexpr std::string_view LastRateAttemptDateTimeKey = "cLastRateAttemptDateTime";
inline constexpr std::string_view RateRequestEndSimpleToken = "rate_request_end";

using CooldownPeriods = std::vector<std::pair<uint32_t, uint32_t>>;

CooldownPeriods SortedCooldownPeriods(const client_view_data::RateRequestSettings& settings);

uint32_t CooldownWaitSeconds(const CooldownPeriods& periods, int64_t attemptsCount, bool forced);

std::optional<int64_t> ParseRateAttemptTime(std::string_view text);
std::string FormatRateAttemptTime(int64_t localSeconds);

bool IsCooldownOver(const CooldownPeriods& periods,
                    int64_t attemptsCount,
                    bool forced,
                    std::optional<int64_t> lastAttemptLocalSeconds,
                    int64_t nowLocalSeconds);

inline bool IsGoodRating(const client_view_data::RateRequestSettings& settings, uint32_t rating) {
  return rating >= settings.goodratingthreshold();
}

}  // namespace ViewRules
