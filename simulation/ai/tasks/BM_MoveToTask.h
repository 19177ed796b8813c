/*
 * Adds a destination to BM_Task, whose checks never look at it and follow the interaction target
 * alone.
 */
#pragma once
// BM_MoveToTask: walk or run to a world position.
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_MoveToTask : public BM_Task {
 public:
  BM_MoveToTask(std::string_view id,
                IBM_InteractionObject* target,
                const glm::vec3& moveToPosition,
                std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)), Position(moveToPosition) {}

  // A copy: changing the caller's vector later does not move the destination.
  glm::vec3 Position;
};

}  // namespace GameModels::Base::Level::AI::Tasks
