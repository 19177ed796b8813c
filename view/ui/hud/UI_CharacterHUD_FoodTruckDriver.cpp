#include "view/ui/hud/UI_CharacterHUD_FoodTruckDriver.h"

#include "model/commerce/M_AbstractOperationData.h"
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
  // Through the task's accept operation, as the truck's stand accepts it:
  // the two meet a new task in one frame, and the operation's active
  // request keeps the second from sending another.
  if (taskModel && !taskModel->IsAcceptedNow())
    taskModel->GetOperationData_AcceptTask().CreateRequest();
}

}  // namespace CoreGame
