#pragma once
// BM_InventoryUnallocatedSpices: spices of one type waiting for a free box,
// paired with the document's list by position; Reset answers false without
// clearing, so an element beyond the document's list is dropped.

#include "core/properties/IUpdatableObject.h"
#include "model/inventory/BM_TokenCase.h"

namespace pdata {
class UnallocatedSpice;
}  // namespace pdata

namespace GameModels {

class BM_InventoryUnallocatedSpices final
    : public BM_TokenCase,
      public CoreGame::IUpdatableObject<pdata::UnallocatedSpice> {
 public:
  bool IsValidData(const pdata::UnallocatedSpice&) override;
  void UpdateData(const pdata::UnallocatedSpice& entry) override;
  bool Reset() override { return false; }

 protected:
  const char* ClassName() const override { return "BM_InventoryUnallocatedSpices"; }
};

}  // namespace GameModels
