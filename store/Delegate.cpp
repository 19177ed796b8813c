/*
 * Turns catalogue rows into product definitions and a numeric answer code into a purchase verdict,
 * both handed back as Completions. The rows are read anew on each GetStoreConfigAsync call, and
 * one bad row fails the whole catalogue, so the service never works with part of it. A verdict is
 * completed from the checker's callback, whenever that comes.
 */
#include "store/Delegate.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <variant>

#include "core/Exceptions.h"

namespace Purchasing {

Delegate::Delegate(KelvraLib::IExternalPurchase& validator, CatalogueRows rows)
    : validator_(validator), rows_(std::move(rows)) {
  if (!rows_)
    rows_ = [] { return Kelvra::Utils::CSVReader::Read(CataloguePath); };
}

std::vector<ProductDefinition> Delegate::ReadCatalogue(
    const std::vector<Kelvra::Utils::CsvRow>& rows) {
  std::vector<ProductDefinition> definitions;
  definitions.reserve(rows.size());
  std::set<std::string, std::less<>> seen;
  // Raised before use, so rows[0] is reported as row 2, which leaves number 1 to the line of
  // column names.
  size_t line = 1;
  for (const Kelvra::Utils::CsvRow& row : rows) {
    ++line;
    const std::string where =
        std::string("store catalogue ") + CataloguePath + ", row " + std::to_string(line);
    auto cell = row.find("Product ID");
    if (cell == row.end())
      throw CoreGame::InvalidCastException(where + ": no \"Product ID\"");
    const std::string* id = std::get_if<std::string>(&cell->second);
    if (id == nullptr)
      throw CoreGame::InvalidCastException(where + ": \"Product ID\" is a number, not text");
    if (id->empty())
      throw CoreGame::InvalidCastException(where + ": empty \"Product ID\"");
    // A control byte can't be typed in a store's console, and a NUL would
    // cut every message that names the id.
    const auto control = std::find_if(id->begin(), id->end(), [](char c) {
      // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, hence
      // below 0x20, and count as a control byte.
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    });
    if (control != id->end()) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(*control));
      throw CoreGame::InvalidCastException(where + ": \"Product ID\" holds the control byte " +
                                           code + " at position " +
                                           std::to_string(control - id->begin() + 1));
    }
    if (!seen.insert(*id).second)
      throw CoreGame::DuplicateKeyException(*id + " (" + where + ")");
    definitions.push_back(ProductDefinition{*id, StoreName, ProductType::Consumable, true});
  }
  return definitions;
}

Completion<StoreConfig> Delegate::GetStoreConfigAsync() {
  try {
    return Completion<StoreConfig>::FromValue(StoreConfig(ReadCatalogue(rows_())));
  } catch (const CoreGame::NullReferenceException&) {
    // A NullReferenceException is taken as an absent resource and replaced by a text that names
    // it; ReadCatalogue's own failures already name the row and pass through the next handler
    // unchanged.
    return Completion<StoreConfig>::FromFailure(
        std::make_exception_ptr(CoreGame::NullReferenceException(std::string("store catalogue ") +
                                                                 CataloguePath + " is missing")));
  } catch (...) {
    return Completion<StoreConfig>::FromFailure(std::current_exception());
  }
}

Completion<PurchaseValidationResult> Delegate::ValidatePurchaseAsync(
    const std::shared_ptr<const IStoreProduct>& product,
    const StoreTransaction& transactionInfo) {
  CompletionSource<PurchaseValidationResult> source;
  const std::string& productId = product ? product->Id() : transactionInfo.Product.definition.id;
  // The callback holds a copy of the source, which shares its state, so the answer still reaches
  // the returned completion after this method has ended.
  validator_.MakeExternalPurchaseValidation(
      productId, transactionInfo.Receipt, transactionInfo, 0,
      [source](int32_t code, const tavrel::MakeExternalPurchaseResponse*) mutable {
        source.TrySetResult(PurchaseValidationResult(PurchaseValidationStatusOf(code)));
      });
  return source.Task();
}

}  // namespace Purchasing
