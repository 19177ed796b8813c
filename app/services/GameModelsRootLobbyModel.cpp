#include "app/services/GameModelsRootLobbyModel.h"

#include "config_game/config_shop.pb.h"

#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_NarrativeStage.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "requests/transports/TransportRecords.h"

namespace CoreGame::App {

using GameModels::GameModelsRoot;

void GameModelsRootLobbyModel::CreateInstance() {
  GameModelsRoot::CreateInstance();
}

void GameModelsRootLobbyModel::DestroyInstance() {
  GameModelsRoot::DestroyInstance();
}

bool GameModelsRootLobbyModel::Exists() const {
  return GameModelsRoot::Instance() != nullptr;
}

void GameModelsRootLobbyModel::UpdateData(const pdata::PDataGameBase* basePdata) {
  if (GameModelsRoot* root = GameModelsRoot::Instance())
    root->UpdateData(basePdata);
}

void GameModelsRootLobbyModel::UpdateDynamicLots(const NetTransports::DynamicLotsValue& lots) {
  if (GameModelsRoot::Instance() != nullptr && lots.Lots)
    GameModelsRoot::BaseRoot().TradeLots().UpdateDynamicLots(*lots.Lots);
}

void GameModelsRootLobbyModel::PostUpdate() {
  if (GameModelsRoot* root = GameModelsRoot::Instance())
    root->PostUpdate();
}

std::vector<std::pair<std::string, int64_t>> GameModelsRootLobbyModel::ValuableElements() const {
  std::vector<std::pair<std::string, int64_t>> elements;
  if (GameModelsRoot::Instance() == nullptr)
    return elements;
  for (const auto& [tokenTypeId, element] :
       GameModelsRoot::BmInventory().ValuableElements().Elements()) {
    if (element)
      elements.emplace_back(tokenTypeId, element->Amount().Value());
  }
  return elements;
}

bool GameModelsRootLobbyModel::IsAllAvailable(const std::vector<std::string>& simpleTokens) const {
  if (GameModelsRoot::Instance() == nullptr)
    return simpleTokens.empty();
  return GameModelsRoot::BmInventory().SimpleTokens().IsAllAvailable(simpleTokens);
}

std::vector<std::string> GameModelsRootLobbyModel::NarrativeStageIds() const {
  std::vector<std::string> ids;
  if (GameModelsRoot::Instance() == nullptr)
    return ids;
  const GameModels::BM_Narrative* narrative = GameModelsRoot::BaseRoot().Narrative();
  if (narrative == nullptr)
    return ids;
  for (const auto& [stageTypeId, stage] :
       const_cast<GameModels::BM_Narrative*>(narrative)->NarrativeStages().Elements())
    ids.push_back(stageTypeId);
  return ids;
}

}  // namespace CoreGame::App
