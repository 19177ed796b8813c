#pragma once
// UI_CharacterHUD_FoodTruckDriver: the food-truck driver's HUD. Its order
// bubble is a food-truck order bubble, and the first request of a bubble
// for a task not yet accepted accepts it (AcceptTaskRequest). Main thread
// only.
#include "view/ui/hud/UI_CharacterHUD.h"

namespace CoreGame {

class UI_CharacterHUD_FoodTruckDriver : public UI_CharacterHUD {
 public:
  std::type_index OrderInteractionElementType() const override;
  void SetTask(const std::shared_ptr<Task>& taskModel,
               V_Character& character,
               ReadyCallback readyCallback) override;
};

}  // namespace CoreGame
