#pragma once
// BitMatrixAdditive2D: an 8-bit counter per cell, a cell reading as set while
// its counter is above 0, so overlapping rectangles can be added and removed
// independently.
//
// Guarantees:
// - Single-cell Get/Add/Remove outside the grid throw IndexOutOfRangeException.
// - Rectangle Add/Remove clip to the grid; a size of 0 or less touches nothing.
// - Counters saturate instead of wrapping: Add at 255 keeps 255 (the cell
//   stays set) and Remove at 0 keeps 0 (removing what was never added cannot
//   set a cell).
// - InitLikeMask adds one to each cell whose value is above 0, walking the
//   list as BitMatrix2D::InitLikeMask does (same index error on a short list).
// Main thread only.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace CoreGame {

class BitMatrixAdditive2D {
 public:
  BitMatrixAdditive2D(int32_t sizeX, int32_t sizeY);

  int32_t SizeX() const { return SizeX_; }
  int32_t SizeY() const { return SizeY_; }

  void InitLikeMask(std::span<const int32_t> values);

  bool Get(int32_t x, int32_t y) const;
  void Add(int32_t x, int32_t y);
  void Remove(int32_t x, int32_t y);
  void Add(glm::ivec2 min, glm::ivec2 size);
  void Remove(glm::ivec2 min, glm::ivec2 size);

 private:
  uint8_t& Counter(int32_t x, int32_t y) {
    return bitMasks[size_t(y) * size_t(SizeX_) + size_t(x)];
  }
  void CheckCell(int32_t x, int32_t y) const;
  static void Increment(uint8_t& counter) {
    if (counter != UINT8_MAX)
      ++counter;
  }
  static void Decrement(uint8_t& counter) {
    if (counter != 0)
      --counter;
  }

  int32_t SizeX_;
  int32_t SizeY_;
  std::vector<uint8_t> bitMasks;  // row-major: row y, column x
};

}  // namespace CoreGame
