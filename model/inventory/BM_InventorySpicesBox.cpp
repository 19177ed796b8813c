/*
 * Switches a spice box between holding a document entry, which unlocks it, and the locked state
 * set by Reset, with type and count kept in the BM_TokenCase base.
 */
#include "model/inventory/BM_InventorySpicesBox.h"

#include "pdata/boxes.pb.h"

namespace GameModels {

BM_InventorySpicesBox::BM_InventorySpicesBox(uint32_t boxInvId)
    : boxInvID(boxInvId), isLocked{this}, canUnlock{this} {}

void BM_InventorySpicesBox::UpdateData(const pdata::SpicesBoxEntry& entry) {
  boxInvID = entry.boxinvid();
  UpdateDataImpl(entry.tokentypeid(), entry.count());
  // Comes last, so a listener to the unlocking already finds the new id and contents.
  isLocked.SetValue(false);
}

bool BM_InventorySpicesBox::Reset() {
  ResetImpl();
  isLocked.SetValue(true);
  return true;
}

std::string BM_InventorySpicesBox::ToString() const {
  return std::string(ClassName()) + ": { BoxInvID: " + std::to_string(boxInvID) +
         ",  isLocked: " + isLocked.ToString() + ",  CanUnlock: " + canUnlock.ToString() +
         ",   };\n" + BM_TokenCase::ToString();
}

}  // namespace GameModels
