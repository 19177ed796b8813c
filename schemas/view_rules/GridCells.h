#pragma once
// Cell sizes of the placement grids, by grid group, from the global view
// data ("view_data_global").
// - GetGridCellSize: floors and gastro floors share GridCellSize_Floors,
//   walls take GridCellSize_Walls, the five slot groups GridCellSize_Slots.
//   The size is returned as stored, 0 included. A group outside 0..7 is a
//   NotImplementedException; a payload without GridData a
//   NullReferenceException naming the payload.
// - IsSlotGrid / IsRotatableGridType: exactly the groups that take the slot
//   size and the floor size.
// - GridWorldSize / FootprintWorldSize: cells times the cell size (single
//   precision).
// - CellOfPosition divides by the cell size, so it refuses a size that is
//   not above 0 (ArgumentOutOfRangeException "cellSize") instead of making
//   infinite or undefined cells.
#include <cstdint>

#include <glm/vec2.hpp>

#include "client_view_data/view_data_global.pb.h"
#include "config_game/config_env_objects.pb.h"

namespace ViewRules {

float GetGridCellSize(const client_view_data::ViewDataGlobal& dataGlobal,
                      config_game::EnvGridGroupType group);

bool IsSlotGrid(config_game::EnvGridGroupType group);
bool IsRotatableGridType(config_game::EnvGridGroupType group);

// World extent of sizeX by sizeY cells.
glm::vec2 GridWorldSize(uint32_t sizeX, uint32_t sizeY, float cellSize);
inline glm::vec2 FootprintWorldSize(uint32_t sizeX, uint32_t sizeY, float cellSize) {
  return GridWorldSize(sizeX, sizeY, cellSize);
}

// The cell holding a point of the grid's local horizontal plane, measured
// from the grid's corner with the smallest coordinates (floor division).
glm::ivec2 CellOfPosition(glm::vec2 localFromCorner, float cellSize);

}  // namespace ViewRules
