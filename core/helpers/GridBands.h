#pragma once
// Shared geometry of the 2D grids: size checks, the clipped rectangle walk
// and the central band of a grid axis. Stateless.
#include <algorithm>
#include <cstdint>

#include <glm/vec2.hpp>

#include "core/Exceptions.h"

namespace CoreGame::GridBands {

inline int32_t CheckedSize(int32_t size, const char* name) {
  if (size < 0)
    throw ArgumentOutOfRangeException(name);
  return size;
}

// Calls fn(x, y) for every cell of the rectangle inside a sizeX x sizeY grid:
// x outer, y inner, both ascending. Cells outside are skipped; a size of 0
// or less touches nothing. 64-bit bounds so huge rectangles cannot overflow.
template <typename Fn>
void ForEachClipped(glm::ivec2 min, glm::ivec2 size, int32_t sizeX, int32_t sizeY, Fn&& fn) {
  if (size.x <= 0 || size.y <= 0)
    return;
  const int64_t x0 = std::max<int64_t>(min.x, 0);
  const int64_t x1 = std::min<int64_t>(int64_t(min.x) + size.x, sizeX);
  const int64_t y0 = std::max<int64_t>(min.y, 0);
  const int64_t y1 = std::min<int64_t>(int64_t(min.y) + size.y, sizeY);
  for (int64_t x = x0; x < x1; ++x)
    for (int64_t y = y0; y < y1; ++y)
      fn(int32_t(x), int32_t(y));
}

// Half-open range [begin, end) of the lines around an axis' centre: the
// middle line of an odd size, the two middle lines of an even size of 4 or
// more, line 0 for a size of 2, nothing for 0.
struct Band {
  int32_t begin;
  int32_t end;
};

inline Band Central(int32_t size) {
  const int32_t lo = size / 2;        // floor(size / 2)
  const int32_t hi = (size + 1) / 2;  // ceil(size / 2)
  if (lo != hi)
    return {lo, lo + 1};
  const int32_t begin = lo == 0 ? lo : lo - 1;
  const int32_t end = lo + 1 < size ? lo + 1 : lo;
  return {begin, end};
}

}  // namespace CoreGame::GridBands
