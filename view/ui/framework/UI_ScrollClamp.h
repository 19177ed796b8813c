#pragma once
// UI_ScrollClamp: where a vertical list may put its content when it scrolls
// to a target. A content shorter than its view has nowhere to go (0); a
// longer one moves between 0 (its top in view) and H - V (its bottom in
// view). The shop tabs, the bank and the suppliers list all clamp here, so a
// target past the end never pulls the list out of its view nor flips it.
namespace CoreGame::UI_ScrollClamp {

// The content offset for `wanted`, clamped to [0, max(0, contentHeight -
// viewHeight)]. A NaN wanted offset reads as 0.
float ClampContentOffset(float wanted, float contentHeight, float viewHeight);

}  // namespace CoreGame::UI_ScrollClamp
