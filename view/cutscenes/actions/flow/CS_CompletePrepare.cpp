/*
 * Reports the owner to the manager before the action itself finishes.
 */
#include "view/cutscenes/actions/flow/CS_CompletePrepare.h"

#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

void CS_CompletePrepare::OnEnterImpl() {
  CS_Manager::Instance().CompletePrepare(Owner());
  Finish();
}

}  // namespace CoreGame
