#pragma once
// BM_InventorySpicesBox: one box of the spice storage. The inventory makes
// the configured number of boxes (ids 1 upward) and pairs them with the
// document's boxes by position: a box that gets an entry is unlocked and
// takes its id and contents; the others are reset to locked by the pass and
// keep their last id. Boxes are never dropped. CanUnlock marks the next box
// that may be unlocked.
#include <cstdint>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "model/inventory/BM_TokenCase.h"

namespace pdata {
class SpicesBoxEntry;
}  // namespace pdata

namespace GameModels {

class BM_InventorySpicesBox final : public BM_TokenCase,
                                    public CoreGame::IUpdatableObject<pdata::SpicesBoxEntry> {
 public:
  explicit BM_InventorySpicesBox(uint32_t boxInvId);

  uint32_t BoxInvID() const { return boxInvID; }
  CoreGame::IEventedProperty<BM_InventorySpicesBox, bool>& IsLocked() { return isLocked; }
  CoreGame::IEventedProperty<BM_InventorySpicesBox, bool>& CanUnlock() { return canUnlock; }

  bool IsValidData(const pdata::SpicesBoxEntry&) override { return true; }
  void UpdateData(const pdata::SpicesBoxEntry& entry) override;
  bool Reset() override;
  void UpdateCanUnlockStatus(bool value) { canUnlock.SetValue(value); }
  std::string ToString() const override;

 protected:
  const char* ClassName() const override { return "BM_InventorySpicesBox"; }

 private:
  uint32_t boxInvID;
  CoreGame::EventedProperty<BM_InventorySpicesBox, bool> isLocked;
  CoreGame::EventedProperty<BM_InventorySpicesBox, bool> canUnlock;
};

}  // namespace GameModels
