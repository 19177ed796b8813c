/*
 * Carries a scene node as plain data on top of BM_Task, whose checks and empty completion hook
 * apply unchanged.
 */
#pragma once
// BM_LookAtTask: face a scene node (held weakly).
#include <optional>
#include <string>
#include <string_view>

#include "core/events/WeakRef.h"
#include "engine/scene/SceneObject.h"
#include "simulation/ai/tasks/BM_Task.h"

namespace GameModels::Base::Level::AI::Tasks {

class BM_LookAtTask : public BM_Task {
 public:
  BM_LookAtTask(std::string_view id,
                IBM_InteractionObject* target,
                Engine::SceneObject* lookTarget,
                std::optional<std::string> usePointName = std::nullopt)
      : BM_Task(id, target, std::move(usePointName)), LookTarget(lookTarget) {}

  // Target() gives null once the node is gone, so test it at each use.
  CoreGame::WeakRef<Engine::SceneObject> LookTarget;
};

}  // namespace GameModels::Base::Level::AI::Tasks
