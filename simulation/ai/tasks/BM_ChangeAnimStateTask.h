#pragma once
// BM_ChangeAnimStateTask: switch the character's animation state at the target.
#include <optional>
#include <string>
#include <string_view>

#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_ChangeAnimStateTask : public BM_Task {
 public:
  BM_ChangeAnimStateTask(std::string_view id,
                         IBM_InteractionObject* target,
                         std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)) {}
};

}  // namespace GameModels::Base::Level::AI::Tasks
