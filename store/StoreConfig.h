#pragma once
// DefaultProduct: a catalogue product, built from its definition; the
// service fills in the store's metadata once the store reports it.
// StoreConfig: the catalogue the delegate hands to the service, in order.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/store/IStoreProduct.h"

namespace Purchasing {

class DefaultProduct final : public IStoreProduct {
 public:
  explicit DefaultProduct(ProductDefinition definition) : definition_(std::move(definition)) {}
  const std::string& Id() const override { return definition_.id; }
  const ProductDefinition& Definition() const override { return definition_; }
  const ProductMetadata* Metadata() const override { return metadata_ ? &*metadata_ : nullptr; }
  void SetMetadata(std::optional<ProductMetadata> metadata) { metadata_ = std::move(metadata); }

 private:
  ProductDefinition definition_;
  std::optional<ProductMetadata> metadata_;
};

struct StoreConfig {
  StoreConfig() = default;
  explicit StoreConfig(const std::vector<ProductDefinition>& definitions) {
    Products.reserve(definitions.size());
    for (const ProductDefinition& definition : definitions)
      Products.push_back(std::make_shared<DefaultProduct>(definition));
  }
  explicit StoreConfig(std::vector<std::shared_ptr<DefaultProduct>> products)
      : Products(std::move(products)) {}

  std::vector<std::shared_ptr<DefaultProduct>> Products;
};

}  // namespace Purchasing
