/*
 * Wraps a single real-money price and copies its readiness to the list through a listener on the
 * price's own flag. The price is added in the constructor and stays for the life of the list,
 * which lets RealPrice take the front without a check.
 */
#include "model/commerce/BM_PriceList_Real.h"

namespace GameModels {

BM_PriceList_Real::BM_PriceList_Real(std::string productId) {
  auto price = std::make_shared<BM_Price_Real>(std::move(productId));
  price->IsReady().ChangeEvent().AddListener(
      weakCallbacks, [this](CoreGame::IEventedProperty<BM_Price, bool>* ready) {
        isReady.SetValue(ready->Value());
      });
  prices.push_back(std::move(price));
}

BM_PriceList_Real::~BM_PriceList_Real() {
  KillLifeToken();
  weakCallbacks.Clear();
}

// The rounding argument is ignored; without a format the plain text is asked for unrounded.
std::vector<std::string> BM_PriceList_Real::GetUiISOPricesText(std::string_view priceFormat,
                                                               bool includeAllInOne,
                                                               bool) const {
  std::vector<std::string> texts;
  for (const auto& price : prices) {
    const auto& real = static_cast<const BM_Price_Real&>(*price);
    texts.push_back(priceFormat.empty() ? real.GetUiPriceText(false)
                                        : real.GetUiISOPriceTextFormated(priceFormat));
  }
  if (!includeAllInOne)
    return texts;
  // Unlike GetUiPricesText, no space goes between the texts.
  std::string joined;
  for (const std::string& text : texts)
    joined += text;
  return {joined};
}

}  // namespace GameModels
