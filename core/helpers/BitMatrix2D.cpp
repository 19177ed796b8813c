/*
 * Keeps the grid as one vector of bits per row, so an access picks row y first and column x
 * second. Single-cell calls check their coordinates before touching the storage, while the
 * rectangle form relies on GridBands to pass on only cells inside the grid.
 */
#include "core/helpers/BitMatrix2D.h"

#include "core/Exceptions.h"
#include "core/helpers/GridBands.h"

namespace CoreGame {

BitMatrix2D::BitMatrix2D(int32_t sizeX, int32_t sizeY)
    : SizeX_(GridBands::CheckedSize(sizeX, "sizeX")),
      SizeY_(GridBands::CheckedSize(sizeY, "sizeY")),
      bitMasks(size_t(SizeY_), std::vector<bool>(size_t(SizeX_), false)) {}

void BitMatrix2D::CheckCell(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= SizeX_ || y >= SizeY_)
    throw IndexOutOfRangeException();
}

void BitMatrix2D::InitLikeMask(std::span<const int32_t> values) {
  size_t index = 0;
  // Rows fill downwards while index runs forwards: on a grid 2 wide and 3 high, values[0] goes to
  // (0, 2), values[2] to (0, 1) and values[5] to (1, 0).
  for (int32_t y = SizeY_ - 1; y >= 0; --y) {
    for (int32_t x = 0; x < SizeX_; ++x, ++index) {
      if (index >= values.size())
        throw IndexOutOfRangeException();
      bitMasks[size_t(y)][size_t(x)] = values[index] > 0;
    }
  }
}

bool BitMatrix2D::Get(int32_t x, int32_t y) const {
  CheckCell(x, y);
  return bitMasks[size_t(y)][size_t(x)];
}

bool BitMatrix2D::Any(bool state) const {
  for (const auto& row : bitMasks)
    for (bool bit : row)
      if (bit == state)
        return true;
  return false;
}

// Gives the same answer as !Any(!state), stopping at the first bit that differs.
bool BitMatrix2D::All(bool state) const {
  for (const auto& row : bitMasks)
    for (bool bit : row)
      if (bit != state)
        return false;
  return true;
}

void BitMatrix2D::Reset(bool defaultState) {
  for (auto& row : bitMasks)
    row.assign(row.size(), defaultState);
}

void BitMatrix2D::Set(int32_t x, int32_t y, bool state) {
  CheckCell(x, y);
  bitMasks[size_t(y)][size_t(x)] = state;
}

void BitMatrix2D::Set(glm::ivec2 min, glm::ivec2 size, bool state) {
  GridBands::ForEachClipped(min, size, SizeX_, SizeY_,
                            [&](int32_t x, int32_t y) { bitMasks[size_t(y)][size_t(x)] = state; });
}

std::string BitMatrix2D::ToString() const {
  std::string text = "BitMatrix2D: SizeX = " + std::to_string(SizeX_) +
                     ", SizeY = " + std::to_string(SizeY_) + ";\n";
  // The 3 extra characters per column are its two braces and the newline.
  text.reserve(text.size() + size_t(SizeX_) * (size_t(SizeY_) + 3));
  for (int32_t x = 0; x < SizeX_; ++x) {
    text += '{';
    for (int32_t y = 0; y < SizeY_; ++y)
      text += bitMasks[size_t(y)][size_t(x)] ? '1' : '0';
    text += "}\n";
  }
  return text;
}

}  // namespace CoreGame
