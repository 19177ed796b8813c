#pragma once
// The two conversions of an exchange rate, always in whole batches
// (PayTokenCount of the pay token buys ResultTokenCount of the result token):
// - ExchangeYield: what a paid amount yields, floor(paid / PayTokenCount)
//   batches of ResultTokenCount; a remainder below one batch yields nothing.
// - ExchangeCost: what a wanted amount costs, ceil(wanted / ResultTokenCount)
//   batches of PayTokenCount; the buyer receives exactly the wanted amount.
// Integer arithmetic in 64 bits, a product past UINT64_MAX saturating there
// (32-bit rates times 32-bit amounts never reach it). A rate whose divisor is 0 (no batch can be
// formed) raises CoreGame::InvalidOperationException instead of dividing.
#include <cstdint>

#include "config_game/config_exchange_types.pb.h"

namespace ConfigRules {

uint64_t ExchangeYield(const config_game::ExchangeType& exchange, uint64_t paidAmount);

uint64_t ExchangeCost(const config_game::ExchangeType& exchange, uint64_t wantedAmount);

}  // namespace ConfigRules
