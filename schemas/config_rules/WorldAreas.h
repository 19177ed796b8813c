#pragma once
// Reading areas, walls and grid types.
//
// - StructuresInOrdinalOrder: every structure with its id, sorted by id
//   comparing bytes one by one (no culture rules): "W10" before "W9". Walls
//   are updated in this order so both sides number grids alike.
// - FindGridType / FindAreaDetails: a missing grid type, or a structure that
//   is missing or not an area, raises NullReferenceException.
// - SeatCapacity: the sum of SeatPlacesCount over the open areas, in 64 bits.
// - WallStateOf: from which of its areas are open.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config_game/config_env_areas.pb.h"

namespace ConfigRules {

using StructureRef = std::pair<const std::string*, const config_game::EnvStructureType*>;

std::vector<StructureRef> StructuresInOrdinalOrder(const config_game::ConfigEnvAreaTypes& config);

const config_game::EnvGridType& FindGridType(const config_game::ConfigEnvAreaTypes& config,
                                             const std::string& gridTypeId);

const config_game::EnvAreaDetailsType& FindAreaDetails(
    const config_game::ConfigEnvAreaTypes& config,
    const std::string& areaTypeId);

// `openAreaIds`: the player's area entries; an id that is not an area adds
// nothing.
uint64_t SeatCapacity(const config_game::ConfigEnvAreaTypes& config,
                      std::span<const std::string> openAreaIds);

enum class WallState { Closed, OpenFront, OpenRear, Passage };

WallState WallStateOf(bool frontAreaOpen, bool rearAreaOpen);

}  // namespace ConfigRules
