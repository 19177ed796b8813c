/*
 * Loads, refreshes and checks config records, each a payload with its CRC. ReadSettings() supplies
 * the folder and must come before InitCache(), which builds the disk path from it. LoadEntry()
 * then fills memory from the first source that gives a usable record, and UpdateConfigsData()
 * overwrites entries with new payloads and writes them to disk. CheckError() belongs after the
 * update, since it throws on an entry that still has the placeholder CRC. Read and write failures
 * are logged, and the work goes on with the next source or record.
 */
#include "shell/config/AppConfigsCacher.h"

#include <span>
#include <system_error>

#include "core/logging/LogManager.h"
#include "core/text/CompositeFormatter.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "schemas/value_rules/CacheRecords.h"

namespace CoreGame {
namespace {

using client_configs_crc::ConfigCrcEntry;

// An error text as the log's attached error.
class CacheError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace

ILog& AppConfigsCacherBase::Log() {
  static const std::unique_ptr<ILog> log = LogManager::GetLogger("ConfigCacher");
  return *log;
}

// Checked before this code reads or writes a file or loads a resource. An empty folder is accepted
// and means the persistent data path itself.
bool AppConfigsCacherBase::SubPathIsSafe() const {
  return subPath.empty() || Engine::Resources::IsSafePath(subPath);
}

void AppConfigsCacherBase::InitCache() {
  const eTransportTypes transport = AppSettings::Instance().TransportType();
  // Stays null when no entry has the current transport; with duplicates the first wins. It points
  // into configsPathInfos, so InitCache() must run again after that list is refilled.
  currentConfigsPathInfo = nullptr;
  for (const AppConfigsPathInfo& info : configsPathInfos) {
    if (info.transportType == transport) {
      currentConfigsPathInfo = &info;
      break;
    }
  }
  if (!SubPathIsSafe()) {
    // The folder comes from data: it must stay inside the app's folders.
    Log().ErrorFormat(
        "Config cache folder of system '{0}' is not a plain relative path; "
        "cached configs are not kept.",
        {accessorName});
  }
  persistentPath = Engine::Application::PersistentDataPath() / subPath;
}

// byId holds pointers into entries, so the two must be emptied together.
void AppConfigsCacherBase::ResetCache() {
  configsCache = ConfigsCacheTable();
  byId.clear();
  entries.clear();
}

// A deque keeps references to its elements valid on push_back, which byId relies on; a vector
// could move them as it grows. Callers first check that the id is not held, because emplace would
// keep the older pointer.
ConfigCrcEntry& AppConfigsCacherBase::AddEntry(int32_t configId, ConfigCrcEntry entry) {
  entries.push_back(std::move(entry));
  ConfigCrcEntry& added = entries.back();
  configsCache.Add(configId, added);
  byId.emplace(configId, &added);
  return added;
}

std::optional<ConfigCrcEntry> AppConfigsCacherBase::ReadPersistent(
    int32_t configId,
    const CoreGameImpl::IConfigDescriptorsEntry* descriptor) const {
  if (!SubPathIsSafe())
    return std::nullopt;
  ConfigCrcEntry entry;
  const auto result =
      ValueRules::ReadRecordFile(persistentPath / GetLocalConfigFileName(configId), entry);
  if (result.status == ValueRules::RecordReadStatus::Missing)
    return std::nullopt;
  std::string error = result.error;
  // The payload is checked after a good read, so a read error keeps its own text. Without a
  // descriptor the payload is accepted unchecked.
  if (result.ok() && descriptor && !descriptor->IsParsablePayload(entry.config_data()))
    error = "The cached payload is not a valid config of its kind.";
  if (!error.empty()) {
    Log().Error(
        CompositeFormatter::Format(
            "Was error when try load external cached config data for '{0}' in system '{1}'.",
            {configId, accessorName}),
        CacheError(error));
    return std::nullopt;
  }
  return entry;
}

std::optional<ConfigCrcEntry> AppConfigsCacherBase::ReadResource(
    int32_t configId,
    const CoreGameImpl::IConfigDescriptorsEntry* descriptor) const {
  const Engine::Resources* resources = Engine::Resources::Current();
  if (resources == nullptr || !SubPathIsSafe())
    return std::nullopt;
  // Folder "configs" and id 7 give "configs/7"; an empty folder gives "7", without a leading
  // slash.
  const std::string path = subPath.empty() ? GetLocalConfigFileName(configId)
                                           : subPath + "/" + GetLocalConfigFileName(configId);
  const auto bytes = resources->LoadBytes(path);
  // Zero bytes can parse as a protobuf message with default fields, so an empty resource is turned
  // away before the parser sees it.
  if (!bytes || bytes->empty())
    return std::nullopt;
  ConfigCrcEntry entry;
  std::string error;
  if (!entry.ParseFromArray(bytes->data(), static_cast<int>(bytes->size())))
    error = "The resource is not a ConfigCrcEntry.";
  else if (descriptor && !descriptor->IsParsablePayload(entry.config_data()))
    error = "The cached payload is not a valid config of its kind.";
  if (!error.empty()) {
    Log().Error(CompositeFormatter::Format(
                    "Was error when try load local cached config data for '{0}' in system '{1}'.",
                    {configId, accessorName}),
                CacheError(error));
    return std::nullopt;
  }
  return entry;
}

const ConfigCrcEntry& AppConfigsCacherBase::LoadEntry(
    int32_t configId,
    const CoreGameImpl::IConfigDescriptorsEntry* descriptor) {
  // A held placeholder is returned too, so the sources are not tried again for that id until
  // ResetCache().
  if (const ConfigCrcEntry* held = configsCache.TryFind(configId))
    return *held;
  std::optional<ConfigCrcEntry> entry;
  if (AppSettings::Instance().TransportType() != eTransportTypes::Offline)
    entry = ReadPersistent(configId, descriptor);
  if (!entry)
    entry = ReadResource(configId, descriptor);
  if (!entry) {
    // The placeholder is stored like a real entry, so UpdateConfigsData() can fill it in place and
    // CheckError() can find it if nothing does.
    entry.emplace();
    entry->set_crc(AppConfigsCacherConstants::cInvalidConfigCrc);
  }
  return AddEntry(configId, *std::move(entry));
}

void AppConfigsCacherBase::UpdateConfigsData(const std::vector<FreshConfigData>& freshConfigs) {
  const bool keepOnDisk = SubPathIsSafe();
  if (keepOnDisk) {
    std::error_code ec;
    if (!std::filesystem::is_directory(persistentPath, ec)) {
      // This call clears ec on success, so an error left by the test on a missing folder does not
      // count. After a failure the loop below still updates memory and tries each write.
      std::filesystem::create_directories(persistentPath, ec);
      if (ec) {
        Log().Error(
            CompositeFormatter::Format(
                "Was error when try create directory for cached configs data in system '{0}'.",
                {accessorName}),
            CacheError(ec.message()));
      }
    }
  }
  for (const FreshConfigData& fresh : freshConfigs) {
    const int32_t configId = static_cast<int32_t>(fresh.configId);
    // An id without a descriptor passes unchecked. If a refused payload belongs to an id that has
    // a placeholder, CheckError() will throw for it.
    if (const auto* descriptor = Descriptor(configId);
        descriptor && !descriptor->IsParsablePayload(fresh.payload)) {
      Log().ErrorFormat("Fresh config data for '{0}' in system '{1}' is damaged; it is not cached.",
                        {configId, accessorName});
      continue;
    }
    auto it = byId.find(configId);
    ConfigCrcEntry& entry = it != byId.end() ? *it->second : AddEntry(configId, ConfigCrcEntry());
    entry.set_crc(ValueRules::StoredCrc(fresh.crc));
    entry.set_config_data(fresh.payload);
    if (!keepOnDisk)
      continue;
    // Caught per record, so one failed write does not keep the remaining configs from being
    // updated.
    try {
      ValueRules::WriteRecordFile(persistentPath / GetLocalConfigFileName(configId), entry);
    } catch (const std::exception& e) {
      Log().Error(
          CompositeFormatter::Format(
              "Was error when try save cached config data for config '{0}' in system '{1}'.",
              {configId, accessorName}),
          e);
    }
  }
}

// The CRC alone decides: an empty payload with any other CRC passes.
void AppConfigsCacherBase::CheckError() const {
  for (const auto& [configId, entry] : configsCache) {
    if (entry.crc() == AppConfigsCacherConstants::cInvalidConfigCrc) {
      throw NullReferenceException(CompositeFormatter::Format(
          "configsCache '{0}' after update from server still has null data! In system '{1}'.",
          {configId, accessorName}));
    }
  }
}

// Keys that are absent or of the wrong type leave the current values untouched.
void AppConfigsCacherBase::ReadSettings(const nlohmann::json& json) {
  if (!json.is_object())
    return;
  if (auto it = json.find("subPath"); it != json.end() && it->is_string())
    subPath = it->get<std::string>();
  if (auto it = json.find("configsPathInfos"); it != json.end() && it->is_array()) {
    // An array replaces the whole list, even when it is empty.
    configsPathInfos.clear();
    for (const auto& item : *it) {
      // find() on a JSON value that is not an object returns end(), so a malformed item still adds
      // an entry with default values.
      AppConfigsPathInfo info;
      if (auto p = item.find("configsPath"); p != item.end() && p->is_string())
        info.configsPath = p->get<std::string>();
      if (auto t = item.find("transportType"); t != item.end() && t->is_number_integer())
        info.transportType = static_cast<eTransportTypes>(t->get<int32_t>());
      configsPathInfos.push_back(std::move(info));
    }
  }
}

}  // namespace CoreGame
