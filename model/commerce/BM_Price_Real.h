#pragma once
// BM_Price_Real: the price of a store product. It is not ready (Amount -1,
// every text empty) until the store reports the product; then CurrencyTypeId
// is the store's ISO currency code and Amount the localised price, exact in
// millionths of the currency unit, as the purchase request carries it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/events/WeakCallbacksStorage.h"
#include "model/commerce/BM_Price.h"
#include "net/store/StoreRecords.h"

namespace GameModels {

class BM_Price_Real final : public BM_Price {
 public:
  explicit BM_Price_Real(std::string productId);
  ~BM_Price_Real() override;

  const std::string& ProductId() const { return productId; }
  const std::optional<Purchasing::ProductMetadata>& Product() const { return product; }

  PriceAmount Amount() const override;
  bool IsReal() const override { return true; }
  std::shared_ptr<BM_Price> GetCopy() const override;
  std::string GetUiPriceText(bool roundToInt) const override;
  // {0}: the store's localised price text, currency sign included.
  std::string GetUiPriceTextFormated(std::string_view format, bool roundToInt) const override;
  std::string GetUiFreePriceText() const override { return {}; }
  std::string GetUiFreePriceTextFormated(std::string_view) const override { return {}; }
  using BM_Price::GetUiPriceTextFormated;

  // The price in millionths of the currency unit (-1000000 without product).
  int64_t GetFormatedAmount() const { return Amount().Micros(); }
  // {0}: the invariant amount, a space and the ISO code.
  std::string GetUiISOPriceTextFormated(std::string_view format) const;

 private:
  std::string productId;
  std::optional<Purchasing::ProductMetadata> product;
  CoreGame::WeakCallbacksStorage weakCallbacks;
};

}  // namespace GameModels
