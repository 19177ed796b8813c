#pragma once
// BM_PriceList_Real: the one real-money price of a store product. It is
// ready once the store reports the product (at the flush after the price
// is), is never free and never fires OnPriceChanged.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/commerce/BM_PriceList.h"
#include "model/commerce/BM_Price_Real.h"

namespace GameModels {

class BM_PriceList_Real final : public BM_PriceList {
 public:
  explicit BM_PriceList_Real(std::string productId);
  ~BM_PriceList_Real() override;

  BM_Price_Real& RealPrice() const { return static_cast<BM_Price_Real&>(*prices.front()); }
  // Each price's ISO text (GetUiISOPriceTextFormated with a format, else the
  // plain text); all-in-one joins them without separator.
  std::vector<std::string> GetUiISOPricesText(std::string_view priceFormat,
                                              bool includeAllInOne,
                                              bool roundToInt) const;

 private:
  CoreGame::WeakCallbacksStorage weakCallbacks;
};

}  // namespace GameModels
