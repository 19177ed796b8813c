/*
 * Turns a customer's order into make-product goals, all within the start call, so no progress
 * phase is needed.
 */
#include "simulation/ai/actions/BM_TakeOrderAction.h"

#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/IBM_LevelManager.h"
#include "simulation/ai/tasks/BM_TakeOrderTask.h"

using GameModels::Base::Level::AI::Tasks::BM_TakeOrderTask;

void BM_TakeOrderAction::OnStart() {
  BM_InteractionAction::OnStart();
  auto* takeTask = dynamic_cast<BM_TakeOrderTask*>(&Task());
  GameModels::IBM_Order* order = takeTask != nullptr ? takeTask->Order.Target() : nullptr;
  IBM_LevelManager* level = IBM_LevelManager::Instance();
  // A non-null order implies a take-order task, so takeTask needs no check of its own further
  // down.
  if (order == nullptr || level == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  // Empty portion slots are passed over.
  for (std::size_t i = 0; i < order->OrderPortionsCount(); ++i)
    if (GameModels::IBM_OrderTask* portion = order->OrderPortionAt(i))
      level->CreateGoal_MakeProduct(*order, *portion);
  takeTask->Complete(eResult::Successful);
  Finish(eResult::Successful);
}
