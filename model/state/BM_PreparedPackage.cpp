#include "model/state/BM_PreparedPackage.h"

#include <string>
#include <vector>

#include "core/helpers/StandardContainersExtension.h"
#include "core/logging/LogManager.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/ModelLookups.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {

CoreGame::ILog& Log() {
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
    Log().ErrorFormat("Element with {0} not found.", {tokenTypeId});
    return;
  }
  valuableElement = CoreGame::WeakRef<BM_ValuableElement>(it->second.get());
}

BM_PreparedPackage::BM_PreparedPackage(uint32_t owner) : ownerInvId(owner) {
  const auto* game = CoreGameImpl::GameConfigsAccessor::Instance();
  const uint32_t slots = game != nullptr && game->GlobalSettings() != nullptr
                             ? game->GlobalSettings()->gamesettings().maxobjectsinhand()
                             : 0;
  for (uint32_t i = 0; i < slots; ++i)
    preparedIngredients.Add(std::make_shared<BM_PreparedIngredient>(ownerInvId));
}

void BM_PreparedPackage::UpdateData(const pdata::HandEntry& hand) {
  std::vector<std::string> tokens;
  tokens.reserve(static_cast<std::size_t>(hand.items_size()));
  for (const auto& item : hand.items())
    tokens.push_back(item.tokentypeid());
  preparedIngredients.UpdateDataNoCreate(tokens);
}

}  // namespace GameModels
