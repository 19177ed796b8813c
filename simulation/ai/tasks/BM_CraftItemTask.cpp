/*
 * Adds an inventory condition to the base availability check: a null or missing ingredient makes
 * the task unavailable at once.
 */
#include "simulation/ai/tasks/BM_CraftItemTask.h"

#include "simulation/ai/IBM_Character.h"

namespace GameModels::Base::Level::AI::Tasks {

bool BM_CraftItemTask::IsAvailable(IBM_Character& user) {
  for (const auto& item : Items)
    if (item == nullptr || !user.HasInInventory(*item, 1))
      return false;
  return BM_Task::IsAvailable(user);
}

}  // namespace GameModels::Base::Level::AI::Tasks
