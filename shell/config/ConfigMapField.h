#pragma once
// ConfigMapField: a map field of a container message, its getter and field
// number (the number finds the field in the payload bytes), and the walk of
// its pairs in the order in which the keys first stand in the payload. A
// parsed map keeps the last value of a key repeated on the wire, so each key
// is visited once.
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/map.h>

#include "schemas/support/MapKeyOrder.h"

namespace CoreGameImpl {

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

}  // namespace CoreGameImpl
