#pragma once
// BM_Inventory: what the player owns, mirrored from the document in the
// root's pass: one valuable element per configured token (never removed),
// unplaced objects, chests, the spice boxes (the configured number, made at
// construction) and the spices waiting for a box, the hand with its cooking
// items, and the simple tokens.
//
// UpdateData, in this order: chests, unplaced objects (each only when the
// document has the part; without it their elements leave through the pass),
// tokens (existing elements only; HistoryTokens is not read), boxes (paired
// by position; the box right after the document's boxes gets CanUnlock),
// the hand, the simple tokens, then ExistedObjects (type -> count of the
// unplaced objects) is brought in step with what the document lists, so a
// type placed to its last or sold leaves it in the same update.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedProperty.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableList.h"
#include "core/properties/UpdatableObject.h"
#include "core/properties/UpdatableProperty.h"
#include "model/inventory/BM_Chest.h"
#include "model/inventory/BM_InvItem_EnvObj.h"
#include "model/inventory/BM_InvTokenPackage.h"
#include "model/inventory/BM_InventorySpicesBox.h"
#include "model/inventory/BM_InventoryUnallocatedSpices.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/inventory/BM_ValuableElement.h"

namespace pdata {
class PDataGameBase;
}

namespace GameModels {

class BM_Chest;
class BM_InvItem_EnvObj;
class BM_InvTokenPackage;
class BM_InventorySpicesBox;
class BM_InventoryUnallocatedSpices;
class BM_SimpleTokens;
class BM_ValuableElement;

class BM_Inventory final : public CoreGame::UpdatableObject {
 public:
  using EnvObjectMap =
      CoreGame::UpdatableDictionary<BM_Inventory, std::string, std::shared_ptr<BM_InvItem_EnvObj>>;
  using ValuableMap =
      CoreGame::UpdatableDictionary<BM_Inventory, std::string, std::shared_ptr<BM_ValuableElement>>;
  using BoxList = CoreGame::UpdatableList<BM_Inventory, std::shared_ptr<BM_InventorySpicesBox>>;
  using SpiceList =
      CoreGame::UpdatableList<BM_Inventory, std::shared_ptr<BM_InventoryUnallocatedSpices>>;
  using PackageProperty =
      CoreGame::UpdatableProperty<BM_Inventory, std::shared_ptr<BM_InvTokenPackage>>;
  using ChestMap = CoreGame::UpdatableDictionary<BM_Inventory, uint32_t, std::shared_ptr<BM_Chest>>;

  BM_Inventory();
  ~BM_Inventory() override;

  void UpdateData(const pdata::PDataGameBase& document);

  EnvObjectMap& InvItems_EnvObjects() { return invItemsEnvObjects; }
  ValuableMap& ValuableElements() { return valuableElements; }
  BoxList& SpicesBoxes() { return spicesBoxes; }
  SpiceList& UnallocatedSpices() { return unallocatedSpices; }
  PackageProperty& TokenPackage() { return tokenPackage; }
  CoreGame::IEventedProperty<BM_Inventory, uint32_t>& BoxesMaxCapacity() {
    return boxesMaxCapacity;
  }
  uint32_t BoxIDCounter() const { return boxIDCounter; }
  BM_SimpleTokens& SimpleTokens() const { return *simpleTokens; }
  ChestMap& Chests() { return chests; }
  const std::map<std::string, int32_t>& ExistedObjects() const { return existedObjects; }
  const std::vector<std::shared_ptr<BM_ValuableElement>>& Tickets() const { return tickets; }

 protected:
  void OnDisposed() override;

 private:
  void UpdateExistedObjects();

  std::map<std::string, int32_t> existedObjects;
  std::vector<std::shared_ptr<BM_ValuableElement>> tickets;
  ChestMap chests;
  EnvObjectMap invItemsEnvObjects;
  ValuableMap valuableElements;
  BoxList spicesBoxes;
  SpiceList unallocatedSpices;
  PackageProperty tokenPackage;
  CoreGame::EventedProperty<BM_Inventory, uint32_t> boxesMaxCapacity;
  uint32_t boxIDCounter = 0;
  std::unique_ptr<BM_SimpleTokens> simpleTokens;
};

}  // namespace GameModels
