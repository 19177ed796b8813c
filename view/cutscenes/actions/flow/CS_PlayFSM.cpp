/*
 * Entry asks the manager to load the nested machine, the load callback fills the fields, and
 * OnUpdate polls them to decide when the state may end. isLoaded is the gate between the two
 * halves: until the callback has run, updates do nothing.
 */
#include "view/cutscenes/actions/flow/CS_PlayFSM.h"

#include "engine/fsm/StateMachine.h"
#include "view/cutscenes/runtime/CS_Constants.h"
#include "view/cutscenes/runtime/CS_DummyFsmLiveChecker.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

std::optional<std::string> CS_PlayFSM::Validate() const {
  if (IsNullOrNone(targetFsm))
    return std::string("'targetFsm' is null.");
  return std::nullopt;
}

void CS_PlayFSM::OnEnterImpl() {
  isCompleteEventSet = !completeEvent.empty();
  CS_Manager::Instance().LoadFsm(
      Owner(), targetFsm.Get(),
      CS_LoadItem::LoadedCallback(WeakCallbacks(), [this](Engine::Fsm::StateMachine* machine,
                                                          CS_DummyFsmLiveChecker* checker) {
        // Set before the null test, so that a load which yields no machine still opens the gate in
        // OnUpdate.
        isLoaded = true;
        if (machine == nullptr)
          return;
        nested = WeakRef<Engine::Fsm::StateMachine>(machine);
        resultFSM.Set(&machine->GetSceneObject());
        isInitedVar = machine->Variables().FindBool(CS_Constants::cIsInitedFsmVariableName);
        if (isCompleteEventSet && checker != nullptr)
          checker->CompleteFsmEvent().AddListener(
              WeakCallbacks(), [this](CS_DummyFsmLiveChecker*) { SendEvent(completeEvent); });
      }));
}

void CS_PlayFSM::OnUpdate() {
  if (!IsEntered() || IsFinished() || !isLoaded)
    return;
  // The order matters: the variable belongs to the nested machine, so its life is tested before
  // Get() reads the value.
  if (!isInitedVar || !nested.IsAlive() || isInitedVar.Get())
    Finish();
}

}  // namespace CoreGame
