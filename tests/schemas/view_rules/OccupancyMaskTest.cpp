/*
 * Checks how a flat list of mask values becomes a matrix of occupied cells. The values run row by
 * row from the top of the grid, while matrix y counts from the bottom, so rows are flipped on the
 * way. BuildOccupancyMatrix makes a new matrix, FillOccupancy rewrites an existing one and
 * IsCellOccupied answers for a single cell straight from the mask. They share the rule that a mask
 * must hold at least width times height values.
 */
#include <initializer_list>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "schemas/view_rules/OccupancyMask.h"

namespace {

client_view_data::ViewData_EnvGridDescr Mask(std::initializer_list<int32_t> values) {
  client_view_data::ViewData_EnvGridDescr descr;
  for (int32_t v : values)
    descr.add_occupiedmask(v);
  return descr;
}

// In a grid 3 wide and 2 high, value i belongs to x = i % 3 and y = 1 - i / 3. Value 0 is
// therefore cell (0, 1) and value 5 is cell (2, 0). The matrix and the single-cell query must
// agree on all six cells.
TEST(OccupancyMask, RowsComeFromTheTop) {
  const auto descr = Mask({1, 0, 0, 0, 0, 1});
  const auto matrix = ViewRules::BuildOccupancyMatrix(&descr, 3, 2, "grid_a");
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const bool expected = (x == 0 && y == 1) || (x == 2 && y == 0);
      EXPECT_EQ(matrix.Get(x, y), expected) << x << "," << y;
      EXPECT_EQ(ViewRules::IsCellOccupied(descr, 3, 2, uint32_t(x), uint32_t(y), "grid_a"),
                expected);
    }
  }
}

TEST(OccupancyMask, PositiveValuesOccupyOthersAreFree) {
  // The first three values form the top row, y = 1, and the last three the bottom row, y = 0. Any
  // value above 0 occupies, so 2 and 100 count like 1, and -1 is free.
  const auto descr = Mask({1, 2, 100, 0, -1, 0});
  const auto matrix = ViewRules::BuildOccupancyMatrix(&descr, 3, 2, "grid_a");
  EXPECT_TRUE(matrix.Get(0, 1));
  EXPECT_TRUE(matrix.Get(1, 1));
  EXPECT_TRUE(matrix.Get(2, 1));
  EXPECT_FALSE(matrix.Get(0, 0));
  EXPECT_FALSE(matrix.Get(1, 0));
  EXPECT_FALSE(matrix.Get(2, 0));
}

TEST(OccupancyMask, ExtraValuesAreIgnored) {
  // The grid needs six values; the 1 is the seventh and has no cell to land in.
  const auto descr = Mask({0, 0, 0, 0, 0, 0, 1});
  EXPECT_TRUE(ViewRules::BuildOccupancyMatrix(&descr, 3, 2, "grid_a").All(false));
}

TEST(OccupancyMask, GridTypeWithoutEntryIsAllFree) {
  client_view_data::ViewDataEnvironmentCollection environment;
  (*environment.mutable_envgridsdescr())["grid_a"] = Mask({1, 1});
  EXPECT_NE(ViewRules::FindGridDescr(environment, "grid_a"), nullptr);
  EXPECT_EQ(ViewRules::FindGridDescr(environment, "Grid_A"), nullptr);
  // The lookup returns null for an unknown type, and null means a free grid. An existing entry
  // that is too short is an error instead.
  const auto* descr = ViewRules::FindGridDescr(environment, "grid_b");
  EXPECT_TRUE(ViewRules::BuildOccupancyMatrix(descr, 4, 4, "grid_b").All(false));
}

// A short mask is refused before any cell is written; a matrix being
// rebuilt keeps its cells.
TEST(OccupancyMask, ShortMaskIsAClearErrorAndWritesNothing) {
  const auto good = Mask({1, 1, 1, 1, 1, 1});
  const auto shortMask = Mask({1, 0, 0, 0, 0});
  try {
    ViewRules::BuildOccupancyMatrix(&shortMask, 3, 2, "grid_a");
    FAIL();
  } catch (const CoreGame::ArgumentException& e) {
    EXPECT_STREQ(e.what(),
                 "Occupancy mask of grid type 'grid_a' holds 5 values; its 3 x 2 grid needs 6. "
                 "(Parameter 'OccupiedMask')");
  }
  // The matrix starts fully occupied, so a cell cleared before the length check would show up in
  // All(true).
  auto matrix = ViewRules::BuildOccupancyMatrix(&good, 3, 2, "grid_a");
  EXPECT_THROW(ViewRules::FillOccupancy(matrix, &shortMask, "grid_a"), CoreGame::ArgumentException);
  EXPECT_TRUE(matrix.All(true));
  // Cell (0, 0) maps to value 3, which this mask of five does hold. The call still throws, so the
  // whole mask is measured and not just the value asked for.
  EXPECT_THROW(ViewRules::IsCellOccupied(shortMask, 3, 2, 0, 0, "grid_a"),
               CoreGame::ArgumentException);
  // An empty mask on a grid with cells is short too.
  const auto empty = Mask({});
  EXPECT_THROW(ViewRules::BuildOccupancyMatrix(&empty, 1, 1, "grid_a"),
               CoreGame::ArgumentException);
}

TEST(OccupancyMask, RebuildClearsFirst) {
  const auto first = Mask({1, 1, 1, 1, 1, 1});
  const auto second = Mask({0, 0, 0, 0, 0, 1});
  auto matrix = ViewRules::BuildOccupancyMatrix(&first, 3, 2, "grid_a");
  // The 1 at value 5 sets (2, 0), and (0, 1) loses its earlier mark. Without clearing first, marks
  // from the old mask would remain.
  ViewRules::FillOccupancy(matrix, &second, "grid_a");
  EXPECT_TRUE(matrix.Get(2, 0));
  EXPECT_FALSE(matrix.Get(0, 1));
  ViewRules::FillOccupancy(matrix, nullptr, "grid_a");
  EXPECT_TRUE(matrix.All(false));
}

TEST(OccupancyMask, CellsOutsideTheGridAreRefused) {
  const auto descr = Mask({1, 0, 0, 0, 0, 1});
  // Valid cells are x 0 to 2 and y 0 to 1; this and the next call each go one past an end.
  EXPECT_THROW(ViewRules::IsCellOccupied(descr, 3, 2, 3, 0, "grid_a"),
               CoreGame::IndexOutOfRangeException);
  EXPECT_THROW(ViewRules::IsCellOccupied(descr, 3, 2, 0, 2, "grid_a"),
               CoreGame::IndexOutOfRangeException);
  // The width is one more than a signed 32-bit integer can hold. It is refused even with a null
  // mask, where there are no values to count.
  EXPECT_THROW(ViewRules::BuildOccupancyMatrix(nullptr, 0x80000000u, 1, "grid_a"),
               CoreGame::ArgumentOutOfRangeException);
}

}  // namespace
