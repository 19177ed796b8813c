#pragma once
// DictionaryOfLists<TKey, TValue>: plain lists by key, without events.
//
// A key exists exactly while its list holds at least one value: removing the
// last value deletes the key. GetContainer of a missing key gives one shared
// empty list per type pair, never modified. Main thread only.
#include <map>
#include <vector>

#include "core/properties/EventedPropertyTraits.h"

namespace CoreGame {

template <typename TKey, typename TValue>
class DictionaryOfLists {
 public:
  using List = std::vector<TValue>;

  void Add(const TKey& key, TValue value) { dict[key].push_back(std::move(value)); }

  // Removes the first equal value; false only when the key has no list.
  bool Remove(const TKey& key, const TValue& value) {
    auto it = dict.find(key);
    if (it == dict.end())
      return false;
    List& list = it->second;
    for (auto element = list.begin(); element != list.end(); ++element) {
      if (EventedValueTraits<TValue>::Equals(*element, value)) {
        list.erase(element);
        break;
      }
    }
    if (list.empty())
      dict.erase(it);
    return true;
  }

  const List& GetContainer(const TKey& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? emptyResult : it->second;
  }

 private:
  static inline const List emptyResult{};
  std::map<TKey, List> dict;
};

}  // namespace CoreGame
