/*
 * Builds the player's inventory from the configs, then mirrors each document into it. The
 * constructor makes the elements whose number the configs fix, tokens and spice boxes; UpdateData
 * hands the parts of the document to their collections, which match entries by key or by position
 * and use a factory where new elements may appear. A missing part either empties its collection or
 * is passed over, depending on the part. The object counts are taken last, from what the same
 * update has applied.
 */
#include "model/inventory/BM_Inventory.h"

#include <algorithm>

#include "client_view_data/view_data_tokens.pb.h"
#include "config_game/config_boxes.pb.h"
#include "config_game/config_token_types.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_InvItem_EnvObj.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_Inventory::BM_Inventory()
    : chests{this},
      invItemsEnvObjects{this},
      valuableElements{this},
      spicesBoxes{this},
      unallocatedSpices{this},
      tokenPackage{this},
      boxesMaxCapacity{this} {
  const CoreGameImpl::GameConfigsAccessor& configs = *CoreGameImpl::GameConfigsAccessor::Instance();
  for (const auto& [id, token] : configs.Tokens()) {
    auto element = std::make_shared<BM_ValuableElement>(id, token);
    valuableElements.Add(id, element);
    // A token without view data still becomes a valuable element but cannot be a ticket. The
    // tickets list shares its elements with valuableElements, so both see the same updates.
    if (const auto* view = element->ViewDataToken()) {
      const auto& groups = view->specificgroupstype();
      if (std::find(groups.begin(), groups.end(), client_view_data::ViewData_Token::Ticket) !=
          groups.end())
        tickets.push_back(element);
    }
  }
  // Without box settings the count is 0 and no box exists; updates do not add any later, since
  // they pass no factory.
  const uint32_t boxes =
      configs.BoxesSettings() ? configs.BoxesSettings()->maxspicesboxescount() : 0;
  // Ids start at 1 while positions start at 0: a count of 3 gives ids 1, 2 and 3 at positions 0, 1
  // and 2.
  for (uint32_t id = 1; id <= boxes; ++id)
    spicesBoxes.Add(std::make_shared<BM_InventorySpicesBox>(id));
  simpleTokens = std::make_unique<BM_SimpleTokens>();
}

BM_Inventory::~BM_Inventory() {
  KillLifeToken();
}

void BM_Inventory::UpdateData(const pdata::PDataGameBase& document) {
  if (document.has_chests()) {
    chests.UpdateData(
        document.chests().chests(),
        [](const pdata::ChestEntry& entry) { return entry.chesttypeid(); },
        [](const pdata::ChestEntry& entry) {
          return std::make_shared<BM_Chest>(entry.chesttypeid());
        });
  } else {
    chests.Clear();
  }

  if (document.has_inventory()) {
    invItemsEnvObjects.UpdateData(
        document.inventory().envobjects(),
        [](const pdata::EnvObjInvEntry& entry) -> const std::string& {
          return entry.envobjtypeid();
        },
        [](const pdata::EnvObjInvEntry& entry) {
          return std::make_shared<BM_InvItem_EnvObj>(entry.envobjtypeid());
        });
  } else {
    invItemsEnvObjects.Clear();
  }

  if (document.has_tokens()) {
    valuableElements.UpdateDataNoCreate(
        document.tokens().actualtokens(),
        [](const pdata::TokenEntry& entry) -> const std::string& { return entry.tokentypeid(); });
  }

  if (document.has_boxes()) {
    const pdata::Boxes& boxes = document.boxes();
    spicesBoxes.UpdateDataNoCreate(boxes.list());
    const auto& all = spicesBoxes.Elements();
    // With 2 boxes in the document, position 2 (the third box) becomes unlockable and the others
    // are set to false. When the document already holds as many boxes as are configured, no
    // position matches and none is marked.
    for (size_t i = 0; i < all.size(); ++i)
      all[i]->UpdateCanUnlockStatus(i == static_cast<size_t>(boxes.list_size()));
    // Pairing is by position, so there is no key function and the factory ignores the entry; type
    // and count arrive through the element's own UpdateData.
    unallocatedSpices.UpdateData(boxes.unallocatedspices(), [](const pdata::UnallocatedSpice&) {
      return std::make_shared<BM_InventoryUnallocatedSpices>();
    });
    boxesMaxCapacity.SetValue(boxes.boxescapacity());
    boxIDCounter = boxes.boxidcounter();
  }

  if (document.has_hand())
    tokenPackage.UpdateData(document.hand());

  if (document.has_simpletokens())
    simpleTokens->UpdateData(document);

  UpdateExistedObjects();
}

void BM_Inventory::UpdateExistedObjects() {
  // Only what the document still holds: ForEach leaves out the entries the
  // running pass will drop (a type placed to its last or no longer listed),
  // whose Count still reads what they held before. Zeroed rather than
  // cleared, and types left at zero dropped after, so the same types cost
  // no allocation.
  for (auto& [type, count] : existedObjects)
    count = 0;
  // Example: with chair 2 and lamp 1 counted before and a document listing chair 1 and table 4,
  // the zeroed map becomes chair 1, lamp 0, table 4, and the erase below drops lamp.
  invItemsEnvObjects.ForEach([this](const EnvObjectMap::KeyValuePair& pair) {
    existedObjects[pair.first] = static_cast<int32_t>(pair.second->Count().Value());
  });
  std::erase_if(existedObjects, [](const auto& entry) { return entry.second == 0; });
}

void BM_Inventory::OnDisposed() {
  invItemsEnvObjects.Dispose();
  valuableElements.Dispose();
  spicesBoxes.Dispose();
  unallocatedSpices.Dispose();
  tokenPackage.Dispose();
}

}  // namespace GameModels
