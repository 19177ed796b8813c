#pragma once
// ConfigDescriptor_CustomMap: every pair of a map field of the payload, in
// payload key order, into a table under its key, the value converted by
// `configConverter(key, value)` (the table owns the converted values).
#include <functional>
#include <string_view>
#include <utility>

#include "shell/config/ConfigMapField.h"
#include "shell/config/ConfigTable.h"
#include "shell/config/IConfigDescriptor.h"

namespace CoreGameImpl {

template <class TCollectionHolder,
          class TConfigType,
          class TGameConfigType,
          class TKey,
          class Converter>
class ConfigDescriptor_CustomMap final : public IConfigDescriptor {
 public:
  ConfigDescriptor_CustomMap(ConfigMapField<TCollectionHolder, TKey, TConfigType> collection,
                             Converter converter,
                             ConfigTable<TKey, TGameConfigType>& target)
      : collectionGetter(collection),
        configConverter(std::move(converter)),
        gameCollection(target) {}

  const google::protobuf::Descriptor* HolderType() const override {
    return TCollectionHolder::descriptor();
  }

  void Parse(const google::protobuf::Message& collectionHolder, std::string_view payload) override {
    const auto& holder = static_cast<const TCollectionHolder&>(collectionHolder);
    detail::ForEachInPayloadOrder(
        collectionGetter, holder, payload, [this](const TKey& key, const TConfigType& value) {
          gameCollection.Emplace(key, std::invoke(configConverter, key, value));
        });
  }

 private:
  ConfigMapField<TCollectionHolder, TKey, TConfigType> collectionGetter;
  Converter configConverter;
  ConfigTable<TKey, TGameConfigType>& gameCollection;
};

}  // namespace CoreGameImpl
