#pragma once
// BM_InvItem_EnvObj: the unplaced objects of one type. An entry with count 0
// is not valid, and Reset answers false, so a type the document no longer
// lists (or lists with 0) leaves the inventory in the pass.
#include <cstdint>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace pdata {
class EnvObjInvEntry;
}  // namespace pdata

namespace GameModels {

class BM_InvItem_EnvObj final : public CoreGame::UpdatableObject,
                                public CoreGame::IUpdatableObject<pdata::EnvObjInvEntry> {
 public:
  explicit BM_InvItem_EnvObj(std::string envObjTypeId);

  const std::string& EnvObjTypeID() const { return envObjTypeID; }
  CoreGame::IEventedProperty<BM_InvItem_EnvObj, uint32_t>& Count() { return count; }

  bool IsValidData(const pdata::EnvObjInvEntry& entry) override;
  void UpdateData(const pdata::EnvObjInvEntry& entry) override;
  bool Reset() override { return false; }

 private:
  std::string envObjTypeID;
  CoreGame::EventedProperty<BM_InvItem_EnvObj, uint32_t> count;
};

}  // namespace GameModels
