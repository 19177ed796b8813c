/*
 * The machine on targetFsm is only tested for presence; the release itself uses just the owner and
 * the object, and the action finishes within the same entry.
 */
#include "view/cutscenes/actions/flow/CS_ReturnObjectResultToFsm.h"

#include "engine/fsm/StateMachine.h"
#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

void CS_ReturnObjectResultToFsm::OnEnterImpl() {
  Engine::SceneObject* fsmObject = targetFsm.Get();
  Engine::SceneObject* object = targetObject.Get();
  ErrorChecker().IsNotNull(fsmObject);
  ErrorChecker().IsNotNull(object);
  ErrorChecker().IsNotNull(fsmObject->GetComponent<Engine::Fsm::StateMachine>());
  CS_Manager::Instance().UnregisterFsmResource(Owner(), *object);
  Finish();
}

}  // namespace CoreGame
