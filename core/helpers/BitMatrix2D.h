#pragma once
// BitMatrix2D: one bit per cell of a SizeX x SizeY grid, addressed (x, y)
// with x the column and y the row, all clear at construction.
//
// Guarantees:
// - Single-cell Get/Set outside the grid throw IndexOutOfRangeException.
// - Rectangle Set clips to the grid; a size of 0 or less touches nothing.
// - InitLikeMask reads the list as rows from the top (index 0 is the cell
//   (0, SizeY-1), x first); fewer values than cells throw
//   IndexOutOfRangeException at the first missing one, leaving the cells
//   written before it; extra values are ignored.
// Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace CoreGame {

class BitMatrix2D {
 public:
  BitMatrix2D(int32_t sizeX, int32_t sizeY);

  int32_t SizeX() const { return SizeX_; }
  int32_t SizeY() const { return SizeY_; }

  void InitLikeMask(std::span<const int32_t> values);

  bool Get(int32_t x, int32_t y) const;
  bool Any(bool state) const;
  bool All(bool state) const;
  void Reset(bool defaultState);

  void Set(int32_t x, int32_t y, bool state);
  void Set(glm::ivec2 pos, bool state) { Set(pos.x, pos.y, state); }
  void Set(glm::ivec2 min, glm::ivec2 size, bool state);

  // "BitMatrix2D: SizeX = 2, SizeY = 3;\n" then one "{...}\n" line per
  // column, its bits for y ascending.
  std::string ToString() const;

 private:
  void CheckCell(int32_t x, int32_t y) const;

  int32_t SizeX_;
  int32_t SizeY_;
  std::vector<std::vector<bool>> bitMasks;  // row y holds columns 0..SizeX-1
};

}  // namespace CoreGame
