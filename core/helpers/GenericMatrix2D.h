#pragma once
// GenericMatrix2D: one value of T per cell of a SizeX x SizeY grid, addressed
// (x, y) with x the column and y the row, both from 0.
//
// Guarantees:
// - Cells start as T's empty value (T{}: 0 for enumerations).
// - Single-cell access outside the grid throws IndexOutOfRangeException.
// - Rectangle operations clip to the grid and never fail on position; a size
//   of 0 or less in either direction touches nothing.
// - Whole-grid walks (Any, All, Reset) go column by column, rows within.
// Main thread only.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Exceptions.h"
#include "core/helpers/GridBands.h"

namespace CoreGame {

template <typename T>
class GenericMatrix2D {
 public:
  GenericMatrix2D(int32_t sizeX, int32_t sizeY)
      : SizeX_(GridBands::CheckedSize(sizeX, "sizeX")),
        SizeY_(GridBands::CheckedSize(sizeY, "sizeY")),
        tilesState(static_cast<size_t>(SizeY_), std::vector<T>(static_cast<size_t>(SizeX_), T{})) {}

  int32_t SizeX() const { return SizeX_; }
  int32_t SizeY() const { return SizeY_; }

  const T& Get(int32_t x, int32_t y) const { return tilesState[Row(x, y)][static_cast<size_t>(x)]; }

  bool IsEqual(int32_t x, int32_t y, const T& state) const { return Get(x, y) == state; }

  bool Any(const T& state) const {
    for (int32_t x = 0; x < SizeX_; ++x)
      for (int32_t y = 0; y < SizeY_; ++y)
        if (Cell(x, y) == state)
          return true;
    return false;
  }

  bool All(const T& state) const {
    for (int32_t x = 0; x < SizeX_; ++x)
      for (int32_t y = 0; y < SizeY_; ++y)
        if (!(Cell(x, y) == state))
          return false;
    return true;
  }

  void Reset(const T& defaultState) {
    for (auto& row : tilesState)
      for (auto& cell : row)
        cell = defaultState;
  }

  void Set(int32_t x, int32_t y, const T& state) {
    tilesState[Row(x, y)][static_cast<size_t>(x)] = state;
  }
  void Set(glm::ivec2 pos, const T& state) { Set(pos.x, pos.y, state); }

  // Every cell of the rectangle that lies inside the grid becomes `state`.
  void Set(glm::ivec2 min, glm::ivec2 size, const T& state) {
    GridBands::ForEachClipped(min, size, SizeX_, SizeY_, [&](int32_t x, int32_t y) {
      tilesState[size_t(y)][size_t(x)] = state;
    });
  }

  // The shift, in whole cells, that moves a footprint whose edge lines hold
  // `nothingState` back towards its centre. Lines are marked when a cell of
  // theirs inside the other axis' central band equals `nothingState`; marked
  // lines before the band pull +1, after it -1. Rotations other than 0 and 2
  // swap the axes of the result.
  glm::ivec2 CalcClampOffset(int32_t rotationId, const T& nothingState) const {
    const GridBands::Band bandX = GridBands::Central(SizeX_);
    const GridBands::Band bandY = GridBands::Central(SizeY_);

    int32_t columns = 0;
    for (int32_t x = 0; x < SizeX_; ++x) {
      if (x >= bandX.begin && x < bandX.end)
        continue;
      bool marked = false;
      for (int32_t y = bandY.begin; y < bandY.end && !marked; ++y)
        marked = Cell(x, y) == nothingState;
      if (marked)
        columns += x < bandX.begin ? 1 : -1;
    }

    int32_t rows = 0;
    for (int32_t y = 0; y < SizeY_; ++y) {
      if (y >= bandY.begin && y < bandY.end)
        continue;
      bool marked = false;
      for (int32_t x = bandX.begin; x < bandX.end && !marked; ++x)
        marked = Cell(x, y) == nothingState;
      if (marked)
        rows += y < bandY.begin ? 1 : -1;
    }

    if ((rotationId & ~2) == 0)
      return {columns, rows};
    return {rows, columns};
  }

 private:
  size_t Row(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= SizeX_ || y >= SizeY_)
      throw IndexOutOfRangeException();
    return static_cast<size_t>(y);
  }
  const T& Cell(int32_t x, int32_t y) const { return tilesState[size_t(y)][size_t(x)]; }

  int32_t SizeX_;
  int32_t SizeY_;
  std::vector<std::vector<T>> tilesState;  // row y, column x
};

}  // namespace CoreGame
