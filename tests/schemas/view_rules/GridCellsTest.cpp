/*
 * Checks how a grid group gets its cell size, whether it counts as a slot or rotatable grid, and
 * how cell counts and world positions convert with that size. The tests fill a small global view
 * data message and pass it, or a bare size, to the ViewRules functions. Reading a size and
 * dividing by it are separate steps with separate failures: the read needs grid data to be
 * present, the division needs a finite size above 0.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/GridCells.h"

namespace {

using config_game::EnvGridGroupType;

// The three sizes go in as floors, walls, slots. Tests pass different values where they must tell
// which family answered.
client_view_data::ViewDataGlobal Global(float floors, float walls, float slots) {
  client_view_data::ViewDataGlobal data;
  auto* grid = data.mutable_griddata();
  grid->set_gridcellsize_floors(floors);
  grid->set_gridcellsize_walls(walls);
  grid->set_gridcellsize_slots(slots);
  return data;
}

TEST(GridCells, EachGroupTakesItsFamilysSize) {
  // The sizes are powers of two, which float holds exactly, so the comparisons below can use
  // EXPECT_EQ without a tolerance.
  const auto data = Global(0.5f, 0.25f, 0.125f);
  struct Case {
    EnvGridGroupType group;
    float size;
    bool slot;
    bool rotatable;
  };
  const Case cases[] = {
      {config_game::EnvGridGroupType_Floor, 0.5f, false, true},
      {config_game::EnvGridGroupType_Wall, 0.25f, false, false},
      {config_game::EnvGridGroupType_ToppingSmall, 0.125f, true, false},
      {config_game::EnvGridGroupType_Tables, 0.125f, true, false},
      {config_game::EnvGridGroupType_GastroFloor, 0.5f, false, true},
      {config_game::EnvGridGroupType_GastroTopping, 0.125f, true, false},
      {config_game::EnvGridGroupType_BarTables, 0.125f, true, false},
      {config_game::EnvGridGroupType_ToppingMedium, 0.125f, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ViewRules::GetGridCellSize(data, c.group), c.size) << c.group;
    EXPECT_EQ(ViewRules::IsSlotGrid(c.group), c.slot) << c.group;
    EXPECT_EQ(ViewRules::IsRotatableGridType(c.group), c.rotatable) << c.group;
  }
  // Walls only change wall grids.
  const auto walls = Global(0.5f, 3.0f, 0.125f);
  EXPECT_EQ(ViewRules::GetGridCellSize(walls, config_game::EnvGridGroupType_Wall), 3.0f);
  EXPECT_EQ(ViewRules::GetGridCellSize(walls, config_game::EnvGridGroupType_Floor), 0.5f);
  EXPECT_EQ(ViewRules::GetGridCellSize(walls, config_game::EnvGridGroupType_Tables), 0.125f);
}

TEST(GridCells, GroupAboveSevenIsNotImplemented) {
  const auto data = Global(1, 1, 1);
  EXPECT_THROW(ViewRules::GetGridCellSize(data, static_cast<EnvGridGroupType>(8)),
               CoreGame::NotImplementedException);
  // The cast to -1 guards the lower end: a check for values above 7 alone would let it through.
  EXPECT_THROW(ViewRules::GetGridCellSize(data, static_cast<EnvGridGroupType>(-1)),
               CoreGame::NotImplementedException);
}

TEST(GridCells, MissingGridDataIsAClearError) {
  // The message is left without its GridData submessage. That is an error, unlike a GridData that
  // is present with unset fields, which reads as 0.
  client_view_data::ViewDataGlobal data;
  try {
    ViewRules::GetGridCellSize(data, config_game::EnvGridGroupType_Floor);
    FAIL();
  } catch (const CoreGame::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "View data 'view_data_global' has no GridData.");
  }
}

TEST(GridCells, SpansAreCellsTimesSize) {
  EXPECT_EQ(ViewRules::GridWorldSize(4, 3, 0.5f), glm::vec2(2.0f, 1.5f));
  EXPECT_EQ(ViewRules::FootprintWorldSize(2, 2, 0.5f), glm::vec2(1.0f, 1.0f));
  EXPECT_EQ(ViewRules::CellOfPosition({1.2f, 0.7f}, 0.5f), glm::ivec2(2, 1));
  // Cells are found by rounding down: -0.1 / 0.5 is -0.2 and lands in cell -1. Truncation would
  // give 0 and merge the cells on both sides of the origin.
  EXPECT_EQ(ViewRules::CellOfPosition({-0.1f, 0.0f}, 0.5f), glm::ivec2(-1, 0));
}

// An absent field reads 0 and is returned as stored; only the division
// refuses it.
TEST(GridCells, ZeroSizeIsReturnedButNeverDividedBy) {
  client_view_data::ViewDataGlobal data;
  data.mutable_griddata();
  EXPECT_EQ(ViewRules::GetGridCellSize(data, config_game::EnvGridGroupType_Wall), 0.0f);
  EXPECT_EQ(ViewRules::GridWorldSize(4, 3, 0.0f), glm::vec2(0.0f, 0.0f));
  // NaN needs a check of its own kind, since a test such as size <= 0 is false for it.
  for (float bad : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(ViewRules::CellOfPosition({1, 1}, bad), CoreGame::ArgumentOutOfRangeException)
        << bad;
  }
  try {
    ViewRules::CellOfPosition({1, 1}, 0.0f);
  } catch (const CoreGame::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "cellSize");
    EXPECT_STREQ(e.what(),
                 "Grid cell size must be a finite value above 0, got 0. (Parameter 'cellSize')");
  }
  // A tiny size cannot make an out-of-range cell index.
  EXPECT_THROW(ViewRules::CellOfPosition({1e30f, 0}, 1e-30f),
               CoreGame::ArgumentOutOfRangeException);
}

}  // namespace
