/*
 * Writes an amount as text from its integer micros, splitting whole and fraction by division so
 * nothing is rounded.
 */
#include "model/commerce/PriceAmount.h"

namespace GameModels {

std::string PriceAmount::ToInvariantText() const {
  const bool negative = micros < 0;
  // Magnitude in unsigned arithmetic: the most negative value has no
  // positive counterpart.
  const uint64_t magnitude =
      negative ? static_cast<uint64_t>(-(micros + 1)) + 1u : static_cast<uint64_t>(micros);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / cMicrosPerUnit);
  uint64_t fraction = magnitude % cMicrosPerUnit;
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    // Restores leading zeros lost by to_string: 4050000 micros leave 50000, padded to 050000 and
    // trimmed to 05, giving 4.05.
    digits.insert(0, 6 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0')
      digits.pop_back();
    text += '.';
    text += digits;
  }
  return text;
}

}  // namespace GameModels
