/*
 * Fills a table with pointers into a message that is already parsed, so that message must outlive
 * the table. The raw payload is needed as well, because a protobuf map iterates in no defined
 * order and the key order has to be read back from the bytes.
 */
#pragma once
// ConfigDescriptor_Map: every pair of a map field of the payload, in payload
// key order, into a table as it is.
#include <string_view>

#include "shell/config/ConfigMapField.h"
#include "shell/config/ConfigTable.h"
#include "shell/config/IConfigDescriptor.h"

namespace CoreGameImpl {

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
    // The cast is unchecked; ConfigDescriptorsEntry::Add has already refused a descriptor whose
    // HolderType differs from the entry's message.
    const auto& holder = static_cast<const TCollectionHolder&>(collectionHolder);
    // A key already in the table throws out of this walk; the pairs added before it stay.
    detail::ForEachInPayloadOrder(
        collectionGetter, holder, payload,
        [this](const TKey& key, const TConfigType& value) { gameCollection.Add(key, value); });
  }

 private:
  ConfigMapField<TCollectionHolder, TKey, TConfigType> collectionGetter;
  ConfigTable<TKey, TConfigType>& gameCollection;
};

}  // namespace CoreGameImpl
