#include "app/client/EnginePlatformPreferences.h"

#include <exception>

#include "engine/platform/ErrorReporter.h"

namespace CoreGame::App {
namespace {

// A refused write keeps the value in memory; the run goes on.
template <class Write>
void Guarded(Write&& write) {
  try {
    write();
  } catch (const Engine::PrefsError&) {
    Engine::ErrorReporter::Report("Prefs", std::current_exception());
  }
}

}  // namespace

std::optional<std::string> EnginePlatformPreferences::GetString(std::string_view key) const {
  // A key of the other kind reads as absent: an integer never reads as its
  // default text.
  if (!prefs_.HasKey(key))
    return std::nullopt;
  const std::string sentinel = "\x01";
  std::string value = prefs_.GetString(key, sentinel);
  if (value == sentinel)
    return std::nullopt;
  return value;
}

std::optional<int32_t> EnginePlatformPreferences::GetInt(std::string_view key) const {
  if (!prefs_.HasKey(key) || GetString(key).has_value())
    return std::nullopt;
  return prefs_.GetInt(key);
}

void EnginePlatformPreferences::SetString(std::string_view key, std::string_view value) {
  Guarded([&] { prefs_.SetString(key, std::string(value)); });
}

void EnginePlatformPreferences::SetInt(std::string_view key, int32_t value) {
  Guarded([&] { prefs_.SetInt(key, value); });
}

void EnginePlatformPreferences::DeleteKey(std::string_view key) {
  Guarded([&] { prefs_.DeleteKey(key); });
}

void EnginePlatformPreferences::DeleteAll() {
  Guarded([&] { prefs_.DeleteAll(); });
}

void EnginePlatformPreferences::Save() {
  Guarded([&] { prefs_.Save(); });
}

}  // namespace CoreGame::App
