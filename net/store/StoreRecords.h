#pragma once
// The values the in-app store hands to its callers about products and
// purchases: the store's records of a product (its definition, what the
// store says of it, and the delivery it carries), a delivered transaction,
// the outcome of a purchase and the argument records of the purchase events
// (the initialisation's records are the network library's,
// net/appservices/IStoreService.h). Plain records, never changed after the
// store made them.
//
// A price is kept in millionths of the currency unit (decimal, never a
// binary floating-point value), as the external purchase request carries it.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "net/store/PurchaseValidation.h"

namespace Purchasing {

class IStoreProduct;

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

enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// How a product is known to the store.
struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  bool enabled = true;
};

// What the store says of a product once it knows it.
struct ProductMetadata {
  int64_t LocalizedPriceMicros = 0;  // the localised price in millionths
  std::string LocalizedPriceString;  // as the store shows it, sign included
  std::string IsoCurrencyCode;
};

// The store's record of one product: its definition, its metadata and, on
// a delivery, the transaction and the receipt text (a JSON object).
struct Product {
  ProductDefinition definition;
  std::optional<ProductMetadata> metadata;
  bool availableToPurchase = true;
  std::string transactionID;
  std::string receipt;
};

// One purchase as the platform store delivered it. The receipt is the
// proof of payment: it goes to the back end and is never logged.
struct StoreTransaction {
  // A delivered record is read into one by the store
  // (Purchasing::TransactionOf, store/ProductExtensions.h).
  StoreTransaction() = default;
  StoreTransaction(Purchasing::Product product,
                   std::string transactionId,
                   std::optional<std::string> storeId,
                   std::string receipt,
                   bool isRestored)
      : Product(std::move(product)),
        TransactionId(std::move(transactionId)),
        StoreId(std::move(storeId)),
        Receipt(std::move(receipt)),
        IsRestored(isRestored) {}

  Purchasing::Product Product;
  std::string TransactionId;
  std::optional<std::string> StoreId;
  std::string Receipt;
  bool IsRestored = false;
};

// The outcome of one purchase. Product is none when the id is not in the
// catalogue, TransactionInfo when nothing was delivered, ValidationResult
// when the back end gave no verdict.
struct PurchaseResult {
  PurchaseResult() = default;
  explicit PurchaseResult(std::shared_ptr<const IStoreProduct> product)
      : Product(std::move(product)) {}
  PurchaseResult(std::shared_ptr<const IStoreProduct> product,
                 std::optional<StoreTransaction> transactionInfo,
                 std::optional<PurchaseValidationResult> validationResult)
      : Product(std::move(product)),
        TransactionInfo(std::move(transactionInfo)),
        ValidationResult(validationResult) {}

  std::shared_ptr<const IStoreProduct> Product;
  std::optional<StoreTransaction> TransactionInfo;
  std::optional<PurchaseValidationResult> ValidationResult;
};

struct PurchaseInitiatedEventArgs {
  std::string ProductId;
  // The store delivered a purchase that no running purchase asked for.
  bool IsRestored = false;
};

struct PurchaseCompletedEventArgs {
  PurchaseResult Result;
};

struct PurchaseFailedEventArgs {
  std::string ProductId;
  PurchaseResult Result;
  StorePurchaseError Error = StorePurchaseError::Unknown;
  std::exception_ptr Exception;
  bool IsCanceled() const { return Error == StorePurchaseError::UserCanceled; }
};

// The failure of an operation whose completion was cancelled (a purchase
// the player cancelled while it ran is reported with it).
class OperationCanceledException : public std::exception {
 public:
  const char* what() const noexcept override { return "The operation was canceled."; }
};

}  // namespace Purchasing
