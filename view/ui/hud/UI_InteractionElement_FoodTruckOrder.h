#pragma once
// UI_InteractionElement_FoodTruckOrder: the order bubble over the food-truck
// driver and the driver's stand. It opens the food-truck screen instead of
// the order screen, and hides while the world is in edit mode (shown again
// when it ends; a bubble made during edit mode starts hidden). Once every
// order is served and the task waits for its chest to be claimed, a tap
// opens the food-truck screen too, the one place the chest is claimed.
// Main thread only.
#include "view/ui/hud/UI_InteractionElement_Order.h"

namespace CoreGame {

class UI_InteractionElement_FoodTruckOrder : public UI_InteractionElement_Order {
 public:
  bool IsReadyToInteract() override;
  void StartInteract() override;

 protected:
  void OnInit() override;
  void OpenOrderScreen() override;
};

}  // namespace CoreGame
