#pragma once
// AppConfigsCacher<TConfig, TConfigAccessor>: the cache of every config
// payload of one accessor, with its CRC: in memory, in one file per config
// id under the persistent data path (PersistentPath/<id>, the bytes of one
// ConfigCrcEntry), and as the factory copy among the resources
// (subPath/<id>). A settings asset ("App/SingletonsData/<TConfig>", keys
// "subPath" and "configsPathInfos"), filled once when first used: one entry
// per config id the current TConfigAccessor registered, in its order.
//
// Reading one id (LoadConfigFromCache), first that gives a record:
//   1. the entry already held;
//   2. online only: the persistent file (missing: silently nothing);
//   3. the resource copy (missing or empty: silently nothing);
//   4. a placeholder (crc -1, no data), which the back end then refills.
// A record that cannot be read, or whose payload does not parse as the id's
// container message, counts as absent: logged as "Was error when try load
// external (local) cached config data for '<id>' in system '<accessor>'."
// with the error, and the next source is tried; so a damaged cache asks for
// the config again instead of failing every start.
//
// UpdateConfigsData(fresh): each (id, crc, payload) replaces the entry's crc
// and data and is written to its file at once (whole file, then rename).
// A payload of a registered id that does not parse as its container is
// refused ("Fresh config data for '<id>' in system '<accessor>' is damaged;
// it is not cached.") and the entry stays as it was. Disk errors are logged
// ("Was error when try create directory for cached configs data in system
// '<accessor>'.", "Was error when try save cached config data for config
// '<id>' in system '<accessor>'.") and leave the in-memory entry fresh.
// CheckError raises NullReferenceException "configsCache '<id>' after
// update from server still has null data! In system '<accessor>'." at the
// first entry whose crc is still -1. Logger: "ConfigCacher". Main thread.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "client_configs_crc/configs_crc.pb.h"

#include "core/Exceptions.h"
#include "core/components/SettingsAssetSingleton.h"
#include "core/components/TypeName.h"
#include "core/logging/ILog.h"
#include "shell/config/ConfigTable.h"
#include "shell/config/IConfigDescriptorsEntry.h"
#include "shell/settings/AppSettings.h"

namespace CoreGame {

struct AppConfigsCacherConstants {
  static constexpr int32_t cInvalidConfigCrc = -1;
};

// One config the back end sent: its id, its CRC and its payload.
struct FreshConfigData {
  uint32_t configId = 0;
  uint32_t crc = 0;
  std::string payload;
};

// The parts of the cache that do not depend on the two types.
class AppConfigsCacherBase {
 public:
  using ConfigsCacheTable = CoreGameImpl::ConfigTable<int32_t, client_configs_crc::ConfigCrcEntry>;

  virtual ~AppConfigsCacherBase() = default;

  static ILog& Log();

  const ConfigsCacheTable& ConfigsCache() const { return configsCache; }
  const std::filesystem::path& PersistentPath() const { return persistentPath; }
  const AppConfigsPathInfo* CurrentConfigsPathInfo() const { return currentConfigsPathInfo; }
  const std::string& SubPath() const { return subPath; }

  static std::string GetLocalConfigFileName(int32_t configId) { return std::to_string(configId); }

  void UpdateConfigsData(const std::vector<FreshConfigData>& freshConfigs);
  void CheckError() const;

 protected:
  explicit AppConfigsCacherBase(const std::string& accessorTypeName)
      : accessorName(accessorTypeName) {}

  void InitCache();
  void ResetCache();
  const client_configs_crc::ConfigCrcEntry& LoadEntry(
      int32_t configId,
      const CoreGameImpl::IConfigDescriptorsEntry* descriptor);
  void ReadSettings(const nlohmann::json& json);
  // The descriptor of an id in the current accessor, or null.
  virtual const CoreGameImpl::IConfigDescriptorsEntry* Descriptor(int32_t configId) const = 0;

  std::string subPath;
  std::vector<AppConfigsPathInfo> configsPathInfos;

 private:
  client_configs_crc::ConfigCrcEntry& AddEntry(int32_t configId,
                                               client_configs_crc::ConfigCrcEntry entry);
  std::optional<client_configs_crc::ConfigCrcEntry> ReadPersistent(
      int32_t configId,
      const CoreGameImpl::IConfigDescriptorsEntry* descriptor) const;
  std::optional<client_configs_crc::ConfigCrcEntry> ReadResource(
      int32_t configId,
      const CoreGameImpl::IConfigDescriptorsEntry* descriptor) const;
  bool SubPathIsSafe() const;

  std::string accessorName;
  const AppConfigsPathInfo* currentConfigsPathInfo = nullptr;
  std::filesystem::path persistentPath;
  std::deque<client_configs_crc::ConfigCrcEntry> entries;
  std::unordered_map<int32_t, client_configs_crc::ConfigCrcEntry*> byId;
  ConfigsCacheTable configsCache;
};

template <class TConfig, class TConfigAccessor>
class AppConfigsCacher : public SettingsAssetSingleton<TConfig>, public AppConfigsCacherBase {
 public:
  AppConfigsCacher() : AppConfigsCacherBase(TypeName<TConfigAccessor>()) {}

  void LoadCrcInfo() { LoadConfigsFromCache(); }

  void LoadConfigsFromCache() {
    ResetCache();
    if (const TConfigAccessor* accessor = TConfigAccessor::Instance()) {
      for (const auto& [configId, entry] : accessor->ConfigDescriptions())
        LoadEntry(configId, &entry);
    }
  }

  const client_configs_crc::ConfigCrcEntry& LoadConfigFromCache(int32_t configId) {
    return LoadEntry(configId, Descriptor(configId));
  }

  // The client configs: the back end sends none.
  void Init() { CheckError(); }
  // The game configs: what the back end sent, then the check.
  void Init(const std::vector<FreshConfigData>& freshConfigs) {
    UpdateConfigsData(freshConfigs);
    CheckError();
  }

  void ReadJson(const nlohmann::json& json) override { ReadSettings(json); }

 protected:
  void InitSingleton() override {
    InitCache();
    LoadCrcInfo();
  }

  const CoreGameImpl::IConfigDescriptorsEntry* Descriptor(int32_t configId) const override {
    const TConfigAccessor* accessor = TConfigAccessor::Instance();
    return accessor ? accessor->GetConfigDescriptor(configId) : nullptr;
  }
};

}  // namespace CoreGame
