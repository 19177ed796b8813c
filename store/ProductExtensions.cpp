/*
 * Unwraps the JSON envelope of a delivered receipt and builds from it the transaction that goes to
 * validation.
 */
#include "store/ProductExtensions.h"

#include <nlohmann/json.hpp>

#include "core/Exceptions.h"

namespace Purchasing {

namespace {

std::optional<std::string> TextMember(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || !it->is_string())
    return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

std::string GetNativeReceipt(const Product& product, std::optional<std::string>& storeId) {
  if (product.receipt.empty()) {
    storeId.reset();
    return product.receipt;
  }
  // With exceptions switched off, a malformed text yields a discarded value, which is_object
  // refuses just as it refuses an array or a number, so both cases end in the same error.
  nlohmann::json parsed = nlohmann::json::parse(product.receipt, nullptr, false);
  if (!parsed.is_object())
    throw CoreGame::InvalidCastException("the receipt of " + product.definition.id +
                                         " is no JSON object");
  ReceiptData data{TextMember(parsed, "Store"), TextMember(parsed, "Payload")};
  storeId = data.Store;
  // For {"Store":"S","Payload":5} storeId becomes "S" and the result is empty, which the service
  // reports as ReceiptNullOrEmpty.
  return data.Payload.value_or(std::string());
}

StoreTransaction TransactionOf(const Product& product) {
  std::optional<std::string> storeId;
  std::string receipt = GetNativeReceipt(product, storeId);
  return StoreTransaction(product, product.transactionID, std::move(storeId), std::move(receipt),
                          false);
}

}  // namespace Purchasing
