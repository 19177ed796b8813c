/*
 * Keeps a raw amount and the amount charged after scaling. Changes of the amount and of the factor
 * all go through Recalculate, and the price texts show the charged amount. Icons and text symbol
 * of the currency are looked up once, in the constructor; the formatted texts pass the symbol as
 * {0} and the count as {1}.
 */
#include "model/commerce/BM_Price_InGame.h"

#include <cmath>
#include <limits>

#include "client_view_data/view_data_tokens.pb.h"

#include "core/text/CompositeFormatter.h"
#include "model/inventory/BM_ValuableElement.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/localization/LocalizationManager.h"

namespace GameModels {

namespace {

int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

BM_Price_InGame::BM_Price_InGame(std::string currency, int32_t amount)
    : BM_Price(std::move(currency)), rawAmount(amount), scaledAmount(amount) {
  // Without client configs or a view entry for the currency the price is still usable and ready;
  // symbol and icons just keep their defaults.
  if (const auto* client = CoreGameImpl::ClientConfigsAccessor::Instance()) {
    if (const auto* view = client->TokensData().TryFind(currencyTypeId)) {
      *viewDataIcons = view->iconsdata();
      currencyTextSymbol = Kelvra::Game::LocalizationManager::GetSmile(view->textsymbol(), false);
    }
  }
  isReady.SetValue(true);
}

BM_Price_InGame::~BM_Price_InGame() {
  KillLifeToken();
}

// The copy starts from the raw amount, so a scale factor set on this price is not carried over.
std::shared_ptr<BM_Price> BM_Price_InGame::GetCopy() const {
  return std::make_shared<BM_Price_InGame>(currencyTypeId, rawAmount);
}

void BM_Price_InGame::AddAmount(PriceAmount amount) {
  // The sum is made in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647 instead of
  // overflowing.
  rawAmount = ClampToInt32(static_cast<int64_t>(rawAmount) + amount.WholePart());
  Recalculate();
}

void BM_Price_InGame::UpdateAmount(PriceAmount amount) {
  UpdateAmount(ClampToInt32(amount.WholePart()));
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
  const float up = std::ceil(product);
  // The minimum charge, kept unless a branch below raises it: raw 5 at factor 0.1 gives 0.5 and is
  // charged as 1. Zero and negative products end here too.
  int32_t charged = 1;
  // A factor that is not a number charges the minimum; a product beyond the
  // 32-bit range the maximum.
  if (up >= 2147483520.0f) {
    // The bound is the largest float below 2147483648. From that value on, a cast to int32_t would
    // be undefined, so the maximum is set directly.
    charged = std::numeric_limits<int32_t>::max();
  } else if (up > 1.0f) {
    charged = static_cast<int32_t>(up);
  }
  scaledAmount = charged;
}

std::string BM_Price_InGame::GetUiPriceText(bool roundToInt) const {
  return BM_ValuableElement::GetUiCount(currencyTypeId, scaledAmount, roundToInt);
}

std::string BM_Price_InGame::GetUiPriceTextFormated(std::string_view format,
                                                    bool roundToInt) const {
  return CoreGame::CompositeFormatter::Format(format,
                                              {currencyTextSymbol, GetUiPriceText(roundToInt)});
}

std::string BM_Price_InGame::GetUiFreePriceText() const {
  // Uses a plain zero, since the charged amount is at least 1 after Recalculate and could not show
  // a free price.
  return BM_ValuableElement::GetUiCount(currencyTypeId, int32_t{0}, false);
}

std::string BM_Price_InGame::GetUiFreePriceTextFormated(std::string_view format) const {
  return CoreGame::CompositeFormatter::Format(format, {currencyTextSymbol, GetUiFreePriceText()});
}

}  // namespace GameModels
