#pragma once
// BM_LevelEntranceTask: come into the level or go out of it through an entrance.
#include <optional>
#include <string>
#include <string_view>

#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_LevelEntranceTask : public BM_Task {
 public:
  BM_LevelEntranceTask(std::string_view id,
                       IBM_InteractionObject* target,
                       std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)) {}
};

}  // namespace GameModels::Base::Level::AI::Tasks
