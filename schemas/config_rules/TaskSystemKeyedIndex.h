#pragma once
// TaskSystemKeyedIndex: a read-only lookup of config list entries by a key
// field, as the config accessor keeps it for list containers.
//
// - Built by adding the entries one by one in list order; a key met twice
//   raises CoreGame::DuplicateKeyException and the whole build fails, so a
//   config with a repeated key never loads.
// - Holds pointers into the parsed config: the config must outlive the index
//   and must not change while the index is in use.
// - Find raises NullReferenceException "Element with <key> not found." for a
//   missing key; TryFind returns nullptr.
#include <cstddef>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"

namespace ConfigRules {

// What the config accessor logs when a payload does not load (a repeated key
// among them), before it raises the error.
inline std::string ConfigParsingErrorText(const std::string& configName) {
  return "Error in parsing binary stream data for config '" + configName + "'.";
}

template <typename Key, typename Entry>
class TaskSystemKeyedIndex {
 public:
  TaskSystemKeyedIndex() = default;

  // `keyOf(entry)` gives the key of one entry.
  template <typename Range, typename KeyOf>
  TaskSystemKeyedIndex(const Range& entries, KeyOf keyOf) {
    for (const Entry& entry : entries) {
      Key key = keyOf(entry);
      auto [it, added] = byKey_.emplace(key, &entry);
      if (!added)
        throw CoreGame::DuplicateKeyException(KeyText(key));
      inOrder_.push_back(&entry);
    }
  }

  const Entry& Find(const Key& key) const {
    return *CoreGame::StandardContainersExtension::Find(byKey_, key);
  }

  const Entry* TryFind(const Key& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
  }

  bool Contains(const Key& key) const { return byKey_.find(key) != byKey_.end(); }
  std::size_t Size() const { return inOrder_.size(); }
  // Entries in list order.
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
