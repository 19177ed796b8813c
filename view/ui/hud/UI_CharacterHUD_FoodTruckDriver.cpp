#include "view/ui/hud/UI_CharacterHUD_FoodTruckDriver.h"

#include "model/tasks/BM_Task.h"
#include "view/ui/hud/UI_InteractionElement_FoodTruckOrder.h"

namespace CoreGame {

std::type_index UI_CharacterHUD_FoodTruckDriver::OrderInteractionElementType() const {
  return typeid(UI_InteractionElement_FoodTruckOrder);
}

void UI_CharacterHUD_FoodTruckDriver::SetTask(const std::shared_ptr<Task>& taskModel,
                                              V_Character& character,
                                              ReadyCallback readyCallback) {
  UI_CharacterHUD::SetTask(taskModel, character, std::move(readyCallback));
  if (taskModel && !taskModel->IsAcceptedNow())
    taskModel->AcceptTask();
}

}  // namespace CoreGame
