#pragma once
// The purchasing module: the seam where the platform's in-app purchasing
// package stands (the store module, its controller and the listener it
// answers). The records it hands over are the network library's
// (net/store/StoreRecords.h).
//
// A module answers only on a later main-thread pump, never inside the call
// that asked: Initialize answers by OnInitialized or OnInitializeFailed;
// InitiatePurchase by ProcessPurchase or OnPurchaseFailed; FetchAdditional-
// Products by one of its two callbacks. A purchase answered Pending stays
// with the module until ConfirmPendingPurchase, and is delivered again at
// the next initialisation. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/store/StoreRecords.h"

namespace Purchasing {

enum class InitializationFailureReason : int32_t {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
};

enum class PurchaseFailureReason : int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

// The answer to a delivery: Complete ends it at the module; Pending keeps it
// until it is confirmed.
enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  // Every product record the module knows, in catalogue order.
  virtual const std::vector<Product>& Products() const = 0;
  // Null for an unknown id.
  virtual const Product* WithID(std::string_view productId) const = 0;
  virtual void InitiatePurchase(const Product& product) = 0;
  // Consumes the pending purchase delivered with `product`'s transaction.
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
  virtual void FetchAdditionalProducts(
      std::vector<ProductDefinition> products,
      std::function<void()> onSuccess,
      std::function<void(InitializationFailureReason)> onFailure) = 0;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController& controller) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
  // `product` is null when the module cannot name the product.
  virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
};

// The products handed to initialisation: (product id, product type) pairs.
struct ConfigurationBuilder {
  void AddProduct(std::string productId, ProductType type) {
    products.emplace_back(std::move(productId), type);
  }
  std::vector<std::pair<std::string, ProductType>> products;
};

class IPurchasingModule {
 public:
  virtual ~IPurchasingModule() = default;
  // Whether purchases can be made here at all; a module that says no is
  // never initialised.
  virtual bool IsPurchasingAvailable() const = 0;
  virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) = 0;
};

}  // namespace Purchasing
