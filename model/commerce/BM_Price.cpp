#include "model/commerce/BM_Price.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/inventory/BM_ValuableElement.h"

namespace GameModels {

BM_Price_InGame::BM_Price_InGame(std::string currency, int32_t amount)
    : BM_Price(std::move(currency)), rawAmount(amount), scaledAmount(amount) {}

std::string BM_Price_InGame::GetUiPriceText(bool roundToInt) const {
  return BM_ValuableElement::GetUiCount(currencyTypeId, scaledAmount, roundToInt);
}

void BM_Price_InGame::UpdateAmount(int32_t amount) {
  rawAmount = amount;
  Recalculate();
}

bool BM_Price_InGame::SetScaleFactor(float factor) {
  const int32_t before = scaledAmount;
  scaleFactor = factor;
  Recalculate();
  return before != scaledAmount;
}

void BM_Price_InGame::Recalculate() {
  const float product = static_cast<float>(rawAmount) * scaleFactor;
  const double up = std::ceil(static_cast<double>(product));
  const double capped = std::min(up, static_cast<double>(std::numeric_limits<int32_t>::max()));
  scaledAmount = std::max<int32_t>(1, static_cast<int32_t>(std::max(capped, 0.0)));
}

}  // namespace GameModels
