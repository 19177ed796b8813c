#pragma once
// BM_UnableCompleteRecipeTask: a waiter tells the customer that a dish
// cannot be made. On completion, whatever the result, a fake order's
// portion still alive is skipped; a real portion is left to the back end.
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakRef.h"
#include "model/subtasks/IBM_OrderTask.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_UnableCompleteRecipeTask : public BM_Task {
 public:
  BM_UnableCompleteRecipeTask(std::string_view id,
                              IBM_InteractionObject* target,
                              CoreGame::WeakRef<GameModels::IBM_OrderTask> orderTask,
                              std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)), OrderTask(std::move(orderTask)) {}

  CoreGame::WeakRef<GameModels::IBM_OrderTask> OrderTask;

 protected:
  void OnComplete() override;
};

}  // namespace GameModels::Base::Level::AI::Tasks
