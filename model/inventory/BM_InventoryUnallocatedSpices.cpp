/*
 * Copies the type and count of a document entry into the BM_TokenCase base and accepts every entry
 * as valid.
 */
#include "model/inventory/BM_InventoryUnallocatedSpices.h"

#include "pdata/boxes.pb.h"

namespace GameModels {

bool BM_InventoryUnallocatedSpices::IsValidData(const pdata::UnallocatedSpice&) {
  return true;
}

void BM_InventoryUnallocatedSpices::UpdateData(const pdata::UnallocatedSpice& entry) {
  UpdateDataImpl(entry.tokentypeid(), entry.count());
}

}  // namespace GameModels
