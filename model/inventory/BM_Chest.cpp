/*
 * Keeps the count of one chest type together with its config entry and view data, both looked up
 * once at construction. Updates from the player document change only the count, and opening goes
 * through an operation shared by type id.
 */
#include "model/inventory/BM_Chest.h"

#include "client_view_data/view_data_chests.pb.h"
#include "config_game/config_chest_types.pb.h"
#include "pdata/chests.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/text/CompositeFormatter.h"
#include "model/commerce/M_OperationsMediator.h"
#include "requests/Requester.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

namespace {
// The view data is found by the config entry's name, so a chest type the
// config lacks has none.
const client_view_data::ViewData_Chest& ChestView(uint32_t chestTypeId,
                                                  const config_game::ChestType* config) {
  // Has to come before config is dereferenced, since the constructor passes on whatever TryFind
  // gave, null included.
  if (config == nullptr) {
    throw CoreGame::NullReferenceException("Element with " + std::to_string(chestTypeId) +
                                           " not found.");
  }
  return CoreGameImpl::ClientConfigsAccessor::Instance()->ChestsData().Find(config->name());
}
}  // namespace

// Members are initialised in declaration order, so staticData is set before ChestView reads it;
// declaring viewData above it in the class would pass an unset pointer.
BM_Chest::BM_Chest(uint32_t chestTypeId)
    : chestTypeIdValue(chestTypeId),
      staticData(CoreGameImpl::GameConfigsAccessor::Instance()->ChestTypes().TryFind(chestTypeId)),
      count{this},
      viewData(&ChestView(chestTypeId, staticData)) {}

BM_Chest::~BM_Chest() {
  KillLifeToken();
}

M_AbstractOperationData& BM_Chest::GetOperationData_OpenChest() {
  // Copied so that the lambda holds no pointer to this chest: the mediator keeps the operation
  // after the chest is dropped. Type 7 gives OpenChest:7.
  const uint32_t typeId = chestTypeIdValue;
  return M_OperationsMediator::Instance().GetOperationData(
      CoreGame::CompositeFormatter::Format("OpenChest:{0}", {typeId}), [typeId] {
        tavrel::OpenChestRequest request;
        request.set_chesttypeid(typeId);
        return CoreGame::Requests::Requester::Instance()->Add(std::move(request));
      });
}

bool BM_Chest::IsValidData(const pdata::ChestEntry& entry) {
  return entry.count() != 0;
}

void BM_Chest::UpdateData(const pdata::ChestEntry& entry) {
  count.SetValue(entry.count());
}

}  // namespace GameModels
