/*
 * Holds the count of one object type in an evented property, checked and refreshed from the
 * matching inventory entry.
 */
#include "model/inventory/BM_InvItem_EnvObj.h"

#include "pdata/inventory.pb.h"

namespace GameModels {

BM_InvItem_EnvObj::BM_InvItem_EnvObj(std::string envObjTypeId)
    : envObjTypeID(std::move(envObjTypeId)), count{this} {}

bool BM_InvItem_EnvObj::IsValidData(const pdata::EnvObjInvEntry& entry) {
  return entry.count() != 0;
}

void BM_InvItem_EnvObj::UpdateData(const pdata::EnvObjInvEntry& entry) {
  count.SetValue(entry.count());
}

}  // namespace GameModels
