#pragma once
// EnginePlatformPreferences: the app storage's platform store over the
// engine's preferences file (prefs.json of mode 0600 under the persistent
// data path). A write the file refuses keeps the value for the run; the
// engine reports why. Main thread only.
#include "engine/assets/Prefs.h"
#include "shell/storages/IPlatformPreferences.h"

namespace CoreGame::App {

class EnginePlatformPreferences final : public IPlatformPreferences {
 public:
  explicit EnginePlatformPreferences(Engine::Prefs& prefs) : prefs_(prefs) {}

  bool HasKey(std::string_view key) const override { return prefs_.HasKey(key); }
  std::optional<std::string> GetString(std::string_view key) const override;
  std::optional<int32_t> GetInt(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  void SetInt(std::string_view key, int32_t value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override;

 private:
  Engine::Prefs& prefs_;
};

}  // namespace CoreGame::App
