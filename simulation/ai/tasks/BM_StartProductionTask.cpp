/*
 * Narrows BM_Task's availability test to a living recipe and a stove.
 */
#include "simulation/ai/tasks/BM_StartProductionTask.h"

#include "simulation/ai/IBM_StoveInteractionObject.h"

namespace GameModels::Base::Level::AI::Tasks {

bool BM_StartProductionTask::IsAvailable(IBM_Character& user) {
  // A dead recipe ends the test before any target is asked.
  return Recipe.IsAlive() && BM_Task::IsAvailable(user);
}

bool BM_StartProductionTask::AvailableTargetCheck(IBM_InteractionObject& target) {
  return dynamic_cast<IBM_StoveInteractionObject*>(&target) != nullptr;
}

}  // namespace GameModels::Base::Level::AI::Tasks
