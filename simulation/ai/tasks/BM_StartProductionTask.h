#pragma once
// BM_StartProductionTask: a cook puts the fetched ingredients (`Items`) on
// a stove and starts cooking `Recipe` for `Order` ("StartProduction").
// Available while the recipe lives (then the base test); only stoves pass
// the target check. Order and recipe are held weakly.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/WeakRef.h"
#include "model/state/BM_Recipe.h"
#include "model/subtasks/IBM_Order.h"
#include "simulation/ai/IBM_Item.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_StartProductionTask : public BM_Task {
 public:
  BM_StartProductionTask(std::string_view id,
                         IBM_InteractionObject* target,
                         CoreGame::WeakRef<GameModels::IBM_Order> order,
                         CoreGame::WeakRef<GameModels::BM_Recipe> recipe,
                         std::vector<std::shared_ptr<const IBM_Item>> items,
                         std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)),
        Order(std::move(order)),
        Recipe(std::move(recipe)),
        Items(std::move(items)) {}

  bool IsAvailable(IBM_Character& user) override;
  bool AvailableTargetCheck(IBM_InteractionObject& target) override;

  CoreGame::WeakRef<GameModels::IBM_Order> Order;
  CoreGame::WeakRef<GameModels::BM_Recipe> Recipe;
  std::vector<std::shared_ptr<const IBM_Item>> Items;
};

}  // namespace GameModels::Base::Level::AI::Tasks
