#pragma once
// PreferencesStorage: the app storage over the platform's preferences store.
//
// Every write but Clear is saved before it returns; Clear deletes every key
// and leaves the saving to the store's own time (at the latest when the
// application quits). Values are never logged: the store holds sign-in
// tokens.
//
// The platform store is the one installed with SetPlatformStore (not owned;
// the app installs the engine's preferences at start-up). Without one the
// storage keeps its values in memory for the run only and says so once with
// the warning "No platform preferences store; values last for this run only."
// on "AppStorage". Main thread only.
#include <memory>

#include "shell/storages/IAppStorage.h"
#include "shell/storages/IPlatformPreferences.h"

namespace CoreGame {

class PreferencesStorage : public IAppStorage {
 public:
  PreferencesStorage();
  explicit PreferencesStorage(IPlatformPreferences& store) : store_(&store) {}

  // The store later-made PreferencesStorage objects use; null removes it.
  static void SetPlatformStore(IPlatformPreferences* store);

  bool HasKey(std::string_view key) const override;
  using IAppStorage::Add;
  using IAppStorage::Get;
  std::string Get(std::string_view key, const std::string& defaultValue) const override;
  void Add(std::string_view key, std::string_view value) override;
  bool Get(std::string_view key, bool defaultValue) const override;
  void Add(std::string_view key, bool value) override;
  int32_t Get(std::string_view key, int32_t defaultValue) const override;
  void Add(std::string_view key, int32_t value) override;
  void Remove(std::string_view key) override;
  void Clear() override;

 private:
  std::unique_ptr<IPlatformPreferences> ownStore_;
  IPlatformPreferences* store_ = nullptr;
};

}  // namespace CoreGame
