/*
 * Turns a store product id into a price once the store reports its products. The constructor
 * subscribes to the store's initialised event, and the handler copies the product's metadata into
 * this object. The amount and the texts are then worked out from that copy alone.
 */
#include "model/commerce/BM_Price_Real.h"

#include "core/text/CompositeFormatter.h"
#include "model/commerce/ModelTransport.h"
#include "net/store/IStoreProductCollection.h"

namespace GameModels {

BM_Price_Real::BM_Price_Real(std::string id) : BM_Price(std::string()), productId(std::move(id)) {
  auto* transport = ModelTransport::Get();
  if (transport == nullptr)
    return;
  // The handler captures this, so it is registered through weakCallbacks, which the destructor
  // clears.
  transport->StoreInitializedEvent().AddListener(
      weakCallbacks, [this](bool initialized, const Purchasing::IStoreProductCollection* products,
                            const CoreGame::NetTransports::PurchaseInitializationFailed*) {
        // A price without a product has nothing to look up (the store
        // refuses an empty id).
        if (!initialized || products == nullptr || productId.empty())
          return;
        const Purchasing::IStoreProduct* found = products->TryGetValue(productId);
        if (found == nullptr || found->Metadata() == nullptr)
          return;
        // Metadata and currency are stored before isReady is raised, so code that reacts to the
        // flag already reads the real price.
        product = *found->Metadata();
        currencyTypeId = product->IsoCurrencyCode;
        isReady.SetValue(true);
      });
}

BM_Price_Real::~BM_Price_Real() {
  KillLifeToken();
  weakCallbacks.Clear();
}

PriceAmount BM_Price_Real::Amount() const {
  return product ? PriceAmount::FromMicros(product->LocalizedPriceMicros)
                 : PriceAmount::FromWhole(-1);
}

std::shared_ptr<BM_Price> BM_Price_Real::GetCopy() const {
  // Passes on the id alone: the copy starts without a product and subscribes for itself, even when
  // this price is ready.
  return std::make_shared<BM_Price_Real>(productId);
}

std::string BM_Price_Real::GetUiPriceText(bool) const {
  return product ? Amount().ToInvariantText() : std::string();
}

std::string BM_Price_Real::GetUiPriceTextFormated(std::string_view format, bool) const {
  if (!product)
    return {};
  return CoreGame::CompositeFormatter::Format(format, {product->LocalizedPriceString});
}

std::string BM_Price_Real::GetUiISOPriceTextFormated(std::string_view format) const {
  if (!product)
    return {};
  // An amount text of 9.99 and the code EUR put "9.99 EUR" in place of {0}.
  return CoreGame::CompositeFormatter::Format(
      format, {GetUiPriceText(false) + " " + product->IsoCurrencyCode});
}

}  // namespace GameModels
