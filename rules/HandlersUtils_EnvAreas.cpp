/*
 * Opens restaurant areas and builds what belongs to them: their grids, the grids of the walls
 * around them and the objects of their presets. OpenEnvironmentArea drives the work, and the order
 * matters, because walls look at the list of open areas and presets need grids to stand on. Grids
 * and placed objects refer to each other by numeric ids drawn from one shared counter in the
 * environments. Taking a grid away sends what stands on it to the inventory, which can in turn
 * take away further grids.
 */
#include <string>
#include <vector>

#include "config_game/config_env_areas.pb.h"
#include "config_game/config_presets.pb.h"
#include "pdata/pdata_game_base.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "rules/commerce/EventRules.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

pdata::EnvAreaEntry* FindArea(pdata::Environments& environments, std::string_view areaTypeId) {
  for (auto& area : *environments.mutable_areas()) {
    if (area.areatypeid() == areaTypeId)
      return &area;
  }
  return nullptr;
}

// Creates the wall's record on first use. Both grid ids then start at zero, which stands for "no
// grid" throughout the wall update.
pdata::EnvWallEntry& WallEntry(pdata::Environments& environments, const std::string& wallTypeId) {
  for (auto& wall : *environments.mutable_walls()) {
    if (wall.walltypeid() == wallTypeId)
      return wall;
  }
  pdata::EnvWallEntry* wall = environments.add_walls();
  wall->set_walltypeid(wallTypeId);
  return *wall;
}

// Turns a preset's grid index into a grid id. With grids 4 and 7, index 1 gives 7 and index 2
// throws; the owner text serves only the error message.
uint32_t GridAt(const google::protobuf::RepeatedField<uint32_t>& grids,
                uint32_t index,
                const std::string& owner) {
  if (index >= static_cast<uint32_t>(grids.size())) {
    throw CoreGame::ArgumentOutOfRangeException(
        "GridIdx", "Preset item grid index " + std::to_string(index) + " is outside the " +
                       std::to_string(grids.size()) + " grids of " + owner + ".");
  }
  return grids.Get(static_cast<int>(index));
}

}  // namespace

// Opening an area that is already open returns the existing entry and applies no preset again, so
// repeated calls do not duplicate objects.
pdata::EnvAreaEntry& HandlersUtils::OpenEnvironmentArea(pdata::PDataGameBase& basePdata,
                                                        std::string_view envAreaTypeId,
                                                        std::string_view customAreaPresetTypeId) {
  pdata::Environments& environments = *basePdata.mutable_environments();
  if (pdata::EnvAreaEntry* open = FindArea(environments, envAreaTypeId))
    return *open;
  const config_game::EnvStructureType& structure =
      RulesSupport::Configs().EnvStructures().Find(envAreaTypeId);
  pdata::EnvAreaEntry& area = *environments.add_areas();
  area.set_areatypeid(std::string(envAreaTypeId));
  // Grid ids are stored in config order, and preset items point into this list by index, so
  // changing the order would put objects on the wrong grids.
  for (const std::string& gridTypeId : structure.areadetails().openstategridtypeids())
    area.add_gridinvids(AddGrid(basePdata, gridTypeId).gridinvid());
  UpdateOpenedAreasByEvents(area, basePdata);
  // The area is in the list by now, which is what lets the wall update see it as open. It runs
  // before the area's own preset because that preset may also address grids by type anywhere in
  // the restaurant, wall grids included.
  UpdateEnvWallsState(basePdata);
  // The two branches produce a temporary string, and the const reference keeps it alive until the
  // function ends. A custom preset replaces the configured one rather than adding to it.
  const std::string& preset = customAreaPresetTypeId.empty()
                                  ? structure.areadetails().presettypeid()
                                  : std::string(customAreaPresetTypeId);
  if (!preset.empty())
    ApplyEnvObjectsPreset(basePdata, area, preset);
  return area;
}

bool HandlersUtils::IsEnvAreaOpened(const pdata::PDataGameBase& basePdata,
                                    std::string_view envStructTypeId) {
  if (!basePdata.has_environments())
    return false;
  for (const auto& area : basePdata.environments().areas()) {
    if (area.areatypeid() == envStructTypeId)
      return true;
  }
  return false;
}

