#include "shell/settings/AppOfflineTestingConfig.h"

#include <nlohmann/json.hpp>

#include "shell/config/GameConfigsAccessor.h"
#include "shell/settings/AppSettings.h"
#include "shell/settings/AppSettingsLog.h"
#include "shell/settings/SettingsJson.h"
#include "shell/settings/eTransportTypes.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"

namespace CoreGame {
namespace {

using Client::View::Storages::V_PrefsStorage;

}  // namespace

bool AppOfflineTestingConfig::IsFullyEnabled() const {
  return isEnabled && IsOffline(AppSettings::Instance().TransportType());
}

bool AppOfflineTestingConfig::IsValidStageId(std::string_view stageId) {
  if (stageId.empty() || stageId.size() > 64)
    return false;
  for (char c : stageId) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok)
      return false;
  }
  return true;
}

const config_game::GameProgressState*
AppOfflineTestingConfig::TryGetSpecificGameProgressDataForTestedStage(
    std::string_view stageToTest) {
  if (stageToTest.empty())
    return nullptr;
  const auto* accessor = CoreGameImpl::GameConfigsAccessor::Instance();
  if (accessor == nullptr)
    return nullptr;
  const uint32_t* progressId = accessor->GameProgressByNarrativeStages().TryFind(stageToTest);
  if (progressId == nullptr)
    return nullptr;
  return accessor->LinearGameProgress().TryFind(*progressId);
}

void AppOfflineTestingConfig::Init(const AppSettings& settings) {
  const bool disableCutscene = AppStorage::Get(V_PrefsStorage::DisableCutsceneKey, false);
  const std::string stage = AppStorage::Get(V_PrefsStorage::StageToTestKey, "");
  if (disableCutscene || !stage.empty()) {
    isCompletedGameState = disableCutscene;
    AppStorage::Remove(V_PrefsStorage::DisableCutsceneKey);
    stageToTest = stage;
    AppStorage::Remove(V_PrefsStorage::StageToTestKey);
  }
  if (!stageToTest.empty() && !IsValidStageId(stageToTest)) {
    AppSettingsLog().Error("Stage to test is not a valid stage id; ignored.");
    stageToTest.clear();
  }
  if (isEnabled && !IsOffline(settings.TransportType())) {
    AppSettingsLog().Error(
        "Offline settings can only works when TransportType in offline state and now not work.");
  }
}

void AppOfflineTestingConfig::ReadJson(const nlohmann::json& json) {
  ReadField(json, "isEnabled", isEnabled);
  ReadField(json, "isCompletedGameState", isCompletedGameState);
  ReadField(json, "stageToTest", stageToTest);
  ReadField(json, "customGameStatePreset", customGameStatePreset);
}

}  // namespace CoreGame
