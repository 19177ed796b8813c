/*
 * Turns a DynamicPrice and a remaining time into a plain Price in one walk over the intervals.
 * Passed intervals only feed the running totals. The result takes its tokens either from the
 * interval that contains the time, which ends the function, or from the totals after the loop.
 */
#include "schemas/value_rules/DynamicPriceReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/Exceptions.h"

namespace ValueRules {
namespace {

// Totals are summed in 64 bits and cut to 32 only on output.
uint32_t Capped(uint64_t v) {
  return static_cast<uint32_t>(std::min<uint64_t>(v, std::numeric_limits<uint32_t>::max()));
}

void AddEntry(config_game::Price& out, const std::string& token, uint64_t count) {
  auto* e = out.add_tokens();
  e->set_tokentypeid(token);
  e->set_count(Capped(count));
}

}  // namespace

std::optional<config_game::Price> ReadDynamicPrice(const config_game::DynamicPrice* price,
                                                   uint32_t remainingMs) {
  if (price == nullptr)
    return std::nullopt;
  config_game::Price result;
  *result.mutable_ispricenonzerorequredsimpletokens() = price->ispricenonzerorequredsimpletokens();

  std::vector<std::pair<std::string, uint64_t>> totals;
  auto totalOf = [&](const std::string& token) -> uint64_t* {
    for (auto& [t, c] : totals) {
      if (t == token)
        return &c;
    }
    return nullptr;
  };

  const int64_t t = remainingMs;
  int64_t start = 0;
  for (int i = 0; i < price->intervals_size(); ++i) {
    const auto& interval = price->intervals(i);
    const int64_t length = interval.intervalvalue();
    // Only intervals the walk reaches are checked; those after the current one are not read.
    if (length <= 0) {
      throw CoreGame::ArgumentOutOfRangeException(
          "price", "Interval " + std::to_string(i) + " of the dynamic price has length " +
                       std::to_string(length) + " ms; every interval must be longer than 0 ms.");
    }
    const auto& tokens = interval.intervalprice().tokens();
    // The comparison is strict: with a first length of 1000, t = 1000 stays in that interval with
    // f = 1 and yields its full counts.
    if (start + length < t) {
      for (const auto& e : tokens) {
        if (uint64_t* c = totalOf(e.tokentypeid())) {
          *c += e.count();
        } else {
          totals.emplace_back(e.tokentypeid(), e.count());
        }
      }
      start += length;
      continue;
    }
    // With lengths 1000 and 2000 and t = 1500, f = 500 / 2000 = 0.25, so a count of 10 adds
    // ceil(2.5) = 3 to the token's total. At t = 0, f is 0 and the first interval's tokens are
    // listed with count 0.
    const float f = static_cast<float>(t - start) / static_cast<float>(length);
    for (const auto& e : tokens) {
      const uint64_t* c = totalOf(e.tokentypeid());
      const float part = std::ceil(f * static_cast<float>(e.count()));
      AddEntry(result, e.tokentypeid(), (c ? *c : 0) + static_cast<uint64_t>(part));
    }
    return result;
  }
  // Also reached without intervals, which gives a price with no tokens.
  for (const auto& [token, count] : totals)
    AddEntry(result, token, count);
  return result;
}

}  // namespace ValueRules
