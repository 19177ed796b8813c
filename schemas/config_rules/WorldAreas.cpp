/*
 * Reads structures, areas and grid types straight from the config's maps and reduces open areas to
 * seat counts and wall states. Areas share one map with other structures and are told apart by
 * having area details. Returned references and pointers lead into the config, which must outlive
 * them unchanged.
 */
#include "schemas/config_rules/WorldAreas.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"

namespace ConfigRules {

std::vector<StructureRef> StructuresInOrdinalOrder(const config_game::ConfigEnvAreaTypes& config) {
  std::vector<StructureRef> structures;
  structures.reserve(config.envstructuretypes().size());
  // The pairs point at the map's own keys and values, so nothing is copied; the map itself has no
  // defined order, hence the sort.
  for (const auto& [id, structure] : config.envstructuretypes())
    structures.emplace_back(&id, &structure);
  // std::string compares by char_traits<char>, i.e. unsigned bytes.
  std::sort(structures.begin(), structures.end(),
            [](const StructureRef& a, const StructureRef& b) { return *a.first < *b.first; });
  return structures;
}

const config_game::EnvGridType& FindGridType(const config_game::ConfigEnvAreaTypes& config,
                                             const std::string& gridTypeId) {
  return CoreGame::StandardContainersExtension::Find(config.envgridtypes(), gridTypeId);
}

const config_game::EnvAreaDetailsType& FindAreaDetails(
    const config_game::ConfigEnvAreaTypes& config,
    const std::string& areaTypeId) {
  const auto& structure =
      CoreGame::StandardContainersExtension::Find(config.envstructuretypes(), areaTypeId);
  // Reading unset details would silently return a default message, so a structure of another sort
  // would pass as an area with zero values.
  if (!structure.has_areadetails()) {
    throw CoreGame::NullReferenceException("Structure " + areaTypeId + " is not an area.");
  }
  return structure.areadetails();
}

uint64_t SeatCapacity(const config_game::ConfigEnvAreaTypes& config,
                      std::span<const std::string> openAreaIds) {
  uint64_t seats = 0;
  // Ids are not deduplicated: an area listed twice has its seats counted twice.
  for (const auto& id : openAreaIds) {
    auto it = config.envstructuretypes().find(id);
    if (it != config.envstructuretypes().end() && it->second.has_areadetails()) {
      seats += it->second.areadetails().seatplacescount();
    }
  }
  return seats;
}

WallState WallStateOf(bool frontAreaOpen, bool rearAreaOpen) {
  // The case of both areas open must come first, because either single test below would also match
  // it.
  if (frontAreaOpen && rearAreaOpen)
    return WallState::Passage;
  if (frontAreaOpen)
    return WallState::OpenFront;
  if (rearAreaOpen)
    return WallState::OpenRear;
  return WallState::Closed;
}

}  // namespace ConfigRules
