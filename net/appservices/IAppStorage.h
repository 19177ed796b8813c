#pragma once
// IAppStorage: the local key-value store (the shell's AppStorage). Add
// stores and saves at once. Tokens kept here are credentials: the store
// keeps its file private and nothing here logs values. Main thread only.
#include <string>
#include <string_view>

namespace KelvraLib {

class IAppStorage {
 public:
  virtual ~IAppStorage() = default;
  virtual std::string Get(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void Add(std::string_view key, std::string_view value) = 0;
};

}  // namespace KelvraLib
