#pragma once
// BM_Chest: the player's chests of one type. Valid data has a non-zero
// count; Reset answers false, so a type whose count reaches 0 or that the
// document stops listing is dropped (a later chest of the type is a new
// element). The view data of the config entry's name must exist; a chest
// type without config entry, or a name without view data, is "Element with
// <id or name> not found." at construction.
//
// GetOperationData_OpenChest: the operation "OpenChest:<type id>", shared by
// every place that opens this chest type; its request factory queues an
// OpenChestRequest.
#include <cstdint>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace client_view_data {
class ViewData_Chest;
}  // namespace client_view_data
namespace config_game {
class ChestType;
}  // namespace config_game
namespace pdata {
class ChestEntry;
}  // namespace pdata

namespace GameModels {

class M_AbstractOperationData;

class BM_Chest final : public CoreGame::UpdatableObject,
                       public CoreGame::IUpdatableObject<pdata::ChestEntry> {
 public:
  explicit BM_Chest(uint32_t chestTypeId);
  ~BM_Chest() override;

  uint32_t ChestTypeId() const { return chestTypeIdValue; }
  const config_game::ChestType* StaticData() const { return staticData; }
  CoreGame::IEventedProperty<BM_Chest, uint32_t>& Count() { return count; }
  const client_view_data::ViewData_Chest& ViewData() const { return *viewData; }

  bool IsValidData(const pdata::ChestEntry& entry) override;
  void UpdateData(const pdata::ChestEntry& entry) override;
  bool Reset() override { return false; }

  M_AbstractOperationData& GetOperationData_OpenChest();

 private:
  uint32_t chestTypeIdValue;
  const config_game::ChestType* staticData;
  CoreGame::EventedProperty<BM_Chest, uint32_t> count;
  const client_view_data::ViewData_Chest* viewData;
};

}  // namespace GameModels
