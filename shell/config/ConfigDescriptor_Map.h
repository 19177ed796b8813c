#pragma once
// ConfigDescriptor_Map and ConfigDescriptor_CustomMap: every pair of a map
// field of the payload, in the order in which the keys first stand in the
// payload bytes, into a table: the value as it is (Map) or converted by
// `configConverter(key, value)` (CustomMap, which owns the converted values).
// A parsed map keeps the last value of a key repeated on the wire, so the
// table holds each key once.
#include <functional>
#include <string_view>
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/map.h>

#include "schemas/support/MapKeyOrder.h"
#include "shell/config/ConfigTable.h"
#include "shell/config/IConfigDescriptor.h"
#include "shell/config/MapEntryBytes.h"

namespace CoreGameImpl {

// A map field of a container message: its getter and its field number (the
// number finds the field in the payload bytes).
template <class TCollectionHolder, class TKey, class TConfigType>
struct ConfigMapField {
  using Getter = const google::protobuf::Map<TKey, TConfigType>& (TCollectionHolder::*)() const;
  Getter getter;
  int number;

  const google::protobuf::FieldDescriptor& Field() const {
    return *TCollectionHolder::descriptor()->FindFieldByNumber(number);
  }
};

template <class TCollectionHolder, class TKey, class TConfigType>
ConfigMapField<TCollectionHolder, TKey, TConfigType> MapField(
    const google::protobuf::Map<TKey, TConfigType>& (TCollectionHolder::*getter)() const,
    int number) {
  return {getter, number};
}

namespace detail {

// Calls visit(key, value) for every pair of the map in payload key order.
template <class TCollectionHolder, class TKey, class TConfigType, class Visit>
void ForEachInPayloadOrder(const ConfigMapField<TCollectionHolder, TKey, TConfigType>& field,
                           const TCollectionHolder& holder,
                           std::string_view payload,
                           Visit&& visit) {
  const auto& map = (holder.*field.getter)();
  if (map.empty())
    return;
  for (const TKey& key : SchemaSupport::MapKeysInWireOrder<TKey>(payload, field.Field())) {
    auto it = map.find(key);
    if (it != map.end())
      visit(it->first, it->second);
  }
}

}  // namespace detail

template <class TCollectionHolder, class TConfigType, class TKey>
class ConfigDescriptor_Map final : public IConfigDescriptor {
 public:
  ConfigDescriptor_Map(ConfigMapField<TCollectionHolder, TKey, TConfigType> collection,
                       ConfigTable<TKey, TConfigType>& target)
      : collectionGetter(collection), gameCollection(target) {}

  const google::protobuf::Descriptor* HolderType() const override {
    return TCollectionHolder::descriptor();
  }

  void Parse(const google::protobuf::Message& collectionHolder, std::string_view payload) override {
    const auto& holder = static_cast<const TCollectionHolder&>(collectionHolder);
    detail::ForEachInPayloadOrder(
        collectionGetter, holder, payload,
        [this](const TKey& key, const TConfigType& value) { gameCollection.Add(key, value); });
  }

 private:
  ConfigMapField<TCollectionHolder, TKey, TConfigType> collectionGetter;
  ConfigTable<TKey, TConfigType>& gameCollection;
};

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

// ConfigDescriptor_NestedMap: for a map nested in the values of a map field
// (the reward groups of each chest type), one table per outer key with the
// inner pairs in the order in which the inner keys stand in that value's
// bytes. The outer keys follow the payload order too.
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
