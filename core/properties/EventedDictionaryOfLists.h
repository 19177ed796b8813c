#pragma once
// EventedDictionaryOfLists<TKey, TValue>: one evented list per key.
//
// GetContainer makes the key's list on first use (owned by this container,
// owning its elements, with this container as its owner: no game-cycle
// object, so the lists flush without an owner group) and keeps it for the
// container's life: a list that becomes empty stays. Add and Remove go
// through the key's list and its instant and deferred events.
// Not copyable or movable (the lists refer to it). Main thread only.
#include <map>
#include <memory>

#include "core/properties/EventedList.h"
#include "engine/scene/LifeToken.h"

namespace CoreGame {

template <typename TKey, typename TValue>
class EventedDictionaryOfLists;

template <typename TKey, typename TValue>
class IEventedDictionaryOfLists {
 public:
  using List = IEventedList<EventedDictionaryOfLists<TKey, TValue>, TValue>;

  virtual ~IEventedDictionaryOfLists() = default;
  virtual List& GetContainer(const TKey& key) = 0;
};

template <typename TKey, typename TValue>
class EventedDictionaryOfLists : public IEventedDictionaryOfLists<TKey, TValue>,
                                 public Engine::WeakReferenceable {
 public:
  using List = typename IEventedDictionaryOfLists<TKey, TValue>::List;
  using StoredList = EventedList<EventedDictionaryOfLists, TValue>;

  EventedDictionaryOfLists() = default;
  EventedDictionaryOfLists(const EventedDictionaryOfLists&) = delete;
  EventedDictionaryOfLists& operator=(const EventedDictionaryOfLists&) = delete;
  ~EventedDictionaryOfLists() override { KillLifeToken(); }

  List& GetContainer(const TKey& key) override { return Take(key); }

  void Add(const TKey& key, TValue value) { Take(key).Add(std::move(value)); }

  // False only when the key has no list; true whether or not the value was in it.
  bool Remove(const TKey& key, const TValue& value) {
    auto it = dict.find(key);
    if (it == dict.end())
      return false;
    it->second->Remove(value);
    return true;
  }

 private:
  StoredList& Take(const TKey& key) {
    auto& slot = dict[key];
    if (!slot)
      slot = std::make_unique<StoredList>(this, true);
    return *slot;
  }

  std::map<TKey, std::unique_ptr<StoredList>> dict;
};

}  // namespace CoreGame
