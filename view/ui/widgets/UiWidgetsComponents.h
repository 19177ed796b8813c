#pragma once
// RegisterUiWidgetsComponents: registers the congratulation cards and the
// level-up popups by their type names (RegisterUiComponents calls it).
// Main thread only.

namespace CoreGame {

void RegisterUiWidgetsComponents();

}  // namespace CoreGame
