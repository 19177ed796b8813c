#pragma once
// IPlatformPreferences: the platform's persistent key-value preferences
// store, as the app storage needs it: text and signed 32-bit values under
// text keys, and an explicit save. The engine's preferences store (a JSON
// file of mode 0600 under the persistent data path) serves it through a
// small adapter made where the app is wired.
//
// A key holds one kind at a time; reading it as the other kind gives
// nothing. Save persists every change made so far.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CoreGame {

class IPlatformPreferences {
 public:
  virtual ~IPlatformPreferences() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual std::optional<int32_t> GetInt(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Save() = 0;
};

}  // namespace CoreGame