// Brings the wall grids in line with which neighbouring areas are open, and can be called again
// after any opening. A wall with one open side has a grid on that side only; with both sides open
// it changes to the pass-state grids. For example, a front grid 5 is removed when the rear area
// opens, and with the counter at 7 the new grids become 8 and 9.
void HandlersUtils::UpdateEnvWallsState(pdata::PDataGameBase& basePdata) {
  // The walking order decides which wall gets which grid id, since ids come from a running
  // counter.
  for (const auto& [wallTypeId, structure] :
       RulesSupport::Configs().EnvStructsOrderedLikeOnServer()) {
    if (!structure->has_walldetails())
      continue;
    const config_game::EnvWallDetailsType& details = structure->walldetails();
    const bool front = IsEnvAreaOpened(basePdata, details.frontareatypeid());
    const bool rear = IsEnvAreaOpened(basePdata, details.rearareatypeid());
    // A wall between two closed areas gets no record.
    if (!front && !rear)
      continue;
    pdata::EnvWallEntry& wall = WallEntry(*basePdata.mutable_environments(), wallTypeId);
    auto removeFront = [&] {
      RemoveEnvGrid(basePdata, wall.frontgridinvid());
      wall.set_frontgridinvid(0);
    };
    auto removeRear = [&] {
      RemoveEnvGrid(basePdata, wall.reargridinvid());
      wall.set_reargridinvid(0);
    };
    if (front && rear) {
      // Two grids mean the wall is already in the pass state, so its grids and the objects on them
      // are left alone.
      if (wall.frontgridinvid() != 0 && wall.reargridinvid() != 0)
        continue;
      if (wall.frontgridinvid() != 0)
        removeFront();
      if (wall.reargridinvid() != 0)
        removeRear();
      // A side without a configured pass-state type keeps the id zero.
      if (!details.passstatefrontgridtypeid().empty())
        wall.set_frontgridinvid(AddGrid(basePdata, details.passstatefrontgridtypeid()).gridinvid());
      if (!details.passstatereargridtypeid().empty())
        wall.set_reargridinvid(AddGrid(basePdata, details.passstatereargridtypeid()).gridinvid());
    } else if (front) {
      // Two grids are left from the pass state, so the front one is of the wrong type and must be
      // replaced. A lone front grid is kept with its objects. The last branch mirrors this for the
      // rear.
      if (wall.frontgridinvid() != 0 && wall.reargridinvid() != 0)
        removeFront();
      if (wall.reargridinvid() != 0)
        removeRear();
      if (wall.frontgridinvid() == 0)
        wall.set_frontgridinvid(AddGrid(basePdata, details.openstatefrontgridtypeid()).gridinvid());
    } else {
      if (wall.frontgridinvid() != 0 && wall.reargridinvid() != 0)
        removeRear();
      if (wall.frontgridinvid() != 0)
        removeFront();
      if (wall.reargridinvid() == 0)
        wall.set_reargridinvid(AddGrid(basePdata, details.openstatereargridtypeid()).gridinvid());
    }
  }
}

pdata::EnvGridEntry& HandlersUtils::AddGrid(pdata::PDataGameBase& basePdata,
                                            std::string_view gridTypeId) {
  const config_game::EnvGridType& type = RulesSupport::Configs().EnvGrids().Find(gridTypeId);
  pdata::Environments& environments = *basePdata.mutable_environments();
  // The counter is raised before use, so a fresh one hands out 1 first and zero stays free to mean
  // "no grid". PlaceEnvObject draws from the same counter, so an object and a grid do not share an
  // id.
  environments.set_environmentidcounter(environments.environmentidcounter() + 1);
  pdata::EnvGridEntry& grid = *environments.add_grids();
  grid.set_gridinvid(environments.environmentidcounter());
  grid.set_gridtypeid(std::string(gridTypeId));
  grid.set_isstatic(type.isstatic());
  return grid;
}

