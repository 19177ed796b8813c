/*
 * Ties handing over an item to the user's inventory and, on success, to the order whose id the
 * item carries.
 */
#include "simulation/ai/tasks/BM_GiveItemTask.h"

#include "simulation/ai/BM_SimpleItem.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_LevelManager.h"

namespace GameModels::Base::Level::AI::Tasks {

bool BM_GiveItemTask::IsAvailable(IBM_Character& user) {
  // Null is tested first because the inventory check dereferences Item.
  return Item != nullptr && user.HasInInventory(*Item, Count) && BM_Task::IsAvailable(user);
}

void BM_GiveItemTask::OnComplete() {
  // Only a dish really handed over counts against its order.
  if (CompletedResult() != eResult::Successful)
    return;
  // The cast yields null for an item of another class, which then counts towards no order.
  const auto* ordered = dynamic_cast<const BM_OrderedItem*>(Item.get());
  IBM_LevelManager* level = IBM_LevelManager::Instance();
  if (ordered != nullptr && level != nullptr)
    level->TrySatisfyOrder_Fake(ordered->OrderInvId(), ordered->TypeId(), Count);
}

}  // namespace GameModels::Base::Level::AI::Tasks
