/*
 * Polls the machine's completion variable each frame and leads its object through destruction. A
 * machine that completes by itself is stopped and removed through its load item; StartDestroy
 * instead sends the destroy event and then waits for permission. Both ways end in OnDestroy, which
 * raises the completion event and disposes the actions.
 */
#include "view/cutscenes/runtime/CS_DummyFsmLiveChecker.h"

#include "core/components/BaseUtils.h"
#include "view/cutscenes/runtime/CS_Constants.h"
#include "view/cutscenes/runtime/CS_LoadItem.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

void CS_DummyFsmLiveChecker::Init(Engine::Fsm::StateMachine& stateMachine) {
  fsm = WeakRef<Engine::Fsm::StateMachine>(&stateMachine);
  fsmRaw = &stateMachine;
  completeVariable = stateMachine.Variables().FindBool(CS_Constants::cIsCompletedFsmVariableName);
  SetReceivesFrameUpdate(true);
}

// Liveness is tested before Get, so the variable is not read once its machine is gone.
bool CS_DummyFsmLiveChecker::IsCompleteVariableTrue() const {
  return completeVariable && fsm.IsAlive() && completeVariable.Get();
}

Engine::Fsm::StateMachine* CS_DummyFsmLiveChecker::ReachableFsm() const {
  if (Engine::Fsm::StateMachine* alive = fsm.Target())
    return alive;
  if (fsmRaw == nullptr)
    return nullptr;
  // Released with this object: its components are freed only after every
  // release hook of the object ran.
  Engine::SceneObject& object = GetSceneObject();
  // Only addresses are compared, so fsmRaw is not dereferenced while its validity is unknown.
  for (size_t i = 0; i < object.ComponentCount(); ++i)
    if (&object.ComponentAt(i) == fsmRaw)
      return fsmRaw;
  return nullptr;
}

void CS_DummyFsmLiveChecker::OnFrameUpdate() {
  if (IsWaitForDestroy) {
    TryDestroyFsm();
    return;
  }
  if (IsCompleteVariableTrue()) {
    fsm.Target()->Stop();
    TryStartDestroyClearing();
  }
}

void CS_DummyFsmLiveChecker::TryDestroyFsm() {
  if (IsCompletlyDestroyed || !IsAlive())
    return;
  // A missing variable or a dead machine counts as permission here, whereas IsCompleteVariableTrue
  // returns false for both.
  if (!completeVariable || !fsm.IsAlive() || completeVariable.Get())
    BaseUtils::Destroy(&GetSceneObject());
}

void CS_DummyFsmLiveChecker::TryStartDestroyClearing() {
  if (!CS_Manager::IsAlive() || fsmRaw == nullptr)
    return;
  CS_Manager& manager = CS_Manager::Instance();
  if (CS_LoadItem* item = manager.TryGetLoadItem(GetSceneObject()))
    item->RemoveCutsceneObject(fsmRaw);
}

void CS_DummyFsmLiveChecker::StartDestroy() {
  InvokeOnDestroyOnFsm();
  // Handling the event may already have destroyed the object.
  if (IsCompletlyDestroyed)
    return;
  IsWaitForDestroy = true;
  TryDestroyFsm();
}

void CS_DummyFsmLiveChecker::InvokeOnDestroyOnFsm() {
  if (isFsmOnDestroyCalled)
    return;
  isFsmOnDestroyCalled = true;
  if (fsm.IsAlive())
    Engine::Fsm::StateMachine::SendEventToObject(GetSceneObject(),
                                                 CS_Constants::cFsmDestroyEventName);
}

void CS_DummyFsmLiveChecker::OnDestroy() {
  // Set first, so that a StartDestroy or TryDestroyFsm call reached through the load item does not
  // destroy the object again.
  IsCompletlyDestroyed = true;
  if (!IsWaitForDestroy)
    TryStartDestroyClearing();
  DisposeFsm();
}

void CS_DummyFsmLiveChecker::DisposeFsm() {
  if (isDisposed)
    return;
  // Set before the event, so a handler that calls DisposeFsm returns at once.
  isDisposed = true;
  Engine::Fsm::StateMachine* machine = ReachableFsm();
  completeFsmEvent.Invoke(this);
  if (machine != nullptr)
    machine->DisposeActions();
}

}  // namespace CoreGame
