/*
 * Adapts the app's typed preference interface to one shared store. Reads first check that the key
 * exists and holds the requested kind; changes and Save go through WriteOrReport as a small lambda
 * over that store.
 */
#include "app/client/EnginePlatformPreferences.h"

namespace CoreGame::App {

std::optional<std::string> EnginePlatformPreferences::GetString(std::string_view key) const {
  // A key of the other kind reads as absent: an integer never reads as its
  // default text.
  if (!prefs_.HasKey(key))
    return std::nullopt;
  // Passed as the fallback: getting it back means the key holds something other than text. This
  // one-character text is therefore reserved and also reads as absent.
  const std::string sentinel = "\x01";
  std::string value = prefs_.GetString(key, sentinel);
  if (value == sentinel)
    return std::nullopt;
  return value;
}

std::optional<int32_t> EnginePlatformPreferences::GetInt(std::string_view key) const {
  // GetString serves as the kind test here, so a stored 0 comes back as 0 and is not mistaken for
  // a missing key.
  if (!prefs_.HasKey(key) || GetString(key).has_value())
    return std::nullopt;
  return prefs_.GetInt(key);
}

void EnginePlatformPreferences::SetString(std::string_view key, std::string_view value) {
  prefs_.WriteOrReport([&](Engine::Prefs& p) { p.SetString(key, std::string(value)); });
}

void EnginePlatformPreferences::SetInt(std::string_view key, int32_t value) {
  prefs_.WriteOrReport([&](Engine::Prefs& p) { p.SetInt(key, value); });
}

void EnginePlatformPreferences::DeleteKey(std::string_view key) {
  prefs_.WriteOrReport([&](Engine::Prefs& p) { p.DeleteKey(key); });
}

void EnginePlatformPreferences::DeleteAll() {
  prefs_.WriteOrReport([&](Engine::Prefs& p) { p.DeleteAll(); });
}

void EnginePlatformPreferences::Save() {
  prefs_.WriteOrReport([&](Engine::Prefs& p) { p.Save(); });
}

}  // namespace CoreGame::App
