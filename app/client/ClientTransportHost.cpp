#include "app/client/ClientTransportHost.h"

#include "app/services/GameModelsRootLobbyModel.h"
#include "shell/storages/AppStorage.h"
#include "view/world/input/V_AutoQualitySettingsManager.h"

namespace CoreGame::App {

void ClientTransportHost::SetupQualityTier(int32_t tierId) {
  qualityTier_ = tierId;
  // The scene's presets apply and store the tier; before the lobby scene has
  // them, the stored index is what they apply when they start.
  if (V_AutoQualitySettingsManager::IsAlive())
    V_AutoQualitySettingsManager::Instance().Setup(tierId);
  else
    AppStorage::Add(V_AutoQualitySettingsManager::cQualitySettingsKey, tierId);
}

std::vector<std::string> ClientTransportHost::NarrativeStageIds() const {
  return model_.NarrativeStageIds();
}

std::optional<std::string> ClientTransportHost::FindRealLotTypeId(std::string_view) const {
  return std::nullopt;
}

}  // namespace CoreGame::App
