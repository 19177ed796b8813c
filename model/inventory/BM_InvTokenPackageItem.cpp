#include "model/inventory/BM_InvTokenPackageItem.h"

#include "core/helpers/StandardContainersExtension.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_InvTokenPackageItem::BM_InvTokenPackageItem() {
  using Arg = CoreGame::IEventedProperty<BM_InvTokenPackageItem, std::string>::EventArg;
  tokenTypeId.InstantChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<Arg>(this,
                              [this](Arg changed) {
                                const std::string& id = changed->Value();
                                if (id.empty()) {
                                  preparedItem.SetValue(nullptr);
                                  return;
                                }
                                preparedItem.SetValue(CoreGame::StandardContainersExtension::Find(
                                    GameModelsRoot::BmInventory().ValuableElements().Elements(),
                                    id));
                              }),
      false);
}

BM_InvTokenPackageItem::~BM_InvTokenPackageItem() {
  KillLifeToken();
}

}  // namespace GameModels
