/*
 * Drives the sub-models of the player's state by calling them one after another, with the order
 * written out by hand in each method. Most of them get the whole document and pick their own part.
 * The environment calls get just their part, or null where the document has none.
 */
#include "model/state/BM_Root.h"

#include "pdata/pdata_game_base.pb.h"

#include "model/commerce/BM_GameShop.h"
#include "model/commerce/BM_TradeLots.h"
#include "model/inventory/BM_Inventory.h"
#include "model/state/BM_Account.h"
#include "model/state/BM_Energy.h"
#include "model/state/BM_Events.h"
#include "model/state/BM_Narrative.h"
#include "model/state/BM_Productions.h"
#include "model/state/BM_RecipesScreen.h"
#include "model/state/BM_Utils.h"
#include "model/state/environment/BM_Environments.h"
#include "model/tasks/BM_TaskContainers.h"
#include "model/tasks/BM_Tasks.h"

namespace GameModels {

namespace detail {

// Members are initialised in the order the struct declares them, whatever the order written here,
// so moving a declaration in the header changes the construction order.
BM_RootChildren::BM_RootChildren()
    : account(std::make_unique<BM_Account>()),
      inventory(std::make_unique<BM_Inventory>()),
      productions(std::make_unique<BM_Productions>()),
      tradeLots(std::make_unique<BM_TradeLots>()),
      gameShop(std::make_unique<BM_GameShop>()),
      recipesScreen(std::make_unique<BM_RecipesScreen>()),
      utils(std::make_unique<BM_Utils>()),
      events(std::make_unique<BM_Events>()),
      taskContainers(std::make_unique<Base::Tasks::BM_TaskContainers>()),
      tasks(std::make_unique<Base::Tasks::BM_Tasks>()),
      energy(std::make_unique<BM_Energy>()) {}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those.
BM_RootChildren::~BM_RootChildren() = default;

}  // namespace detail

BM_Root::BM_Root() : environments{this} {}

BM_Root::~BM_Root() {
  KillLifeToken();
}

// Recipe groups look up recipe models while they are built, so the recipes screen has to follow
// productions.
void BM_Root::Init() {
  tradeLots->Init();
  tasks->Init();
  narrative = std::make_unique<BM_Narrative>();
  account->Init();
  energy->Init();
  productions->Init();
  gameShop->Init();
  recipesScreen->Init();
  environments->Init();
  events->Init();
}

// The document is dereferenced at once, so the pointer must not be null.
void BM_Root::UpdateData(const pdata::PDataGameBase* const& document) {
  const pdata::PDataGameBase& doc = *document;
  utils->UpdateData(doc);
  account->UpdateData(doc);
  energy->UpdateData(doc);
  productions->UpdateData(doc);
  environments.UpdateData(doc.has_environments() ? &doc.environments() : nullptr);
  events->UpdateData(doc);
  taskContainers->UpdateData(doc);
  inventory->UpdateData(doc);
  // Runs last, when both the productions and the environments have taken in the same document.
  environments->UpdateProductionObjects(doc.has_production() ? &doc.production() : nullptr);
}

void BM_Root::OnDisposed() {
  account->Dispose();
  energy->Dispose();
  inventory->Dispose();
  productions->Dispose();
  events->Dispose();
  taskContainers->Dispose();
  tasks->Dispose();
  // The narrative exists only after Init, and the root may be disposed before that.
  if (narrative)
    narrative->Dispose();
}

}  // namespace GameModels
