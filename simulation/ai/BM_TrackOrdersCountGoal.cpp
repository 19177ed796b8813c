#include "simulation/ai/BM_TrackOrdersCountGoal.h"

#include "simulation/ai/IBM_LevelManager.h"

void BM_TrackOrdersCountGoal::OnUpdate() {
  if (IsCompleted())
    return;
  IBM_LevelManager* level = IBM_LevelManager::Instance();
  if (level != nullptr && !level->HasAvailableOrder())
    Complete(eResult::Failed);
}

void BM_TrackOrdersCountGoal::AfterComplete() {
  if (CompletedResult() == eResult::Failed && noOrdersCallback)
    noOrdersCallback();
}
