/*
 * Ties a goal's validity and debug text to an order resolved afresh on each call, since it may
 * vanish between calls.
 */
#include "simulation/ai/BM_OrderGoal.h"

#include "core/timing/TimeStamp.h"

bool BM_OrderGoal::IsValid() {
  if (!BM_Goal::IsValid())
    return false;
  GameModels::IBM_Order* order = Order.Target();
  if (order == nullptr)
    return false;
  const CoreGame::TimeStamp* deadline = order->OrderCompleteTime();
  // An order without a deadline never expires here.
  return deadline == nullptr || !deadline->IsTimeCome();
}

std::optional<std::string> BM_OrderGoal::GetGoalSpecificDebugInfo() {
  GameModels::IBM_Order* order = Order.Target();
  return order != nullptr ? order->GetDebugInfo() : std::string("Order gone");
}
