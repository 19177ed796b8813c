#pragma once
// IStoreProduct: one product of the store's catalogue. Metadata is null
// until the store has reported the product.
#include <string>

#include "net/store/StoreRecords.h"

namespace Purchasing {

class IStoreProduct {
 public:
  virtual ~IStoreProduct() = default;
  virtual const std::string& Id() const = 0;
  virtual const ProductDefinition& Definition() const = 0;
  virtual const ProductMetadata* Metadata() const = 0;
};

}  // namespace Purchasing
