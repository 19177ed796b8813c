#pragma once
// ConfigDescriptor_NestedMap: for a map nested in the values of a map field
// (the reward groups of each chest type), one table per outer key with the
// inner pairs in the order in which the inner keys stand in that value's
// bytes. The outer keys follow the payload order too.
#include <string_view>
#include <utility>

#include "shell/config/ConfigMapField.h"
#include "shell/config/ConfigTable.h"
#include "shell/config/IConfigDescriptor.h"
#include "shell/config/MapEntryBytes.h"

namespace CoreGameImpl {

template <class TCollectionHolder,
          class TOuterKey,
          class TOuterValue,
          class TInnerKey,
          class TInnerValue>
class ConfigDescriptor_NestedMap final : public IConfigDescriptor {
 public:
  using InnerTable = ConfigTable<TInnerKey, TInnerValue>;

  ConfigDescriptor_NestedMap(ConfigMapField<TCollectionHolder, TOuterKey, TOuterValue> outerField,
                             ConfigMapField<TOuterValue, TInnerKey, TInnerValue> innerField,
                             ConfigTable<TOuterKey, InnerTable>& target)
      : outer(outerField), inner(innerField), gameCollection(target) {}

  const google::protobuf::Descriptor* HolderType() const override {
    return TCollectionHolder::descriptor();
  }

  void Parse(const google::protobuf::Message& collectionHolder, std::string_view payload) override {
    const auto& holder = static_cast<const TCollectionHolder&>(collectionHolder);
    const auto& outerMap = (holder.*outer.getter)();
    if (outerMap.empty())
      return;
    for (const auto& [key, bytes] : MapEntryValuesInWireOrder<TOuterKey>(payload, outer.Field())) {
      auto it = outerMap.find(key);
      if (it == outerMap.end())
        continue;
      InnerTable table;
      detail::ForEachInPayloadOrder(
          inner, it->second, bytes,
          [&table](const TInnerKey& k, const TInnerValue& v) { table.Add(k, v); });
      gameCollection.Emplace(key, std::move(table));
    }
  }

 private:
  ConfigMapField<TCollectionHolder, TOuterKey, TOuterValue> outer;
  ConfigMapField<TOuterValue, TInnerKey, TInnerValue> inner;
  ConfigTable<TOuterKey, InnerTable>& gameCollection;
};

}  // namespace CoreGameImpl
