#pragma once
// The receipt of a delivered product record. Its text is a JSON object whose
// "Store" names the store and whose "Payload" is the store's own receipt.
// - GetNativeReceipt: the payload, with the store id; an empty text is
//   returned as it is, without a store id; a member that is missing or not
//   text reads as none. A text that is no JSON object throws
//   CoreGame::InvalidCastException (its content never appears in the
//   message: a receipt is a secret).
// - TransactionOf: the transaction of a delivered record; never restored.
#include <optional>
#include <string>

#include "net/store/StoreRecords.h"

namespace Purchasing {

struct ReceiptData {
  std::optional<std::string> Store;
  std::optional<std::string> Payload;
};

std::string GetNativeReceipt(const Product& product, std::optional<std::string>& storeId);
StoreTransaction TransactionOf(const Product& product);

}  // namespace Purchasing
