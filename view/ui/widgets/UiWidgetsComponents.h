#pragma once
// RegisterUiWidgetsComponents: registers the congratulation cards and the
// level-up popups by their type names (RegisterUiComponents calls it).
// Main thread only.

namespace CoreGame {

void RegisterUiWidgetsComponents();
// The top and bottom HUD's buttons, the visitors flow and the beauty
// notification (RegisterUiWidgetsComponents calls it).
void RegisterUiHudTopComponents();

}  // namespace CoreGame
