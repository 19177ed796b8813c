#pragma once
// The values the in-app store hands to its callers about products and
// purchases: the outcome of a purchase, the store's facts about one product,
// and the argument records of the purchase events (the initialisation's
// records are the network library's, net/appservices/IStoreService.h). Plain
// records, never changed after the store made them.
//
// A price is kept in millionths of the currency unit (decimal, never a
// binary floating-point value), as the external purchase request carries it.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace Purchasing {

enum class StorePurchaseError : int32_t {
  Unknown = 0,
  StoreDisposed = 1,
  PurchasingUnavailable = 2,
  ExistingPurchasePending = 3,
  ProductUnavailable = 4,
  SignatureInvalid = 5,
  UserCanceled = 6,
  PaymentDeclined = 7,
  DuplicateTransaction = 8,
  ReceiptNullOrEmpty = 9,
  ReceiptValidationFailed = 10,
  ReceiptValidationNotAvailable = 11,
};

// What the store says of a product once it knows it.
struct ProductMetadata {
  int64_t LocalizedPriceMicros = 0;  // the localised price in millionths
  std::string LocalizedPriceString;  // as the store shows it, sign included
  std::string IsoCurrencyCode;
};

// One purchase as the platform store delivered it. The receipt is the
// proof of payment: it goes to the back end and is never logged.
struct StoreTransaction {
  std::string TransactionId;
  std::string StoreId;
  std::string Receipt;
  bool IsRestored = false;
  // What the store knows of the product bought; none when it knows nothing.
  std::optional<ProductMetadata> Product;
};

struct PurchaseInitiatedEventArgs {
  std::string ProductId;
  // The store delivered a purchase that no running purchase asked for.
  bool IsRestored = false;
};

struct PurchaseCompletedEventArgs {
  std::string ProductId;
  std::string TransactionId;
};

struct PurchaseFailedEventArgs {
  std::string ProductId;
  StorePurchaseError Error = StorePurchaseError::Unknown;
  std::exception_ptr Exception;
  bool IsCanceled() const { return Error == StorePurchaseError::UserCanceled; }
};

}  // namespace Purchasing
