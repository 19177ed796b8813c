#pragma once
// BM_Price: one amount of one currency inside a price list. BM_Price_InGame
// is an amount of a game token ("gems", "gold" ...): it charges what it was
// given, and after any later change max(1, ceiling(raw x ScaleFactor)) in
// single precision, so a changed in-game price never charges less than 1.
// Texts follow the wallet's counts ("gold" in hundredths).
#include <cstdint>
#include <string>

#include "core/properties/UpdatableObject.h"

namespace GameModels {

class BM_Price : public CoreGame::UpdatableObject {
 public:
  const std::string& CurrencyTypeId() const { return currencyTypeId; }
  virtual int64_t Amount() const = 0;
  virtual bool IsReal() const = 0;
  virtual std::string GetUiPriceText(bool roundToInt) const = 0;

 protected:
  explicit BM_Price(std::string currency) : currencyTypeId(std::move(currency)) {}
  std::string currencyTypeId;
};

class BM_Price_InGame final : public BM_Price {
 public:
  BM_Price_InGame(std::string currency, int32_t amount);

  int64_t Amount() const override { return scaledAmount; }
  bool IsReal() const override { return false; }
  std::string GetUiPriceText(bool roundToInt) const override;

  int32_t RawAmount() const { return rawAmount; }
  float ScaleFactor() const { return scaleFactor; }
  void UpdateAmount(int32_t amount);
  // True when the charged amount changed.
  bool SetScaleFactor(float factor);

 private:
  void Recalculate();

  int32_t rawAmount;
  int32_t scaledAmount;
  float scaleFactor = 1.0f;
};

}  // namespace GameModels
