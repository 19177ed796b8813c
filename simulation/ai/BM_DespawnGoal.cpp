/*
 * Removes the owner in the last step of BM_Goal::Complete, after the completion listeners have
 * run.
 */
#include "simulation/ai/BM_DespawnGoal.h"

#include "simulation/ai/IBM_Character.h"

void BM_DespawnGoal::AfterComplete() {
  IBM_Character* character = Owner();
  if (character != nullptr && CompletedResult() == eResult::Successful)
    character->Remove();
}
