#pragma once
// UI_ScreenMask: the constant screen-widget table of the main game. Row =
// screen type, column = widget type; true means the screen enables that
// screen widget, false disables it. Stored row after row, one byte a cell
// (775 bytes). The screens controller copies it at construction.
#include <array>
#include <cstdint>

#include "view/world/ui/UI_ElementTypes.h"

namespace CoreGame {

using UI_ScreenMaskRow = std::array<bool, cWidgetTypesCount>;
using UI_ScreenMaskTable = std::array<UI_ScreenMaskRow, cScreenTypesCount>;

// The raw cells, 0 or 1, row after row.
const std::array<uint8_t, cScreenTypesCount * cWidgetTypesCount>& MainGameScreenMaskCells();

// The cells as a [screen][widget] table.
UI_ScreenMaskTable BuildMainGameScreenMask();

}  // namespace CoreGame
