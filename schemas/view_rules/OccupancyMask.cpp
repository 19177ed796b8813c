/*
 * Reads a grid type's occupancy mask either into a whole bit matrix or one cell at a time. Both
 * paths go through the same length check before they touch the mask's values, so a short mask ends
 * in an exception. Callers look up the description first and may pass the null result on to the
 * matrix functions, while the single-cell read needs a real description.
 */
#include "schemas/view_rules/OccupancyMask.h"

#include <limits>
#include <span>
#include <string>

#include "core/Exceptions.h"

namespace ViewRules {

namespace {

void CheckMaskLength(const client_view_data::ViewData_EnvGridDescr& descr,
                     uint64_t sizeX,
                     uint64_t sizeY,
                     std::string_view gridTypeId) {
  // Two 32-bit sizes multiplied in 64 bits cannot overflow, so a huge grid cannot wrap to a small
  // cell count and pass.
  const uint64_t cells = sizeX * sizeY;
  const auto count = static_cast<uint64_t>(descr.occupiedmask_size());
  if (count < cells) {
    throw CoreGame::ArgumentException("Occupancy mask of grid type '" + std::string(gridTypeId) +
                                          "' holds " + std::to_string(count) + " values; its " +
                                          std::to_string(sizeX) + " x " + std::to_string(sizeY) +
                                          " grid needs " + std::to_string(cells) + ".",
                                      "OccupiedMask");
  }
}

int32_t CheckedGridSize(uint32_t size, const char* name) {
  if (size > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    throw CoreGame::ArgumentOutOfRangeException(name);
  }
  return static_cast<int32_t>(size);
}

}  // namespace

const client_view_data::ViewData_EnvGridDescr* FindGridDescr(
    const client_view_data::ViewDataEnvironmentCollection& environment,
    std::string_view gridTypeId) {
  const auto& map = environment.envgridsdescr();
  auto it = map.find(std::string(gridTypeId));
  return it == map.end() ? nullptr : &it->second;
}

void FillOccupancy(CoreGame::BitMatrix2D& matrix,
                   const client_view_data::ViewData_EnvGridDescr* descr,
                   std::string_view gridTypeId) {
  if (descr != nullptr) {
    // Must stay ahead of the reset: if this throws, the caller's matrix still holds its old cells.
    CheckMaskLength(*descr, uint64_t(matrix.SizeX()), uint64_t(matrix.SizeY()), gridTypeId);
  }
  matrix.Reset(false);
  if (descr != nullptr) {
    const auto& mask = descr->occupiedmask();
    matrix.InitLikeMask(std::span<const int32_t>(mask.data(), size_t(mask.size())));
  }
}

CoreGame::BitMatrix2D BuildOccupancyMatrix(const client_view_data::ViewData_EnvGridDescr* descr,
                                           uint32_t sizeX,
                                           uint32_t sizeY,
                                           std::string_view gridTypeId) {
  const int32_t x = CheckedGridSize(sizeX, "sizeX");
  const int32_t y = CheckedGridSize(sizeY, "sizeY");
  // Checked before the matrix is allocated: a bad mask costs nothing.
  if (descr != nullptr)
    CheckMaskLength(*descr, sizeX, sizeY, gridTypeId);
  CoreGame::BitMatrix2D matrix(x, y);
  FillOccupancy(matrix, descr, gridTypeId);
  return matrix;
}

bool IsCellOccupied(const client_view_data::ViewData_EnvGridDescr& descr,
                    uint32_t sizeX,
                    uint32_t sizeY,
                    uint32_t x,
                    uint32_t y,
                    std::string_view gridTypeId) {
  // Also guards the subtraction below: with y under sizeY, sizeY - 1 - y cannot wrap around zero.
  // An empty grid rejects every cell here.
  if (x >= sizeX || y >= sizeY)
    throw CoreGame::IndexOutOfRangeException();
  CheckMaskLength(descr, sizeX, sizeY, gridTypeId);
  // Rows are stored top down. In a grid 3 wide and 2 high, cell (1, 0) is on the bottom row: (2 -
  // 1 - 0) * 3 + 1 = 4, while (1, 1) gives 1. The length check keeps the index below the mask's
  // int size, so the later cast loses nothing.
  const uint64_t index = uint64_t(sizeY - 1 - y) * sizeX + x;
  return descr.occupiedmask(static_cast<int>(index)) > 0;
}

}  // namespace ViewRules