uint32_t HandlersUtils::RemoveEnvGrid(pdata::PDataGameBase& basePdata, uint32_t gridInvId) {
  if (RulesSupport::FindGrid(basePdata, gridInvId) == nullptr)
    throw CoreGame::NullReferenceException("Element with " + std::to_string(gridInvId) +
                                           " not found.");
  // The ids are collected first because each removal erases from the list being walked.
  std::vector<uint32_t> standing;
  for (const auto& object : basePdata.environments().placedobjects()) {
    if (object.parentgridinvid() == gridInvId)
      standing.push_back(object.envobjinvid());
  }
  for (uint32_t objectId : standing)
    RemoveEnvObjectToInventory(basePdata, objectId);
  // The grid's position is looked up only now, since removing the objects may have erased other
  // grids and shifted the indexes.
  auto* grids = basePdata.mutable_environments()->mutable_grids();
  for (int i = 0; i < grids->size(); ++i) {
    if (grids->Get(i).gridinvid() == gridInvId) {
      grids->erase(grids->begin() + i);
      break;
    }
  }
  return 0;
}

void HandlersUtils::ApplyEnvObjectsPreset(pdata::PDataGameBase& basePdata,
                                          const pdata::EnvAreaEntry& areaEntry,
                                          std::string_view envPresetTypeId) {
  const config_game::PresetType& preset =
      RulesSupport::Configs().EnvAreaPresest().Find(envPresetTypeId);
  for (const auto& item : preset.items()) {
    ApplyPresetItem(
        basePdata, GridAt(areaEntry.gridinvids(), item.grididx(), "area " + areaEntry.areatypeid()),
        item);
  }
  // Groups name a grid type instead of an index, and the first grid of that type in the whole
  // restaurant is used, even outside this area.
  for (const auto& group : preset.griditemsgroups()) {
    const pdata::EnvGridEntry* target = nullptr;
    for (const auto& grid : basePdata.environments().grids()) {
      if (grid.gridtypeid() == group.gridtypeid()) {
        target = &grid;
        break;
      }
    }
    if (target == nullptr) {
      throw CoreGame::ArgumentOutOfRangeException(
          "GridTypeID", "Preset " + std::string(envPresetTypeId) +
                            " places items on a grid of type " + group.gridtypeid() +
                            ", and the restaurant has none.");
    }
    const uint32_t gridInvId = target->gridinvid();
    for (const auto& item : group.items())
      ApplyPresetItem(basePdata, gridInvId, item);
  }
}

void HandlersUtils::ApplyPresetItem(pdata::PDataGameBase& basePdata,
                                    uint32_t gridInvId,
                                    const config_game::PresetType_Item& presetItem) {
  const pdata::EnvObjEntry* placed =
      PlaceEnvObject(basePdata, presetItem.envobjtypeid(), gridInvId, presetItem.posx(),
                     presetItem.posy(), presetItem.rotation(), false);
  // An item that cannot be placed is skipped when nothing depends on it. With child items it is an
  // error, because their indexes point at grids the missing parent would have brought.
  if (placed == nullptr) {
    if (presetItem.items_size() > 0) {
      throw CoreGame::InvalidOperationException(
          "Preset object " + presetItem.envobjtypeid() + " could not be placed on grid " +
          std::to_string(gridInvId) + ", so its child items have no grids to stand on.");
    }
    return;
  }
  // Children place further objects; keep the parent's grid ids apart.
  const google::protobuf::RepeatedField<uint32_t> grids = placed->gridinvids();
  const std::string owner = "object " + presetItem.envobjtypeid();
  for (const auto& child : presetItem.items())
    ApplyPresetItem(basePdata, GridAt(grids, child.grididx(), owner), child);
}

// Applies the event presets for one open area. It serves both an area opened during an event and
// an event started over areas already open.
void HandlersUtils::UpdateOpenedAreasByEvents(const pdata::EnvAreaEntry& openedArea,
                                              pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_eventsprogress())
    return;
  const auto& events = RulesSupport::Configs().Events();
  for (int i = 0; i < basePdata.eventsprogress().activeevents_size(); ++i) {
    const pdata::ActiveEvent& event = basePdata.eventsprogress().activeevents(i);
    // Ended events stay in the list while they cool down and must not decorate anything. With a
    // finish time of 100, the event still counts at 100 and is passed over at 101.
    if (event.finishtime() < CurrentUtcTime())
      continue;
    const config_game::EventAffectedAreaEntry* affected =
        ConfigRules::FindAffectedArea(events.Find(event.eventtypeid()), openedArea.areatypeid());
    if (affected != nullptr)
      ApplyEnvObjectsPreset(basePdata, openedArea, affected->presettypeid());
  }
}

}  // namespace CoreGameImpl::Requests::Handlers
