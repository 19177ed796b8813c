#include "app/client/ClientTransportHost.h"

#include "app/services/GameModelsRootLobbyModel.h"
#include "model/commerce/BM_TradeLot_Real.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "shell/storages/AppStorage.h"
#include "shell/storages/V_PrefsStorage.h"
#include "view/world/input/V_AutoQualitySettingsManager.h"

namespace CoreGame::App {

void ClientTransportHost::SetupQualityTier(int32_t tierId) {
  qualityTier_ = tierId;
  // The scene's presets apply and store the tier; before the lobby scene has
  // them, the stored index is what they apply when they start.
  if (V_AutoQualitySettingsManager::IsAlive())
    V_AutoQualitySettingsManager::Instance().Setup(tierId);
  else
    AppStorage::Add(Client::View::Storages::V_PrefsStorage::QualitySettingsKey, tierId);
}

std::vector<std::string> ClientTransportHost::NarrativeStageIds() const {
  return model_.NarrativeStageIds();
}

std::optional<std::string> ClientTransportHost::FindRealLotTypeId(
    std::string_view productId) const {
  GameModels::GameModelsRoot* holder = GameModels::GameModelsRoot::Instance();
  // A delivery at the store's start can come before the first documents.
  if (holder == nullptr || !holder->BaseModelRoot().Value())
    return std::nullopt;
  GameModels::BM_TradeLots& lots = holder->BaseModelRoot().Value()->TradeLots();
  for (const auto& lot : lots.LotsInConfigOrder()) {
    const auto* real = dynamic_cast<const GameModels::BM_TradeLot_Real*>(lot.get());
    if (real != nullptr && real->ProductId() == productId)
      return lot->LotTypeId();
  }
  for (const auto& [id, lot] : lots.DynamicLots().Elements()) {
    const auto* real = dynamic_cast<const GameModels::BM_TradeLot_Real*>(lot.get());
    if (real != nullptr && real->ProductId() == productId)
      return lot->LotTypeId();
  }
  return std::nullopt;
}

}  // namespace CoreGame::App
