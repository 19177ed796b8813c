/*
 * Passes items between a character and the interaction's object, with Hand doing the transfer in
 * both directions. Giving happens entirely in OnStart, while taking only checks the task class
 * there and moves the items in OnUpdate. In both, the task is completed only after Hand has
 * succeeded.
 */
#include "simulation/ai/actions/BM_GiveProductAction.h"

#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_GiveItemTask.h"
#include "simulation/ai/tasks/BM_TakeItemTask.h"

using GameModels::Base::Level::AI::Tasks::BM_GiveItemTask;
using GameModels::Base::Level::AI::Tasks::BM_TakeItemTask;

namespace {

// Moves `count` of `item` from one inventory to the other; false, moving
// nothing, when the giver lacks them.
bool Hand(IBM_InteractionObject& from,
          IBM_InteractionObject& to,
          const std::shared_ptr<const IBM_Item>& item,
          uint32_t count) {
  // The null test comes first, so the inventory is never asked for a null item.
  if (item == nullptr || !from.RemoveFromInventory(item, count))
    return false;
  // Adding waits for the removal: if the giver holds 2 and 3 are asked for, the receiver gets
  // none.
  to.AddToInventory(item, count);
  return true;
}

}  // namespace

void BM_GiveProductAction::OnStart() {
  BM_InteractionAction::OnStart();
  auto* giveTask = dynamic_cast<BM_GiveItemTask*>(&Task());
  BM_Interaction* used = Interaction();
  IBM_InteractionObject* object = used != nullptr ? used->Object() : nullptr;
  // Hand stands last in the test because it changes inventories and needs both pointers.
  if (giveTask == nullptr || object == nullptr ||
      !Hand(Owner(), *object, giveTask->Item, giveTask->Count)) {
    Finish(eResult::Failed);
    return;
  }
  giveTask->Complete(eResult::Successful);
  Finish(eResult::Successful);
}

void BM_TakeProductAction::OnStart() {
  BM_InteractionAction::OnStart();
  if (dynamic_cast<BM_TakeItemTask*>(&Task()) == nullptr)
    Finish(eResult::Failed);
}

void BM_TakeProductAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  auto* takeTask = dynamic_cast<BM_TakeItemTask*>(&Task());
  BM_Interaction* used = Interaction();
  IBM_InteractionObject* object = used != nullptr ? used->Object() : nullptr;
  if (takeTask == nullptr || object == nullptr ||
      !Hand(*object, Owner(), takeTask->Item, takeTask->Count)) {
    Finish(eResult::Failed);
    return;
  }
  takeTask->Complete(eResult::Successful);
  Finish(eResult::Successful);
}
