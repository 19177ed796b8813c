#include "model/state/BM_PreparedPackage.h"

#include <cstddef>
#include <string>

#include "config_game/config_game.pb.h"
#include "pdata/inventory.pb.h"

#include "core/helpers/StandardContainersExtension.h"
#include "core/logging/LogManager.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {

CoreGame::ILog& PreparedPackageLog() {
  static const auto log = CoreGame::LogManager::GetLogger("BM_PreparedPackage");
  return *log;
}

}  // namespace

// A token the inventory lacks empties its slot and is reported: one broken
// hand entry must not stop the rest of the pass.
void BM_PreparedIngredient::UpdateData(const std::string& tokenTypeId) {
  const auto& elements = GameModelsRoot::BmInventory().ValuableElements().Elements();
  auto it = elements.find(tokenTypeId);
  if (it == elements.end()) {
    valuableElement = {};
    PreparedPackageLog().ErrorFormat("Element with {0} not found.", {tokenTypeId});
    return;
  }
  valuableElement = CoreGame::WeakRef<BM_ValuableElement>(it->second.get());
}

BM_PreparedPackage::BM_PreparedPackage(uint32_t owner)
    : ownerInvId(owner), preparedIngredients{this} {
  const auto* game = CoreGameImpl::GameConfigsAccessor::Instance();
  const uint32_t slots = game != nullptr && game->GlobalSettings() != nullptr
                             ? game->GlobalSettings()->gamesettings().maxobjectsinhand()
                             : 0;
  for (uint32_t i = 0; i < slots; ++i)
    preparedIngredients.Add(std::make_shared<BM_PreparedIngredient>(ownerInvId));
}

void BM_PreparedPackage::UpdateData(const pdata::HandEntry& hand) {
  // The ids go through a buffer kept from pass to pass: no allocation once
  // it has grown to the hand's size.
  handTokens.resize(static_cast<std::size_t>(hand.items_size()));
  for (int i = 0; i < hand.items_size(); ++i)
    handTokens[static_cast<std::size_t>(i)] = hand.items(i).tokentypeid();
  preparedIngredients.UpdateDataNoCreate(handTokens);
}

}  // namespace GameModels
