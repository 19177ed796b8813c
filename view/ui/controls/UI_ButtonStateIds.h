#pragma once
// The view states of the state buttons as the int ids their click listeners
// take, shared by the sources that listen through a using-declaration.
#include "view/ui/controls/UI_BuyStateButton.h"
#include "view/ui/controls/UI_StateButton.h"

namespace CoreGame::StateButtonIds {
inline constexpr int kNormal = static_cast<int>(eStateButtonViewState::Normal);
inline constexpr int kCustom = static_cast<int>(eStateButtonViewState::Custom);
}  // namespace CoreGame::StateButtonIds

namespace CoreGame::BuyButtonIds {
inline constexpr int kNormal = static_cast<int>(eBuyButtonViewState::Normal);
inline constexpr int kCustom = static_cast<int>(eBuyButtonViewState::Custom);
}  // namespace CoreGame::BuyButtonIds
