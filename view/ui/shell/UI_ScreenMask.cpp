/*
 * Turns hand-edited text rows into the screen-widget table while compiling. The rows are checked,
 * flattened into cCells, and then handed out either as the raw cells by reference or as a new bool
 * table by value.
 */
#include "view/ui/shell/UI_ScreenMask.h"

#include <string_view>

namespace CoreGame {

namespace {

// One text row per screen, widgets 0..24 left to right.
constexpr std::array<std::string_view, cScreenTypesCount> cRows = {
    "1111111011101111101111111",  // Ovenry
    "0010011001100000000001000",  // LocalMission
    "1010011011100000000001000",  // SpiceStorage
    "0010011001100000000001000",  // Shop
    "0000001001100000000001000",  // Recipes
    "0000001001100000000001000",  // EventDetails
    "0010011001110000010001000",  // EnvEditor
    "0010011001100000000001000",  // OrderScreen
    "0000001101100000000001000",  // CutsceneMode
    "0000000001100000000001000",  // Tablet
    "0010011001100000000001000",  // Bank
    "0000001001100000000001000",  // Conversation
    "0010011001100000000001000",  // __Unused_0
    "0010011001100000000001000",  // LevelStyleChange
    "0010011001100000000001000",  // FlowGrade
    "0010011001100000000001000",  // Suppliers
    "0010001001100000000001000",  // DailyChestTaskProcess
    "0010101000100000000001000",  // LootBox
    "0000000000000000000001000",  // Video
    "0010001001100000000001000",  // NarrativeWaitTaskDetails
    "0000001001100000000001000",  // FoodTruck
    "0000001000000000000001000",  // CharacterCard
    "0010001001100000000001000",  // DailyQuestTaskProcess
    "0000001000000000000001000",  // Settings
    "0010011001100000000001000",  // Storage
    "0010011001100000000001000",  // MultiOrders
    "0000000000000000000001000",  // Welcome
    "0000000000000000000001000",  // Chapters
    "0000000001100000000001000",  // AdvertisingCampaign
    "0010000000000000000001000",  // OffersToBuy
    "0000000001100000000001000",  // BuySingleLotScreen
};

// A forgotten row at the end of cRows would be an empty view, so the length test catches it too.
// Swapped rows pass, since only lengths and characters are tested: row order must follow the
// eScreenType values.
constexpr bool RowsWellFormed() {
  for (std::string_view row : cRows) {
    if (row.size() != cWidgetTypesCount)
      return false;
    for (char c : row)
      if (c != '0' && c != '1')
        return false;
  }
  return true;
}
// MakeCells indexes the rows without a bounds check and relies on this assertion for their length.
static_assert(RowsWellFormed(), "every mask row holds one 0 or 1 per widget type");

// The cell of screen s and widget w sits at s * cWidgetTypesCount + w. With 25 widgets,
// SpiceStorage (row 2) starts at cell 50, which holds 1 for widget 0, and cell 51 holds 0 for
// widget 1.
constexpr std::array<uint8_t, cScreenTypesCount * cWidgetTypesCount> MakeCells() {
  std::array<uint8_t, cScreenTypesCount * cWidgetTypesCount> cells{};
  for (size_t s = 0; s < cScreenTypesCount; ++s)
    for (size_t w = 0; w < cWidgetTypesCount; ++w)
      cells[s * cWidgetTypesCount + w] = cRows[s][w] == '1' ? 1 : 0;
  return cells;
}

constexpr auto cCells = MakeCells();

}  // namespace

// The cells have static storage, so the reference stays valid for the whole run.
const std::array<uint8_t, cScreenTypesCount * cWidgetTypesCount>& MainGameScreenMaskCells() {
  return cCells;
}

// Each call fills a separate table, so a caller may change its copy without touching the shared
// cells.
UI_ScreenMaskTable BuildMainGameScreenMask() {
  UI_ScreenMaskTable table{};
  for (size_t s = 0; s < cScreenTypesCount; ++s)
    for (size_t w = 0; w < cWidgetTypesCount; ++w)
      table[s][w] = cCells[s * cWidgetTypesCount + w] != 0;
  return table;
}

}  // namespace CoreGame
