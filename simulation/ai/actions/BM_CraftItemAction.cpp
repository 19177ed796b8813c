/*
 * Exchanges the task's items for its result in the owner's inventory, entirely within OnStart.
 */
#include "simulation/ai/actions/BM_CraftItemAction.h"

#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_CraftItemTask.h"

using GameModels::Base::Level::AI::Tasks::BM_CraftItemTask;

void BM_CraftItemAction::OnStart() {
  BM_InteractionAction::OnStart();
  auto* craftTask = dynamic_cast<BM_CraftItemTask*>(&Task());
  if (craftTask == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  // Each entry costs one unit, so an item listed twice is taken twice; null entries are passed
  // over.
  for (const auto& item : craftTask->Items)
    if (item != nullptr)
      Owner().RemoveFromInventory(item, 1);  // a missing one is skipped
  if (craftTask->ResultItem != nullptr)
    Owner().AddToInventory(craftTask->ResultItem, 1);
  craftTask->Complete(eResult::Successful);
  Finish(eResult::Successful);
}
