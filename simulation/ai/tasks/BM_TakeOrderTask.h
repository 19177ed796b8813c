/*
 * Ties an order to BM_Task and leaves its checks and completion hook as they are.
 */
#pragma once
// BM_TakeOrderTask: a waiter takes a customer's order (held weakly).
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakRef.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_TakeOrderTask : public BM_Task {
 public:
  BM_TakeOrderTask(std::string_view id,
                   IBM_InteractionObject* target,
                   CoreGame::WeakRef<GameModels::IBM_Order> order,
                   std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)), Order(std::move(order)) {}

  // The order may die while the task waits, and IsValid does not look at it, so readers must test
  // Target().
  CoreGame::WeakRef<GameModels::IBM_Order> Order;
};

}  // namespace GameModels::Base::Level::AI::Tasks
