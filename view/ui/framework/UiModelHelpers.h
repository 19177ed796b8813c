#pragma once
// The models' roots as UI sources reach them, shared by those sources through
// a using-declaration in their anonymous namespace.
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"

namespace CoreGame::UiHelpers {

inline GameModels::BM_Root& Root() {
  return GameModels::GameModelsRoot::BaseRoot();
}

inline GameModels::BM_Account& Account() {
  return GameModels::GameModelsRoot::BaseRoot().Account();
}

// Null once the models are gone (a HUD element can outlive them).
inline GameModels::BM_InvTokenPackage* TokenPackage() {
  if (GameModels::GameModelsRoot::WasDestroyed())
    return nullptr;
  return GameModels::GameModelsRoot::BaseRoot().Inventory().TokenPackage().Value().get();
}

}  // namespace CoreGame::UiHelpers
