#pragma once
// IStoreProductCollection: the store's products by product id.
// - Find: the product; an empty id is ArgumentException naming "productId",
//   an unknown one KeyNotFound (CoreGame::NullReferenceException
//   "Element with <id> not found.").
// - ContainsKey / TryGetValue: the same checks without the lookup error.
// Read on the main thread only.
#include <string_view>

#include "net/store/IStoreProduct.h"

namespace Purchasing {

class IStoreProductCollection {
 public:
  virtual ~IStoreProductCollection() = default;
  virtual const IStoreProduct& Find(std::string_view productId) const = 0;
  virtual bool ContainsKey(std::string_view productId) const = 0;
  virtual const IStoreProduct* TryGetValue(std::string_view productId) const = 0;
};

}  // namespace Purchasing
