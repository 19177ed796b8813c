#pragma once
// IKeyValueStorage: the least of the local key-value store (the shell's
// AppStorage) that the localisation and analytics managers need. Get gives
// the text under `key`, or `defaultValue` when the key is absent; Add stores
// a text and saves the store at once. Main thread only.
#include <string>
#include <string_view>

namespace Kelvra::Game {

class IKeyValueStorage {
 public:
  virtual ~IKeyValueStorage() = default;
  virtual std::string Get(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void Add(std::string_view key, std::string_view value) = 0;
};

}  // namespace Kelvra::Game
