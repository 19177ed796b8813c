/*
 * Reads the branch index on entry and passes it to the manager before finishing.
 */
#include "view/cutscenes/actions/flow/CS_CompleteStage.h"

#include "view/cutscenes/runtime/CS_Manager.h"

namespace CoreGame {

void CS_CompleteStage::OnEnterImpl() {
  CS_Manager::Instance().CompleteStage(Owner(), selectedBranchIdx.Get());
  Finish();
}

}  // namespace CoreGame
