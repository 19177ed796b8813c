/*
 * Gives the cell size of a grid group and converts between cells and positions. The size from
 * GetGridCellSize can be passed on to GridWorldSize and CellOfPosition; a stored 0 gets through
 * the first two but is refused by the last. IsSlotGrid and IsRotatableGridType repeat group lists
 * from the switch in GetGridCellSize, so a change to one list has to be carried into the other.
 */
#include "schemas/view_rules/GridCells.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/Exceptions.h"

namespace ViewRules {

namespace {

// std::to_chars writes no terminating null, so the length comes from `result.ptr`. Its shortest
// round-trip form keeps tiny values legible, where std::to_string would print -0.0000001 as
// -0.000000.
std::string FloatText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

float GetGridCellSize(const client_view_data::ViewDataGlobal& dataGlobal,
                      config_game::EnvGridGroupType group) {
  if (!dataGlobal.has_griddata()) {
    throw CoreGame::NullReferenceException("View data 'view_data_global' has no GridData.");
  }
  const auto& grid = dataGlobal.griddata();
  switch (group) {
    case config_game::EnvGridGroupType_Floor:
    case config_game::EnvGridGroupType_GastroFloor:
      return grid.gridcellsize_floors();
    case config_game::EnvGridGroupType_Wall:
      return grid.gridcellsize_walls();
    case config_game::EnvGridGroupType_ToppingSmall:
    case config_game::EnvGridGroupType_Tables:
    case config_game::EnvGridGroupType_GastroTopping:
    case config_game::EnvGridGroupType_BarTables:
    case config_game::EnvGridGroupType_ToppingMedium:
      return grid.gridcellsize_slots();
    // A group without a case stops here instead of getting a guessed size; the two group tests
    // below answer false for it.
    default:
      throw CoreGame::NotImplementedException("Grid cell size of grid group " +
                                              std::to_string(static_cast<int>(group)) +
                                              " is not implemented.");
  }
}

bool IsSlotGrid(config_game::EnvGridGroupType group) {
  switch (group) {
    case config_game::EnvGridGroupType_ToppingSmall:
    case config_game::EnvGridGroupType_Tables:
    case config_game::EnvGridGroupType_GastroTopping:
    case config_game::EnvGridGroupType_BarTables:
    case config_game::EnvGridGroupType_ToppingMedium:
      return true;
    default:
      return false;
  }
}

bool IsRotatableGridType(config_game::EnvGridGroupType group) {
  return group == config_game::EnvGridGroupType_Floor ||
         group == config_game::EnvGridGroupType_GastroFloor;
}

glm::vec2 GridWorldSize(uint32_t sizeX, uint32_t sizeY, float cellSize) {
  return {static_cast<float>(sizeX) * cellSize, static_cast<float>(sizeY) * cellSize};
}

glm::ivec2 CellOfPosition(glm::vec2 localFromCorner, float cellSize) {
  // NaN fails this test too.
  if (!(cellSize > 0.0f) || std::isinf(cellSize)) {
    // An infinite size is refused too, as it would divide every finite position to 0 and put it in
    // cell 0.
    throw CoreGame::ArgumentOutOfRangeException(
        "cellSize",
        "Grid cell size must be a finite value above 0, got " + FloatText(cellSize) + ".");
  }
  // Floor keeps negative positions out of cell 0: x = -0.25 with size 0.5 gives -0.5 and so cell
  // -1, where a plain cast would give 0.
  const float cx = std::floor(localFromCorner.x / cellSize);
  const float cy = std::floor(localFromCorner.y / cellSize);
  // A cell index beyond int32 is no cell of any grid.
  constexpr float limit = 2147483520.0f;  // largest float below 2^31
  // Converting a float outside the int32 range is undefined behaviour, so this test must come
  // before the casts. The negated comparisons also catch NaN coordinates.
  if (!(std::fabs(cx) <= limit) || !(std::fabs(cy) <= limit)) {
    throw CoreGame::ArgumentOutOfRangeException("localFromCorner",
                                                "Position lies outside any grid.");
  }
  return {static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
}

}  // namespace ViewRules
