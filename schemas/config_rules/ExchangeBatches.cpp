/*
 * Converts amounts by an exchange rate in either direction: reject a zero divisor, count the
 * batches, then multiply without wrapping.
 */
#include "schemas/config_rules/ExchangeBatches.h"

#include <limits>
#include <string>

#include "core/Exceptions.h"

namespace ConfigRules {

namespace {

[[noreturn]] void ThrowNoBatch(const config_game::ExchangeType& exchange, const char* field) {
  throw CoreGame::InvalidOperationException("Exchange " +
                                            std::to_string(exchange.exchangetypeid()) + " has " +
                                            field + " 0: no whole batch can be formed.");
}

uint64_t SaturatingProduct(uint64_t a, uint64_t b) {
  // Dividing the maximum by a detects the overflow before it happens; the test for 0 keeps that
  // division defined.
  if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a)
    return std::numeric_limits<uint64_t>::max();
  return a * b;
}

}  // namespace

uint64_t ExchangeYield(const config_game::ExchangeType& exchange, uint64_t paidAmount) {
  if (exchange.paytokencount() == 0)
    ThrowNoBatch(exchange, "PayTokenCount");
  // With PayTokenCount 10 and ResultTokenCount 3, paying 25 makes 2 batches and yields 6.
  return SaturatingProduct(paidAmount / exchange.paytokencount(), exchange.resulttokencount());
}

uint64_t ExchangeCost(const config_game::ExchangeType& exchange, uint64_t wantedAmount) {
  // Wanting nothing costs nothing even at a rate without a result, and returning here keeps
  // wantedAmount - 1 from wrapping.
  if (wantedAmount == 0)
    return 0;
  if (exchange.resulttokencount() == 0)
    ThrowNoBatch(exchange, "ResultTokenCount");
  // Rounds up without a sum that could overflow: at 3 per batch, wanting 7 gives 6 / 3 + 1 = 3
  // batches, wanting 6 gives 5 / 3 + 1 = 2.
  const uint64_t batches = (wantedAmount - 1) / exchange.resulttokencount() + 1;
  return SaturatingProduct(batches, exchange.paytokencount());
}

}  // namespace ConfigRules
