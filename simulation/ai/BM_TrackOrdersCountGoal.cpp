#include "simulation/ai/BM_TrackOrdersCountGoal.h"

#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_LevelManager.h"

void BM_TrackOrdersCountGoal::OnUpdate() {
  if (IsCompleted())
    return;
  IBM_LevelManager* level = IBM_LevelManager::Instance();
  if (level == nullptr)
    return;
  if (!level->HasAvailableOrder()) {
    Complete(eResult::Failed);
    return;
  }
  // A visitor still outside when its event ends would wait at the door for
  // good: it gives up as when no order waits. One inside stays.
  const IBM_Character* visitor = Owner();
  if (visitor != nullptr && visitor->CurrentLevelArea() == nullptr &&
      level->IsVisitorOfAnEndedEvent(*visitor))
    Complete(eResult::Failed);
}

void BM_TrackOrdersCountGoal::AfterComplete() {
  if (CompletedResult() == eResult::Failed && noOrdersCallback)
    noOrdersCallback();
}
