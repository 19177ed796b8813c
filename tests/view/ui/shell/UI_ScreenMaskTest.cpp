/*
 * Checks the table that decides which widgets each screen of the main game enables, and the
 * numbers and names of the screen and widget types that index it. A screen picks the row and a
 * widget the column, 31 by 25. Some rows are compared as whole lists through EnabledOn, the main
 * screen's row cell by cell, and the raw cells by position and by their sum, so the tests lean on
 * the enum order throughout.
 */
#include <vector>

#include <gtest/gtest.h>

#include "view/ui/shell/UI_ScreenMask.h"

namespace CoreGame {
namespace {

// Walks the widgets by rising number, so the result is sorted that way and the expected lists must
// be too. Comparing whole lists catches a widget too many as well as one missing.
std::vector<eWidgetType> EnabledOn(eScreenType screen) {
  std::vector<eWidgetType> out;
  auto mask = BuildMainGameScreenMask();
  for (size_t w = 0; w < cWidgetTypesCount; ++w)
    if (mask[static_cast<size_t>(screen)][w])
      out.push_back(static_cast<eWidgetType>(w));
  return out;
}

TEST(UI_ScreenMaskTest, RowsEnableTheListedWidgets) {
  using W = eWidgetType;
  struct Case {
    eScreenType screen;
    std::vector<W> enabled;
  };
  const std::vector<Case> cases = {
      {eScreenType::LocalMission,
       {W::HUD_Top, W::Tips, W::MainMenu, W::ExchangeTokens, W::MessageBox,
        W::WaitingForProcessing}},
      {eScreenType::SpiceStorage,
       {W::Hand, W::HUD_Top, W::Tips, W::MainMenu, W::OpenRecipe, W::ExchangeTokens, W::MessageBox,
        W::WaitingForProcessing}},
      {eScreenType::EnvEditor,
       {W::HUD_Top, W::Tips, W::MainMenu, W::ExchangeTokens, W::MessageBox, W::EditEnvObj,
        W::ObjectStyle, W::WaitingForProcessing}},
      {eScreenType::CutsceneMode,
       {W::MainMenu, W::Cinematic, W::ExchangeTokens, W::MessageBox, W::WaitingForProcessing}},
      {eScreenType::LootBox,
       {W::HUD_Top, W::HUD_Bottom, W::MainMenu, W::MessageBox, W::WaitingForProcessing}},
      {eScreenType::Video, {W::WaitingForProcessing}},
      {eScreenType::Welcome, {W::WaitingForProcessing}},
      {eScreenType::Chapters, {W::WaitingForProcessing}},
      {eScreenType::Settings, {W::MainMenu, W::WaitingForProcessing}},
      {eScreenType::OffersToBuy, {W::HUD_Top, W::WaitingForProcessing}},
      {eScreenType::BuySingleLotScreen,
       {W::ExchangeTokens, W::MessageBox, W::WaitingForProcessing}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EnabledOn(c.screen), c.enabled) << ToString(c.screen);
}

TEST(UI_ScreenMaskTest, MainScreenEnablesAllButThreeAndEveryScreenTheWaitingIndicator) {
  auto mask = BuildMainGameScreenMask();
  for (size_t w = 0; w < cWidgetTypesCount; ++w) {
    auto type = static_cast<eWidgetType>(w);
    bool off = type == eWidgetType::Cinematic || type == eWidgetType::EditEnvObj ||
               type == eWidgetType::ObjectStyle;
    EXPECT_EQ(mask[0][w], !off) << ToString(type);
  }
  size_t handScreens = 0;
  size_t cinematicScreens = 0;
  for (size_t s = 0; s < cScreenTypesCount; ++s) {
    EXPECT_TRUE(mask[s][static_cast<size_t>(eWidgetType::WaitingForProcessing)]) << s;
    handScreens += mask[s][static_cast<size_t>(eWidgetType::Hand)] ? 1u : 0u;
    cinematicScreens += mask[s][static_cast<size_t>(eWidgetType::Cinematic)] ? 1u : 0u;
  }
  // The two are the main screen and SpiceStorage; the one with Cinematic is CutsceneMode.
  EXPECT_EQ(handScreens, 2u);
  EXPECT_EQ(cinematicScreens, 1u);
}

TEST(UI_ScreenMaskTest, CellsAreStoredRowAfterRow) {
  const auto& cells = MainGameScreenMaskCells();
  ASSERT_EQ(cells.size(), 775u);
  size_t ones = 0;
  for (uint8_t c : cells) {
    // With cells of 0 or 1, the sum below is the number of enabled cells.
    EXPECT_LE(c, 1);
    ones += c;
  }
  // Row 6 (the environment editor) holds EditEnvObj at cell 11.
  EXPECT_EQ(cells[6 * 25 + 11], 1);
  // The index is row * 25 + column: 6 * 25 + 11 = 161 is on, and the same column one row up, 5 *
  // 25 + 11 = 136, is off.
  EXPECT_EQ(cells[5 * 25 + 11], 0);
  // One term for each screen in enum order, 157 together: the first is the main screen's 25 - 3 =
  // 22, the seventh the editor's 8. Enabling one more widget on a screen raises its term by one.
  EXPECT_EQ(ones, 22u + 6u + 8u + 6u + 4u + 4u + 8u + 6u + 5u + 3u + 6u + 4u + 6u + 6u + 6u + 6u +
                      5u + 5u + 1u + 5u + 4u + 2u + 5u + 2u + 6u + 6u + 1u + 1u + 3u + 2u + 3u);
}

TEST(UI_ElementTypesTest, NamesAndNumbersAreFixed) {
  EXPECT_EQ(ToString(eScreenType::Ovenry), "Ovenry");
  EXPECT_EQ(ToString(eScreenType::__Unused_0), "__Unused_0");
  EXPECT_EQ(static_cast<int>(eScreenType::BuySingleLotScreen), 30);
  EXPECT_EQ(ToString(eScreenType::BuySingleLotScreen), "BuySingleLotScreen");
  EXPECT_EQ(ToString(eWidgetType::Hand), "Hand");
  EXPECT_EQ(ToString(eWidgetType::HUD_MiddleRight), "HUD_MiddleRight");
  EXPECT_EQ(static_cast<int>(eWidgetType::RateRequest), 24);
  EXPECT_EQ(ToString(eWidgetType::RateRequest), "RateRequest");
  // 31 is one past the last screen and -1 lies before the first widget; with no name to give,
  // ToString prints the number.
  EXPECT_EQ(ToString(static_cast<eScreenType>(31)), "31");
  EXPECT_EQ(ToString(static_cast<eWidgetType>(-1)), "-1");
}

}  // namespace
}  // namespace CoreGame
