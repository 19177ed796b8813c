/*
 * Applies the requested animation in OnStart and, when told to wait, polls the controller in
 * OnUpdate until the state matches. OnFinish then passes the outcome to the task, whichever path
 * ended the action.
 */
#include "simulation/ai/actions/BM_ChangeAnimStateAction.h"

#include "simulation/ai/IBM_Character.h"
#include "simulation/ai/tasks/BM_ChangeAnimStateTask.h"
#include "simulation/motion/V_CharacterVisualController.h"

using GameModels::Base::Level::AI::Tasks::BM_ChangeAnimStateTask;

// The sub-state isn't compared: a request for Sit with Eat counts as reached once the controller
// is in Sit.
bool BM_ChangeAnimStateAction::InState() const {
  IV_CharacterVisualController* visual = Owner().VisualController();
  return visual != nullptr && visual->IsCurrentState(data.AnimStateType);
}

eResult BM_ChangeAnimStateAction::GetProgressFinishedResult() {
  return InState() ? eResult::Successful : eResult::Failed;
}

void BM_ChangeAnimStateAction::OnStart() {
  BM_InteractionAction::OnStart();
  IV_CharacterVisualController* visual = Owner().VisualController();
  if (visual == nullptr) {
    Finish(eResult::Failed);
    return;
  }
  if (data.ForcedAnimName.empty()) {
    visual->ChangeState(data.AnimStateType, data.AnimSubStateType);
    // When waiting, the action stays open here even if the state already matches; the next
    // OnUpdate finds that out.
    if (!data.WaitForChange)
      Finish(eResult::Successful);
    return;
  }
  visual->SetMovementState(data.ForcedMovementState);
  visual->ForcePlayAnimation(data.ForcedAnimName, data.AnimStateType, data.AnimSubStateType);
  Finish(eResult::Successful);
}

void BM_ChangeAnimStateAction::OnUpdate(float deltaTime) {
  BM_InteractionAction::OnUpdate(deltaTime);
  if (InState())
    Finish(eResult::Successful);
}

void BM_ChangeAnimStateAction::OnFinish(eResult resultType) {
  BM_InteractionAction::OnFinish(resultType);
  if (auto* changeTask = dynamic_cast<BM_ChangeAnimStateTask*>(&Task()))
    changeTask->Complete(resultType);  // a complete task stays as it was
}
