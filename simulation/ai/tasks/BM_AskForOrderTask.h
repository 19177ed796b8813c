#pragma once
// BM_AskForOrderTask: a customer asks for its order (the ask-for-order action carries it out).
#include <optional>
#include <string>
#include <string_view>

#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_AskForOrderTask : public BM_Task {
 public:
  BM_AskForOrderTask(std::string_view id,
                     IBM_InteractionObject* target,
                     std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)) {}
};

}  // namespace GameModels::Base::Level::AI::Tasks
