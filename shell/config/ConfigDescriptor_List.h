#pragma once
// ConfigDescriptor_List: every element of a repeated field of the payload,
// in field order, into a table under the key that `keyGetter` gives it.
// Two elements with one key raise the table's DuplicateKeyException.
#include <functional>
#include <string_view>
#include <utility>

#include "shell/config/ConfigTable.h"
#include "shell/config/IConfigDescriptor.h"

namespace CoreGameImpl {

template <class TCollectionHolder,
          class TConfigType,
          class TKey,
          class CollectionGetter,
          class KeyGetter>
class ConfigDescriptor_List final : public IConfigDescriptor {
 public:
  ConfigDescriptor_List(CollectionGetter collection,
                        KeyGetter key,
                        ConfigTable<TKey, TConfigType>& target)
      : collectionGetter(std::move(collection)),
        keyGetter(std::move(key)),
        gameCollection(target) {}

  const google::protobuf::Descriptor* HolderType() const override {
    return TCollectionHolder::descriptor();
  }

  void Parse(const google::protobuf::Message& collectionHolder, std::string_view) override {
    const auto& holder = static_cast<const TCollectionHolder&>(collectionHolder);
    const auto& items = std::invoke(collectionGetter, holder);
    gameCollection.Reserve(gameCollection.size() + static_cast<std::size_t>(items.size()));
    for (const TConfigType& item : items)
      gameCollection.Add(TKey(std::invoke(keyGetter, item)), item);
  }

 private:
  CollectionGetter collectionGetter;
  KeyGetter keyGetter;
  ConfigTable<TKey, TConfigType>& gameCollection;
};

}  // namespace CoreGameImpl
