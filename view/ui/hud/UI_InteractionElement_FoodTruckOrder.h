#pragma once
// UI_InteractionElement_FoodTruckOrder: the order bubble over the food-truck
// driver and the driver's stand. It opens the food-truck screen instead of
// the order screen, and hides while the world is in edit mode (shown again
// when it ends; a bubble made during edit mode starts hidden). Main thread
// only.
#include "view/ui/hud/UI_InteractionElement_Order.h"

namespace CoreGame {

class UI_InteractionElement_FoodTruckOrder : public UI_InteractionElement_Order {
 protected:
  void OnInit() override;
  void OpenOrderScreen() override;
};

}  // namespace CoreGame
