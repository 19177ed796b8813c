/*
 * Resolves inventory objects through GameModelsRoot anew on each call and caches nothing; without
 * a model TryInventory answers null, while the other lookups go through BmInventory and throw.
 */
#include "model/state/ModelLookups.h"

#include "core/helpers/StandardContainersExtension.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleToken.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_Inventory* TryInventory() {
  GameModelsRoot* holder = GameModelsRoot::Instance();
  // These are the two conditions under which BaseRoot throws, so past this check BmInventory gets
  // a root.
  if (holder == nullptr || holder->BaseModelRoot().Value() == nullptr)
    return nullptr;
  return &GameModelsRoot::BmInventory();
}

BM_ValuableElement& FindValuableElement(const std::string& tokenTypeId) {
  return *CoreGame::StandardContainersExtension::Find(
      GameModelsRoot::BmInventory().ValuableElements().Elements(), tokenTypeId);
}

BM_SimpleToken& FindSimpleToken(std::string_view name) {
  const auto& tokens = GameModelsRoot::BmInventory().SimpleTokens().SimpleTokens();
  // Searches with the view itself; a string is built only for the error text.
  auto it = tokens.find(name);
  if (it == tokens.end())
    throw CoreGame::NullReferenceException("Element with " + std::string(name) + " not found.");
  return *it->second;
}

BM_InvTokenPackage& TokenPackage() {
  return *GameModelsRoot::BmInventory().TokenPackage().Value();
}

}  // namespace GameModels
