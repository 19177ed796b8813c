#pragma once
// Reading a DynamicPrice at a remaining time (milliseconds, 0 when the wait
// is over). Intervals run from zero remaining time upward; an interval has
// fully passed while start + IntervalValue < t. Passed intervals add their
// tokens to running totals (token types in order of first appearance); the
// current interval adds ceil(f * Count) with f = (t - start) / IntervalValue
// in single precision, and lists only its own tokens. Beyond the last
// interval the totals are the price. The result carries the DynamicPrice's
// simple-token list and is charged like any Price.
// An interval of length 0 or less is a config error: it throws
// CoreGame::ArgumentOutOfRangeException naming the interval, never divides.
// Amounts beyond the uint32 range are capped at its maximum.
#include <cstdint>
#include <optional>

#include "config_game/config_reward.pb.h"

namespace ValueRules {

// No price (nullopt) for an absent DynamicPrice.
std::optional<config_game::Price> ReadDynamicPrice(const config_game::DynamicPrice* price,
                                                   uint32_t remainingMs);

}  // namespace ValueRules
