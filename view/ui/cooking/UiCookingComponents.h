#pragma once
// RegisterUiCookingComponents: registers the order rows, the order screens
// and the recipe popups by their type names (RegisterUiComponents calls
// it). Main thread only.

namespace CoreGame {

void RegisterUiCookingComponents();

}  // namespace CoreGame
