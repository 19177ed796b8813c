/*
 * Counts the additions still standing on each cell in one flat array. Changes go through Increment
 * and Decrement, so a cell covered by two rectangles needs two removals before Get reads it as
 * clear.
 */
#include "core/helpers/BitMatrixAdditive2D.h"

#include "core/Exceptions.h"
#include "core/helpers/GridBands.h"

namespace CoreGame {

BitMatrixAdditive2D::BitMatrixAdditive2D(int32_t sizeX, int32_t sizeY)
    : SizeX_(GridBands::CheckedSize(sizeX, "sizeX")),
      SizeY_(GridBands::CheckedSize(sizeY, "sizeY")),
      bitMasks(size_t(SizeX_) * size_t(SizeY_), 0) {}

void BitMatrixAdditive2D::CheckCell(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= SizeX_ || y >= SizeY_)
    throw IndexOutOfRangeException();
}

void BitMatrixAdditive2D::InitLikeMask(std::span<const int32_t> values) {
  size_t index = 0;
  for (int32_t y = SizeY_ - 1; y >= 0; --y) {
    for (int32_t x = 0; x < SizeX_; ++x, ++index) {
      if (index >= values.size())
        throw IndexOutOfRangeException();
      // Adds to the counter instead of overwriting it, so a second mask stacks on the first.
      if (values[index] > 0)
        Increment(Counter(x, y));
    }
  }
}

bool BitMatrixAdditive2D::Get(int32_t x, int32_t y) const {
  CheckCell(x, y);
  // On a grid 4 wide, cell (1, 2) is element 2 * 4 + 1 = 9.
  return bitMasks[size_t(y) * size_t(SizeX_) + size_t(x)] != 0;
}

void BitMatrixAdditive2D::Add(int32_t x, int32_t y) {
  CheckCell(x, y);
  Increment(Counter(x, y));
}

void BitMatrixAdditive2D::Remove(int32_t x, int32_t y) {
  CheckCell(x, y);
  Decrement(Counter(x, y));
}

void BitMatrixAdditive2D::Add(glm::ivec2 min, glm::ivec2 size) {
  GridBands::ForEachClipped(min, size, SizeX_, SizeY_,
                            [&](int32_t x, int32_t y) { Increment(Counter(x, y)); });
}

// Undoes an Add of the same rectangle, except where a counter was already at 255 and that Add left
// no trace.
void BitMatrixAdditive2D::Remove(glm::ivec2 min, glm::ivec2 size) {
  GridBands::ForEachClipped(min, size, SizeX_, SizeY_,
                            [&](int32_t x, int32_t y) { Decrement(Counter(x, y)); });
}

}  // namespace CoreGame
