#pragma once
// BM_OrderGoal: a goal tied to an order (real or fake, held weakly): valid
// only while the order lives and its deadline has not come.
#include <optional>
#include <string>

#include "core/events/WeakRef.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/BM_Goal.h"

class BM_OrderGoal : public BM_Goal {
 public:
  BM_OrderGoal(eSource goalSource,
               ePriority goalPriority,
               CoreGame::WeakRef<GameModels::IBM_Order> order,
               Tasks goalTasks,
               eRole role)
      : BM_Goal(goalSource, goalPriority, std::move(goalTasks), role), Order(std::move(order)) {}

  bool IsValid() override;
  std::optional<std::string> GetGoalSpecificDebugInfo() override;

  // Fixed for the goal's life: the level manager counts its pool's goals
  // by their order.
  const CoreGame::WeakRef<GameModels::IBM_Order> Order;
};
