#pragma once
// BM_LookAtAction: turns the owner towards the look-at task's target (flat),
// or along the use point's look direction without such a task, a tenth of a
// second's worth (frame time x 10) of the way each frame, until within
// MaxErrorAngle degrees. No agent, no scene node or a gone look target
// fails at start. Completes a look-at task with its result. Fixed on its
// use point.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "simulation/ai/actions/BM_InteractionAction.h"

namespace GameModels::Base::Level::AI::Tasks {
class BM_LookAtTask;
}

class BM_LookAtAction : public BM_InteractionAction {
 public:
  using SD_LookAtAction =
      GameModels::Base::Level::AI::Interactions::Actions::StaticData::SD_LookAtAction;

  BM_LookAtAction(const SD_LookAtAction& record,
                  IBM_Character& character,
                  AITask& aiTask,
                  BM_Interaction& used)
      : BM_InteractionAction(record, character, aiTask, used), data(record) {}

  const glm::quat& DesiredRotation() const { return desiredRotation; }

 protected:
  bool CanProgress() override { return true; }
  eResult GetProgressFinishedResult() override { return eResult::Failed; }
  void OnStart() override;
  void OnUpdate(float deltaTime) override;
  void OnFinish(eResult resultType) override;

 private:
  const SD_LookAtAction& data;
  glm::vec3 lookDirection{0.0f, 0.0f, 1.0f};
  glm::quat desiredRotation{1.0f, 0.0f, 0.0f, 0.0f};
  GameModels::Base::Level::AI::Tasks::BM_LookAtTask* lookAtTask = nullptr;
};
