#pragma once
// IPlaceableObject: what the placement grids and the grid queries ask of an
// object that stands, or may stand, on them.
// - GridSize / RealSizeOffset: the footprint in cells and half of it in
//   world units, both for the current rotation.
// - CorrectPosByRotate(x, y): the fit-mask cell of footprint cell (x, y).
// - OccupiedMasksInfo: one record per grid on which the object marked
//   cells (null when the object keeps none); the grids write them through
//   MarkOccupiedMask.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "config_game/config_env_objects.pb.h"

namespace Engine {
class Transform;
}
class V_EnvFitMask;

struct OccipiedMaskInfo {
  uint32_t GridInvId = 0;
  glm::ivec2 GridPos{0};
  glm::ivec2 GridSize{0};
  friend bool operator==(const OccipiedMaskInfo&, const OccipiedMaskInfo&) = default;
};

class IPlaceableObject {
 public:
  virtual ~IPlaceableObject() = default;

  virtual glm::ivec2 GridSize() const = 0;
  virtual glm::vec2 RealSizeOffset() const = 0;
  virtual Engine::Transform& PlaceableTransform() const = 0;
  virtual config_game::EnvGridGroupType EnvGridGroupType() const = 0;
  virtual V_EnvFitMask& FitMask() = 0;
  virtual glm::ivec2 CorrectPosByRotate(int32_t x, int32_t y) const = 0;
  virtual const std::vector<OccipiedMaskInfo>* OccupiedMasksInfo() const = 0;
  virtual void MarkOccupiedMask(uint32_t gridUniqueId, glm::ivec2 gridPos, glm::ivec2 gridSize) = 0;
  virtual void ClearOccupiedMask() = 0;
  // Slot-grid objects may not share a cell with another object when a free
  // place is searched for them.
  virtual bool IsPlacedInSlotableGrid() const = 0;
};
