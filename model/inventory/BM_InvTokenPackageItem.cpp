/*
 * Turns the token type id of a hand item into the inventory element shown in the slot. UpdateData
 * only stores the id; the listener registered in the constructor then looks the element up through
 * GameModelsRoot and puts it, or null, into preparedItem.
 */
#include "model/inventory/BM_InvTokenPackageItem.h"

#include "pdata/inventory.pb.h"

#include "core/Exceptions.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_ValuableElement.h"
#include "model/state/GameModelsRoot.h"

namespace GameModels {

BM_InvTokenPackageItem::BM_InvTokenPackageItem() : tokenTypeId{this}, preparedItem{this} {
  using Arg = CoreGame::IEventedProperty<BM_InvTokenPackageItem, std::string>::EventArg;
  tokenTypeId.InstantChangeEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<Arg>(
          this,
          [this](Arg changed) {
            const std::string& id = changed->Value();
            const auto& elements = GameModelsRoot::BmInventory().ValuableElements().Elements();
            // An empty id skips the lookup, so emptying a slot gives null without an error, while
            // an unknown id gives null and goes on to the throw.
            auto it = id.empty() ? elements.end() : elements.find(id);
            // Has to come before the throw, after which nothing more is assigned.
            preparedItem.SetValue(it == elements.end() ? nullptr : it->second);
            // An unknown type leaves the slot empty, never showing the old item,
            // and is reported (the framework logs what a listener throws).
            if (!id.empty() && it == elements.end())
              throw CoreGame::NullReferenceException("Element with " + id + " not found.");
          }),
      false);
}

BM_InvTokenPackageItem::~BM_InvTokenPackageItem() {
  KillLifeToken();
}

bool BM_InvTokenPackageItem::IsValidData(const pdata::HandItem&) {
  return true;
}

void BM_InvTokenPackageItem::UpdateData(const pdata::HandItem& item) {
  tokenTypeId.SetValue(item.tokentypeid());
}

}  // namespace GameModels
