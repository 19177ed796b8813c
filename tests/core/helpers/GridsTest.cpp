/*
 * Checks three grids: one for cells of a chosen type, one of true or false cells, and one that
 * counts additions per cell. Calls on a single cell throw outside the grid, while rectangles are
 * clipped to it. Get on the counting grid tells only whether a count is above zero, so the tests
 * remove cells again to learn how often they were added.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/Exceptions.h"
#include "core/helpers/BitMatrix2D.h"
#include "core/helpers/BitMatrixAdditive2D.h"
#include "core/helpers/GenericMatrix2D.h"

namespace CoreGame {
namespace {

// Free has to be zero: a new grid is expected to hold zero-valued cells, which the first test
// checks as Free.
enum class eTileState { Free = 0, Occupied = 1, Allow = 2, Wrong = 3, Nothing = 4 };

TEST(GenericMatrix2D, StartsEmptyAndSetsCells) {
  GenericMatrix2D<eTileState> grid(3, 2);
  EXPECT_EQ(grid.SizeX(), 3);
  EXPECT_EQ(grid.SizeY(), 2);
  EXPECT_TRUE(grid.All(eTileState::Free));
  grid.Set(2, 1, eTileState::Wrong);
  grid.Set({0, 1}, eTileState::Allow);
  EXPECT_EQ(grid.Get(2, 1), eTileState::Wrong);
  EXPECT_TRUE(grid.IsEqual(0, 1, eTileState::Allow));
  EXPECT_TRUE(grid.Any(eTileState::Wrong));
  EXPECT_FALSE(grid.Any(eTileState::Occupied));
  EXPECT_FALSE(grid.All(eTileState::Free));
  grid.Reset(eTileState::Occupied);
  EXPECT_TRUE(grid.All(eTileState::Occupied));
}

TEST(Grids, SingleCellAccessOutsideThrowsIndexError) {
  GenericMatrix2D<eTileState> generic(2, 2);
  BitMatrix2D bits(2, 2);
  BitMatrixAdditive2D additive(2, 2);
  // One step beyond each of the four edges; with size 2 the last valid index is 1.
  const std::vector<std::pair<int, int>> outside = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
  for (auto [x, y] : outside) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_THROW(generic.Get(x, y), IndexOutOfRangeException);
    EXPECT_THROW(generic.Set(x, y, eTileState::Occupied), IndexOutOfRangeException);
    EXPECT_THROW(generic.IsEqual(x, y, eTileState::Free), IndexOutOfRangeException);
    EXPECT_THROW(bits.Get(x, y), IndexOutOfRangeException);
    EXPECT_THROW(bits.Set(x, y, true), IndexOutOfRangeException);
    EXPECT_THROW(additive.Get(x, y), IndexOutOfRangeException);
    EXPECT_THROW(additive.Add(x, y), IndexOutOfRangeException);
    EXPECT_THROW(additive.Remove(x, y), IndexOutOfRangeException);
  }
  // The refused writes must not have landed in some other cell either.
  EXPECT_FALSE(bits.Any(true));
  EXPECT_TRUE(additive.Get(1, 1) == false);
}

TEST(Grids, NegativeSizeIsRefused) {
  EXPECT_THROW(BitMatrix2D(-1, 2), ArgumentOutOfRangeException);
  EXPECT_THROW(BitMatrixAdditive2D(2, -1), ArgumentOutOfRangeException);
  // A negative side is refused even when the other side is 0 and there would be no cells.
  EXPECT_THROW(GenericMatrix2D<int>(-3, 0), ArgumentOutOfRangeException);
}

TEST(Grids, ZeroSizedGrids) {
  for (auto [sx, sy] : std::vector<std::pair<int, int>>{{0, 0}, {0, 3}, {3, 0}}) {
    BitMatrix2D bits(sx, sy);
    // With no cells Any finds nothing, even for false, and All holds for every value asked.
    EXPECT_FALSE(bits.Any(false));
    EXPECT_TRUE(bits.All(true));
    bits.Reset(true);
    bits.Set({-1, -1}, {5, 5}, true);
    EXPECT_FALSE(bits.Any(true));
    GenericMatrix2D<int> generic(sx, sy);
    EXPECT_FALSE(generic.Any(0));
    EXPECT_TRUE(generic.All(7));
    BitMatrixAdditive2D additive(sx, sy);
    additive.Add({0, 0}, {4, 4});  // nothing to touch, no error
    // An empty list is long enough here because no cell needs a value.
    bits.InitLikeMask(std::vector<int32_t>{});
  }
  EXPECT_EQ(BitMatrix2D(0, 0).ToString(), "BitMatrix2D: SizeX = 0, SizeY = 0;\n");
}

TEST(Grids, RectangleOverEveryEdgeTouchesEachCellOnce) {
  BitMatrixAdditive2D additive(3, 2);
  // Covers x from -1 to 3 and y from -1 to 2, the whole grid and a border around it. Cells outside
  // must be dropped, not moved to the edge: if y = 2 were moved to y = 1, cell (1,1) would count 2
  // and survive the single removal.
  additive.Add({-1, -1}, {5, 4});
  additive.Remove(1, 1);
  // Each cell was added exactly once: one removal clears it, others stay set.
  EXPECT_FALSE(additive.Get(1, 1));
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 2; ++y)
      if (!(x == 1 && y == 1)) {
        EXPECT_TRUE(additive.Get(x, y)) << x << "," << y;
      }

  BitMatrix2D bits(3, 2);
  bits.Set({-1, -1}, {5, 4}, true);
  EXPECT_TRUE(bits.All(true));
  GenericMatrix2D<eTileState> generic(3, 2);
  generic.Set({-1, -1}, {5, 4}, eTileState::Allow);
  EXPECT_TRUE(generic.All(eTileState::Allow));
}

TEST(Grids, RectangleWithNonPositiveSizeTouchesNothing) {
  BitMatrix2D bits(3, 3);
  // One side of zero or less is enough to make the rectangle empty, whatever the other side is.
  for (glm::ivec2 size : {glm::ivec2{0, 2}, glm::ivec2{2, 0}, glm::ivec2{-1, 3}, glm::ivec2{3, -1}})
    bits.Set({0, 0}, size, true);
  EXPECT_FALSE(bits.Any(true));
}

TEST(Grids, HugeRectangleDoesNotOverflow) {
  BitMatrix2D bits(2, 2);
  // The end, 1 + INT32_MAX, does not fit in an int, so the clipping must avoid that sum. Only
  // (1,1) lies in both the rectangle and the grid.
  bits.Set({1, 1}, {INT32_MAX, INT32_MAX}, true);
  EXPECT_TRUE(bits.Get(1, 1));
  EXPECT_FALSE(bits.Get(0, 0));
}

TEST(BitMatrixAdditive2D, OverlappingRectanglesAreIndependent) {
  BitMatrixAdditive2D grid(3, 3);
  grid.Add({0, 0}, {2, 2});
  grid.Add({1, 1}, {2, 2});
  // Cell (1,1) was counted by both squares and drops from 2 to 1, so it stays set. The cells of
  // the first square alone drop to 0.
  grid.Remove({0, 0}, {2, 2});
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}})
    EXPECT_TRUE(grid.Get(x, y));
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}})
    EXPECT_FALSE(grid.Get(x, y));
}

TEST(BitMatrixAdditive2D, CountersSaturateInsteadOfWrapping) {
  BitMatrixAdditive2D grid(1, 1);
  // A count wrapped to 255 would read as set in the next check, and the Add after it would turn it
  // to 0.
  grid.Remove(0, 0);  // never added: must not wrap to 255
  EXPECT_FALSE(grid.Get(0, 0));
  grid.Add(0, 0);
  EXPECT_TRUE(grid.Get(0, 0));
  for (int i = 0; i < 300; ++i)
    grid.Add(0, 0);  // past 255 must not wrap to 0
  EXPECT_TRUE(grid.Get(0, 0));
}

TEST(BitMatrix2D, InitLikeMaskReadsRowsFromTheTop) {
  BitMatrix2D grid(2, 2);
  grid.Set(1, 1, true);
  // The first values belong to the highest y: they go to (0,1), (1,1), (0,0) and (1,0) in turn.
  // Any positive value sets a cell, so 5 works like 1.
  grid.InitLikeMask(std::vector<int32_t>{1, 0, 0, 5});
  EXPECT_TRUE(grid.Get(0, 1));
  EXPECT_TRUE(grid.Get(1, 0));
  EXPECT_FALSE(grid.Get(0, 0));
  EXPECT_FALSE(grid.Get(1, 1));  // overwritten, not OR-ed

  BitMatrix2D wide(3, 2);
  wide.InitLikeMask(std::vector<int32_t>{0, 0, 1, -4, 1, 0, 9});  // extra value ignored
  EXPECT_TRUE(wide.Get(2, 1));
  EXPECT_TRUE(wide.Get(1, 0));
  EXPECT_FALSE(wide.Get(0, 0));  // negative counts as clear
}

TEST(BitMatrix2D, InitLikeMaskShortListFailsAtFirstMissingValue) {
  BitMatrix2D grid(2, 2);
  grid.Set(1, 0, true);
  // Values are written as they are read and not rolled back: (0,1), (1,1) and (0,0) are set before
  // the missing fourth value raises the error.
  EXPECT_THROW(grid.InitLikeMask(std::vector<int32_t>{1, 1, 1}), IndexOutOfRangeException);
  EXPECT_TRUE(grid.Get(0, 1));
  EXPECT_TRUE(grid.Get(1, 1));
  EXPECT_TRUE(grid.Get(0, 0));
  EXPECT_TRUE(grid.Get(1, 0));  // never reached: keeps its old bit

  BitMatrixAdditive2D additive(2, 2);
  // Two values fill just the top row; the error comes at (0,0).
  EXPECT_THROW(additive.InitLikeMask(std::vector<int32_t>{1, 0}), IndexOutOfRangeException);
  EXPECT_TRUE(additive.Get(0, 1));
  EXPECT_FALSE(additive.Get(1, 1));
}

TEST(BitMatrixAdditive2D, InitLikeMaskAddsToCounters) {
  BitMatrixAdditive2D grid(2, 2);
  grid.Add(0, 1);
  grid.InitLikeMask(std::vector<int32_t>{1, 0, 0, 5});
  grid.Remove(0, 1);
  EXPECT_TRUE(grid.Get(0, 1));  // counted twice, removed once
  EXPECT_TRUE(grid.Get(1, 0));
  EXPECT_FALSE(grid.Get(1, 1));
  EXPECT_FALSE(grid.Get(0, 0));
}

TEST(BitMatrix2D, ToStringListsColumns) {
  BitMatrix2D grid(2, 3);
  grid.Set(1, 2, true);
  // One line per x, with y rising from left to right, so cell (1,2) is the last digit of the
  // second line.
  EXPECT_EQ(grid.ToString(), "BitMatrix2D: SizeX = 2, SizeY = 3;\n{000}\n{001}\n");
}

// One grid for CalcClampOffset: the listed cells are set to Nothing, the others stay Free, and
// expected is the offset for that rotation.
struct ClampCase {
  const char* name;
  int sizeX, sizeY;
  std::vector<std::pair<int, int>> nothingCells;
  int rotation;
  glm::ivec2 expected;
};

TEST(GenericMatrix2D, CalcClampOffset) {
  const std::vector<std::pair<int, int>> column0 = {{0, 0}, {0, 1}, {0, 2}};
  const std::vector<std::pair<int, int>> corners = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
  // Columns left of the middle band push x by +1 each and those right of it by -1; rows do the
  // same for y. Several cells in one column count once, and opposite sides cancel, as with the
  // four corners. In a 5x5 grid columns 0 and 1 give 2. Rotations 1 and 3 swap the axes, so {1, 0}
  // becomes {0, 1}.
  const std::vector<ClampCase> cases = {
      {"3x3 left column, rotation 0", 3, 3, column0, 0, {1, 0}},
      {"3x3 left column, rotation 1", 3, 3, column0, 1, {0, 1}},
      {"3x3 left column, rotation 2", 3, 3, column0, 2, {1, 0}},
      {"3x3 left column, rotation 3", 3, 3, column0, 3, {0, 1}},
      {"3x3 corners only", 3, 3, corners, 0, {0, 0}},
      {"3x3 right column and top row", 3, 3, {{2, 1}, {1, 2}}, 0, {-1, -1}},
      {"3x3 bottom row", 3, 3, {{1, 0}}, 0, {0, 1}},
      {"2x2 band {0}: column 1 pulls -1", 2, 2, {{1, 0}}, 0, {-1, 0}},
      {"2x2 band {0}: cell (0,0) lies in both bands", 2, 2, {{0, 0}}, 0, {0, 0}},
      {"2x2 band {0}: row 1 pulls -1", 2, 2, {{0, 1}}, 0, {0, -1}},
      {"4x1 band {1,2}: both outer columns", 4, 1, {{0, 0}, {3, 0}}, 0, {0, 0}},
      {"4x1 band {1,2}: left columns", 4, 1, {{0, 0}}, 1, {0, 1}},
      {"5x5 two left columns", 5, 5, {{0, 2}, {1, 2}}, 0, {2, 0}},
      {"0x0 grid", 0, 0, {}, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GenericMatrix2D<eTileState> grid(c.sizeX, c.sizeY);
    for (auto [x, y] : c.nothingCells)
      grid.Set(x, y, eTileState::Nothing);
    const glm::ivec2 offset = grid.CalcClampOffset(c.rotation, eTileState::Nothing);
    EXPECT_EQ(offset.x, c.expected.x);
    EXPECT_EQ(offset.y, c.expected.y);
  }
}

}  // namespace
}  // namespace CoreGame
