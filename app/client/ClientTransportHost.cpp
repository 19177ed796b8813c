#include "app/client/ClientTransportHost.h"

#include "app/services/GameModelsRootLobbyModel.h"
#include "shell/storages/AppStorage.h"

namespace CoreGame::App {

void ClientTransportHost::SetupQualityTier(int32_t tierId) {
  qualityTier_ = tierId;
  AppStorage::Add("quality_settings", tierId);
}

std::vector<std::string> ClientTransportHost::NarrativeStageIds() const {
  return model_.NarrativeStageIds();
}

std::optional<std::string> ClientTransportHost::FindRealLotTypeId(std::string_view) const {
  return std::nullopt;
}

}  // namespace CoreGame::App
