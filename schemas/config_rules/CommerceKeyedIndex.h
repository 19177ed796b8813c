#pragma once
// CommerceKeyedIndex: a read-only lookup of config list entries by a key
// field, the dictionary a config reader keeps for a list container.
//
// - Filled in list order (Add, or the range constructor); a key met twice
//   raises CoreGame::DuplicateKeyException naming the key, so a table with a
//   repeated key is never built.
// - Holds pointers into the parsed config: the config outlives the index
//   and does not change while the index is in use.
// - Find raises NullReferenceException "Element with <key> not found." for a
//   missing key; TryFind returns nullptr. Entries() walks in fill order.
#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace ConfigRules {

template <typename Key, typename Entry>
class CommerceKeyedIndex {
 public:
  CommerceKeyedIndex() = default;

  // `keyOf(entry)` gives the key of one entry.
  template <typename Range, typename KeyOf>
  CommerceKeyedIndex(const Range& entries, KeyOf keyOf) {
    for (const Entry& entry : entries) Add(keyOf(entry), entry);
  }

  void Add(const Key& key, const Entry& entry) {
    if (!byKey_.emplace(key, &entry).second) throw CoreGame::DuplicateKeyException(KeyText(key));
    inOrder_.push_back(&entry);
  }

  const Entry& Find(const Key& key) const { return *CoreGame::StandardContainersExtension::Find(byKey_, key); }

  const Entry* TryFind(const Key& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
  }

  bool Contains(const Key& key) const { return byKey_.find(key) != byKey_.end(); }
  std::size_t Size() const { return inOrder_.size(); }
  const std::vector<const Entry*>& Entries() const { return inOrder_; }

 private:
  static std::string KeyText(const Key& key) {
    if constexpr (std::is_arithmetic_v<Key>) {
      return std::to_string(key);
    } else {
      return std::string(key);
    }
  }

  std::unordered_map<Key, const Entry*> byKey_;
  std::vector<const Entry*> inOrder_;
};

}  // namespace ConfigRules
