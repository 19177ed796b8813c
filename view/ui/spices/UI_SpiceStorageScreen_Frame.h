#pragma once
// UI_SpiceStorageScreen_Frame: the screen frame of the spice storage screen.
// The back key leaves only while closing is possible; while the table holds
// spices it is silent (and counts as handled), unlike the close button,
// which explains. Main thread only.
#include "view/ui/framework/UI_Specific.h"
#include "view/ui/spices/UI_SpiceStorageScreen.h"

namespace CoreGame {

class UI_SpiceStorageScreen_Frame final : public UI_Screen_Specific<UI_SpiceStorageScreen> {
 public:
  bool OnBackButton() override;
  // The storage indents its content by the screen's aspect ratio.
  bool IndentsBelowTheHudItself() const override { return true; }
};

}  // namespace CoreGame
