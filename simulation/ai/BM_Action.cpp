/*
 * Drives an action's state and its two clocks, leaving the actual work to the virtual hooks.
 * Update lets CheckState settle the state first, so an action resumed by the base Resume goes on
 * to OnUpdate in the same call.
 */
#include "simulation/ai/BM_Action.h"

#include "simulation/ai/IBM_Character.h"

BM_Action::BM_Action(const SD_Action& data, IBM_Character& character)
    : owner(character), staticData(data) {}

void BM_Action::Start() {
  progressDuration = 0.0f;
  waitingTime = 0.0f;
  state = eProcessState::InProgress;
  OnStart();
}

void BM_Action::Update(float deltaTime) {
  if (state == eProcessState::Completed)
    return;
  CheckState(deltaTime);
  if (state != eProcessState::InProgress)
    return;
  OnUpdate(deltaTime);
  if (staticData.Duration > 0.0f) {
    // Tested before the delta is added: with Duration 1.0 and deltas of 0.5, the clock reads 0,
    // 0.5 and 1.0 at this test, so the third update finishes.
    if (progressDuration >= staticData.Duration)
      Finish(GetProgressFinishedResult());
    progressDuration += deltaTime;
  }
}

void BM_Action::CheckState(float deltaTime) {
  if (state == eProcessState::InProgress) {
    if (!CanProgress())
      state = eProcessState::InWaiting;
  } else if (state == eProcessState::InWaiting) {
    if (CanProgress()) {
      Resume();
    } else if (waitingTime >= staticData.WaitingDuration) {
      Finish(eResult::Failed);
    } else {
      OnWait();
      waitingTime += deltaTime;
    }
  }
}

void BM_Action::Finish(eResult resultType) {
  // State and result are set and the subscriptions ended before OnFinish, so an override already
  // sees the final values.
  state = eProcessState::Completed;
  result = resultType;
  weakCallbacks.Dispose();
  OnFinish(resultType);
}

void BM_Action::Break() {
  owner.SetPriorityPosition(false);
  weakCallbacks.Dispose();
  OnBreak();
}

void BM_Action::Wait() {
  state = eProcessState::InWaiting;
}

void BM_Action::Resume() {
  state = eProcessState::InProgress;
  waitingTime = 0.0f;
}
