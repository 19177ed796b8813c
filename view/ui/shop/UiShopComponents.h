#pragma once
// RegisterUiShopComponents: registers the trade lots, the shop screen, its
// tabs and toggle by their type names (RegisterUiComponents calls it).
// Main thread only.

namespace CoreGame {

void RegisterUiShopComponents();

}  // namespace CoreGame
