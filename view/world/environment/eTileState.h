#pragma once
// eTileState: the state of a grid cell and of a fit-mask cell.
#include <cstdint>

enum class eTileState : int32_t { Free = 0, Occupied = 1, Allow = 2, Wrong = 3, Nothing = 4 };
