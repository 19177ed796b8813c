#pragma once
// BM_Price_InGame: an amount of one game token ("gems", "gold" ...).
//
// Built with an amount it charges that amount, 0 included. After any change
// (a scale factor, an added or replaced amount) it charges
// max(1, ceiling(raw x ScaleFactor)), the product in single precision, so a
// changed in-game price never charges less than 1. Its texts follow the
// wallet's counts ("gold" in hundredths); the currency's icons and text
// symbol come from the token view data when there is some.
#include <cstdint>
#include <memory>
#include <string>

#include "model/commerce/BM_Price.h"

namespace GameModels {

class BM_Price_InGame final : public BM_Price {
 public:
  BM_Price_InGame(std::string currency, int32_t amount);
  ~BM_Price_InGame() override;

  PriceAmount Amount() const override { return PriceAmount::FromWhole(scaledAmount); }
  bool IsReal() const override { return false; }
  std::shared_ptr<BM_Price> GetCopy() const override;
  void AddAmount(PriceAmount amount) override;
  void UpdateAmount(PriceAmount amount) override;
  std::string GetUiPriceText(bool roundToInt) const override;
  std::string GetUiPriceTextFormated(std::string_view format, bool roundToInt) const override;
  std::string GetUiFreePriceText() const override;
  std::string GetUiFreePriceTextFormated(std::string_view format) const override;
  using BM_Price::GetUiPriceTextFormated;

  int32_t ScaledAmount() const { return scaledAmount; }
  int32_t RawAmount() const { return rawAmount; }
  float ScaleFactor() const { return scaleFactor; }
  const std::string& CurrencyTextSymbol() const { return currencyTextSymbol; }

  void UpdateAmount(int32_t amount);
  // True when the charged amount changed.
  bool SetScaleFactor(float factor);

 private:
  void Recalculate();

  int32_t rawAmount;
  int32_t scaledAmount;
  std::string currencyTextSymbol;
  float scaleFactor = 1.0f;
};

}  // namespace GameModels
