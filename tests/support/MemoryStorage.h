/*
 * Holds the latest value of each key in a map and appends every Add to a list, overwrites
 * included, so tests can check both the final state and the order of writes.
 */
#pragma once
// MemoryStorage: an in-memory key-value store that journals every write.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/app/IKeyValueStorage.h"

namespace NetTest {

class MemoryStorage : public Kelvra::Game::IKeyValueStorage {
 public:
  std::string Get(std::string_view key, std::string_view defaultValue) const override {
    const auto it = values.find(key);
    return it == values.end() ? std::string(defaultValue) : it->second;
  }
  void Add(std::string_view key, std::string_view value) override {
    values.insert_or_assign(std::string(key), std::string(value));
    writes.emplace_back(key, value);
  }

  // The transparent comparator lets Get search by string_view.
  std::map<std::string, std::string, std::less<>> values;
  std::vector<std::pair<std::string, std::string>> writes;
};

}  // namespace NetTest
