#pragma once
// UI_FoodTruckScreen_Frame: the food truck screen's frame; the content
// finds its task itself each time it shows. Main thread only.
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/tasks/UI_FoodTruckScreen.h"

namespace CoreGame {

class UI_FoodTruckScreen_Frame : public UI_Screen_Specific<UI_FoodTruckScreen> {
 public:
  ~UI_FoodTruckScreen_Frame() override { MarkDestroyed(); }
};

}  // namespace CoreGame
