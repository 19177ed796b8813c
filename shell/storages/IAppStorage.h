#pragma once
// IAppStorage: the local key-value storage of the app: texts and signed
// 32-bit integers; a bool is stored as the integer 1 (true) or 0 (false) and
// reads true only when the stored integer is 1.
//
// The text overloads also take C strings, so Get(key, "") and
// Add(key, "text") never fall on the bool overloads.
#include <cstdint>
#include <string>
#include <string_view>

namespace CoreGame {

class IAppStorage {
 public:
  virtual ~IAppStorage() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::string Get(std::string_view key, const std::string& defaultValue) const = 0;
  virtual void Add(std::string_view key, std::string_view value) = 0;
  virtual bool Get(std::string_view key, bool defaultValue) const = 0;
  virtual void Add(std::string_view key, bool value) = 0;
  virtual int32_t Get(std::string_view key, int32_t defaultValue) const = 0;
  virtual void Add(std::string_view key, int32_t value) = 0;
  virtual void Remove(std::string_view key) = 0;
  virtual void Clear() = 0;

  std::string Get(std::string_view key, const char* defaultValue) const {
    return Get(key, std::string(defaultValue ? defaultValue : ""));
  }
  void Add(std::string_view key, const char* value) {
    Add(key, std::string_view(value ? value : ""));
  }
  void Add(std::string_view key, const std::string& value) { Add(key, std::string_view(value)); }
};

}  // namespace CoreGame
