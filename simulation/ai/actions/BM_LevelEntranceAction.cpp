/*
 * Takes a character through an entrance, trying in OnStart and again each time the cooldown runs
 * out. Both callers reset the cooldown after the attempt; TryUseEntrance alone decides whether to
 * complete the task and finish, or to leave both open for the next try.
 */
#include "simulation/ai/actions/BM_LevelEntranceAction.h"

#include "simulation/ai/BM_Interaction.h"
#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/IBM_LevelArea.h"
#include "simulation/ai/tasks/BM_LevelEntranceTask.h"

using GameModels::Base::Level::AI::Tasks::BM_LevelEntranceTask;

void BM_LevelEntranceAction::OnStart() {
  BM_InteractionAction::OnStart();
  if (dynamic_cast<BM_LevelEntranceTask*>(&Task()) == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  TryUseEntrance();
  tryUseEntranceCooldown = cTryUseEntranceCooldown;
}

void BM_LevelEntranceAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  if (tryUseEntranceCooldown > 0.0f)
    tryUseEntranceCooldown -= deltaTime;
  // At 0.5 s a frame, the fourth update brings the 2 s down to 0 and tries again.
  if (tryUseEntranceCooldown > 0.0f)
    return;
  TryUseEntrance();
  tryUseEntranceCooldown = cTryUseEntranceCooldown;
}

void BM_LevelEntranceAction::TryUseEntrance() {
  if (State() == eProcessState::Completed)
    return;
  BM_Interaction* used = Interaction();
  IBM_InteractionObject* entrance = used != nullptr ? used->Object() : nullptr;
  IBM_LevelArea* area = entrance != nullptr ? entrance->CurrentLevelArea() : nullptr;
  bool passed = false;
  // A refusal from GoOut is retried just like one from TryComeIn.
  if (data.ComeInside)
    passed = area != nullptr && area->TryComeIn(Owner());
  else
    passed = area == nullptr || area->GoOut(Owner());
  if (!passed)
    return;
  Task().Complete(eResult::Successful);
  Finish(eResult::Successful);
}
