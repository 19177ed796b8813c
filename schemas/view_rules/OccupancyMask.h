#pragma once
// Cells of a placement grid occupied from the start, read from a grid
// type's description in "view_data_environment".
// - The mask lists the rows from the top (y = SizeY - 1) down to y = 0, x
//   ascending within a row; a value above 0 marks a cell occupied, 0 and
//   negative values mark it free. Values beyond SizeX * SizeY are ignored.
// - A grid type without a description has every cell free.
// - A mask shorter than the grid is refused before any cell is written
//   (ArgumentException naming the grid type and both counts): no read past
//   the mask's end, and no half-filled matrix.
// - Cell reads outside the grid are IndexOutOfRangeException.
#include <cstdint>
#include <string_view>

#include "client_view_data/view_data_environment.pb.h"

#include "core/helpers/BitMatrix2D.h"

namespace ViewRules {

// The description of a grid type, or nullptr when the payload has none.
const client_view_data::ViewData_EnvGridDescr* FindGridDescr(
    const client_view_data::ViewDataEnvironmentCollection& environment,
    std::string_view gridTypeId);

// Clears `matrix` and sets the cells that `descr` occupies; nullptr leaves
// every cell free. The matrix is left untouched when the mask is too short.
void FillOccupancy(CoreGame::BitMatrix2D& matrix,
                   const client_view_data::ViewData_EnvGridDescr* descr,
                   std::string_view gridTypeId);

// A fresh sizeX by sizeY matrix filled as above. Sizes above INT32_MAX are
// an ArgumentOutOfRangeException.
CoreGame::BitMatrix2D BuildOccupancyMatrix(const client_view_data::ViewData_EnvGridDescr* descr,
                                           uint32_t sizeX,
                                           uint32_t sizeY,
                                           std::string_view gridTypeId);

// One cell, straight from the mask, without building a matrix.
bool IsCellOccupied(const client_view_data::ViewData_EnvGridDescr& descr,
                    uint32_t sizeX,
                    uint32_t sizeY,
                    uint32_t x,
                    uint32_t y,
                    std::string_view gridTypeId);

}  // namespace ViewRules
