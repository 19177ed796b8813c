#pragma once
// IStoreDelegate: what the store service asks of the game: the catalogue,
// and a verdict on each delivered receipt.
// Delegate: the game's one. The catalogue is the CSV text resource
// "IAP/google_play_goods", one consumable per row, its id in the column
// "Product ID" (a cell the reader turned into a number, a missing id, one
// holding a control byte or a repeated one fails naming the resource and
// the row). The verdict comes
// from the external-purchase checker (the game-logic client), read with
// PurchaseValidationStatusOf: Ok for 200, Failure for a judged refusal,
// NotAvailable for every code that is no verdict (local refusals -3 and
// -4, time-outs, 5xx), so that such a purchase is never consumed unseen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/store/IExternalPurchase.h"
#include "net/store/IStoreProduct.h"
#include "shell/localization/CSVReader.h"
#include "store/Completion.h"
#include "store/StoreConfig.h"

namespace Purchasing {

class IStoreDelegate {
 public:
  virtual ~IStoreDelegate() = default;
  virtual Completion<StoreConfig> GetStoreConfigAsync() = 0;
  // `product` is null for a delivery of an id outside the catalogue.
  virtual Completion<PurchaseValidationResult> ValidatePurchaseAsync(
      const std::shared_ptr<const IStoreProduct>& product,
      const StoreTransaction& transactionInfo) = 0;
};

class Delegate final : public IStoreDelegate {
 public:
  static constexpr const char* StoreName = "GooglePlay";
  static constexpr const char* CataloguePath = "IAP/google_play_goods";

  using CatalogueRows = std::function<std::vector<Kelvra::Utils::CsvRow>()>;

  // `rows` reads the catalogue (by default the text resource).
  explicit Delegate(KelvraLib::IExternalPurchase& validator, CatalogueRows rows = {});

  Completion<StoreConfig> GetStoreConfigAsync() override;
  Completion<PurchaseValidationResult> ValidatePurchaseAsync(
      const std::shared_ptr<const IStoreProduct>& product,
      const StoreTransaction& transactionInfo) override;

  // The catalogue's definitions, in file order; throws naming the resource.
  static std::vector<ProductDefinition> ReadCatalogue(
      const std::vector<Kelvra::Utils::CsvRow>& rows);

 private:
  KelvraLib::IExternalPurchase& validator_;
  CatalogueRows rows_;
};

}  // namespace Purchasing
