#pragma once
// BM_Price: one amount of one currency inside a price list, either an
// in-game price (BM_Price_InGame) or a real-money price (BM_Price_Real).
//
// CurrencyTypeId is the token paid with, or the store's ISO code of a
// real-money price once the store knows the product. IsReady tells whether
// the amount is known. The texts are what buttons and cards show; the
// formatted forms fill a data format through the composite formatter.
#include <memory>
#include <string>
#include <string_view>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableObject.h"
#include "model/commerce/PriceAmount.h"

namespace client_view_data {
class ViewData_Icons;
}  // namespace client_view_data

namespace GameModels {

class BM_Price : public CoreGame::UpdatableObject {
 public:
  using ReadyProperty = CoreGame::EventedProperty<BM_Price, bool>;

  ~BM_Price() override;

  const std::string& CurrencyTypeId() const { return currencyTypeId; }
  CoreGame::IEventedProperty<BM_Price, bool>& IsReady() { return isReady; }
  bool IsReadyNow() const { return isReady.Value(); }
  const client_view_data::ViewData_Icons& ViewDataIcons() const { return *viewDataIcons; }
  bool IsGems() const { return currencyTypeId == "gems"; }

  virtual PriceAmount Amount() const = 0;
  virtual bool IsReal() const = 0;
  virtual std::shared_ptr<BM_Price> GetCopy() const = 0;
  virtual void AddAmount(PriceAmount) {}
  virtual void UpdateAmount(PriceAmount) {}
  virtual std::string GetUiPriceText(bool roundToInt) const = 0;
  virtual std::string GetUiPriceTextFormated(std::string_view format, bool roundToInt) const = 0;
  virtual std::string GetUiFreePriceText() const = 0;
  virtual std::string GetUiFreePriceTextFormated(std::string_view format) const = 0;

  // The format "{0}{1}" without rounding.
  std::string GetUiPriceTextFormated() const { return GetUiPriceTextFormated("{0}{1}", false); }

 protected:
  explicit BM_Price(std::string currency);

  std::string currencyTypeId;
  ReadyProperty isReady;
  // Held apart so that this header needs no message code; never null.
  std::unique_ptr<client_view_data::ViewData_Icons> viewDataIcons;
};

}  // namespace GameModels
