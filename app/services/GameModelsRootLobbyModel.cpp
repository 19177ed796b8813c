/*
 * Forwards the lobby's model calls to the single GameModelsRoot instance, looking it up anew on
 * each call. Lifetime, UpdateData and PostUpdate need only that holder, while lots, inventory and
 * narrative go through CreatedRoot, which also needs the root inside it. So CreateInstance and
 * then a first UpdateData must come before those give real results; until then updates are dropped
 * and reads give empty answers.
 */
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

namespace {

// The root once the first documents made it: the holder exists from the
// start of loading, its root only from the first update, and a store
// delivery or a save can ask in between.
GameModels::BM_Root* CreatedRoot() {
  // The pointer returned owns nothing, so callers use it within one call and don't keep it.
  GameModelsRoot* holder = GameModelsRoot::Instance();
  return holder == nullptr ? nullptr : holder->BaseModelRoot().Value().get();
}

}  // namespace

void GameModelsRootLobbyModel::CreateInstance() {
  GameModelsRoot::CreateInstance();
}

void GameModelsRootLobbyModel::DestroyInstance() {
  GameModelsRoot::DestroyInstance();
}

// True as soon as the holder exists, even while CreatedRoot still returns null.
bool GameModelsRootLobbyModel::Exists() const {
  return GameModelsRoot::Instance() != nullptr;
}

void GameModelsRootLobbyModel::UpdateData(const pdata::PDataGameBase* basePdata) {
  if (GameModelsRoot* root = GameModelsRoot::Instance())
    root->UpdateData(basePdata);
}

// Lots that come before the root exists are dropped, not queued; an unset Lots leaves the model
// untouched.
void GameModelsRootLobbyModel::UpdateDynamicLots(const NetTransports::DynamicLotsValue& lots) {
  if (GameModels::BM_Root* root = CreatedRoot(); root != nullptr && lots.Lots)
    root->TradeLots().UpdateDynamicLots(*lots.Lots);
}

void GameModelsRootLobbyModel::PostUpdate() {
  if (GameModelsRoot* root = GameModelsRoot::Instance())
    root->PostUpdate();
}

std::vector<std::pair<std::string, int64_t>> GameModelsRootLobbyModel::ValuableElements() const {
  std::vector<std::pair<std::string, int64_t>> elements;
  GameModels::BM_Root* root = CreatedRoot();
  if (root == nullptr)
    return elements;
  for (const auto& [tokenTypeId, element] : root->Inventory().ValuableElements().Elements()) {
    // Null entries are skipped, so the list can be shorter than the inventory's.
    if (element)
      elements.emplace_back(tokenTypeId, element->Amount().Value());
  }
  return elements;
}

bool GameModelsRootLobbyModel::IsAllAvailable(const std::vector<std::string>& simpleTokens) const {
  GameModels::BM_Root* root = CreatedRoot();
  // With no root no token counts as set: {} gives true, {"a"} gives false.
  if (root == nullptr)
    return simpleTokens.empty();
  return root->Inventory().SimpleTokens().IsAllAvailable(simpleTokens);
}

std::vector<std::string> GameModelsRootLobbyModel::NarrativeStageIds() const {
  std::vector<std::string> ids;
  GameModels::BM_Root* root = CreatedRoot();
  if (root == nullptr)
    return ids;
  const GameModels::BM_Narrative* narrative = root->Narrative();
  if (narrative == nullptr)
    return ids;
  // The cast is only to reach NarrativeStages() from a const pointer; the loop just copies keys,
  // without checking the stage itself.
  for (const auto& [stageTypeId, stage] :
       const_cast<GameModels::BM_Narrative*>(narrative)->NarrativeStages().Elements())
    ids.push_back(stageTypeId);
  return ids;
}

}  // namespace CoreGame::App
