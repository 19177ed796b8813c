/*
 * Keeps the error path of the task frames out of their template, so the header needs no cooking
 * helpers.
 */
#include "view/ui/cooking/UI_TaskScreenFrame.h"

#include <string>

#include "view/ui/cooking/CookingUiHelpers.h"

namespace CoreGame {

void DropUnshownTaskScreen(ILog& log,
                           const GameModels::Base::Tasks::BM_Task& task,
                           const std::exception& error) {
  log.Error("The screen cannot show task " + std::to_string(task.TaskInvId()), error);
  CookingUi::GoBack();
}

}  // namespace CoreGame
