#pragma once
// PriceAmount: an exact decimal amount with six places, as prices are read
// at their interface: an in-game price is a whole number of token units, a
// real-money price the store's localised price (millionths of the currency
// unit, as the external purchase request carries it). No binary floating
// point is involved, except in ToDouble for analytics.
#include <compare>
#include <cstdint>
#include <string>

namespace GameModels {

class PriceAmount {
 public:
  static constexpr int64_t cMicrosPerUnit = 1'000'000;

  constexpr PriceAmount() = default;
  static constexpr PriceAmount FromWhole(int64_t whole) {
    return PriceAmount(whole * cMicrosPerUnit);
  }
  static constexpr PriceAmount FromMicros(int64_t micros) { return PriceAmount(micros); }

  constexpr int64_t Micros() const { return micros; }
  // Cut toward zero.
  constexpr int64_t WholePart() const { return micros / cMicrosPerUnit; }
  double ToDouble() const { return static_cast<double>(micros) / cMicrosPerUnit; }
  // Invariant text: point as separator, no grouping, no trailing zeros
  // ("4.99", "10", "-1").
  std::string ToInvariantText() const;

  friend constexpr auto operator<=>(PriceAmount, PriceAmount) = default;

 private:
  constexpr explicit PriceAmount(int64_t value) : micros(value) {}
  int64_t micros = 0;
};

}  // namespace GameModels
