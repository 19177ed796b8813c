/*
 * Puts objects onto grids and takes them back into the inventory, keeping their own grids, the
 * seat limit and the beauty level in step. An object can bring grids on which other objects stand,
 * so the data forms a tree linked by ids: an object lists its grids, and a standing object names
 * its parent grid. Removal follows that tree downwards together with RemoveEnvGrid. Seats and
 * beauty are summed afresh from the placed objects on each call, while the beauty level is stored
 * in the stats.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "config_game/config_beauty_level_grades.pb.h"
#include "config_game/config_env_areas.pb.h"
#include "config_game/config_env_objects.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "pdata/task_system.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

// Answers whether an object may go to the inventory by walking its grids and what stands on them,
// without changing anything. An unknown id and a non-removable type both give false.
bool CanRemove(const pdata::PDataGameBase& basePdata,
               uint32_t envObjInvId,
               std::vector<uint32_t>& visiting) {
  const pdata::EnvObjEntry* object = RulesSupport::FindPlacedObject(basePdata, envObjInvId);
  if (object == nullptr)
    return false;
  // Objects that stand on each other's grids in a ring are broken data;
  // such an object is not removable rather than asked about forever.
  if (std::find(visiting.begin(), visiting.end(), envObjInvId) != visiting.end())
    return false;
  if (RulesSupport::Configs().EnvObjects().Find(object->envobjtypeid()).isnonremovable())
    return false;
  // Holds the chain from the object first asked about down to this one, so each return below takes
  // its own id off again. If 5 stands on a grid of 3 and 3 on a grid of 5, asking about 3 builds
  // 3, 5, then meets 3 again and answers false.
  visiting.push_back(envObjInvId);
  for (uint32_t gridInvId : object->gridinvids()) {
    const pdata::EnvGridEntry* grid = RulesSupport::FindGrid(basePdata, gridInvId);
    if (grid == nullptr)
      throw CoreGame::NullReferenceException("Element with " + std::to_string(gridInvId) +
                                             " not found.");
    // A static grid ties its object to the place, whether or not anything stands on it.
    if (grid->isstatic()) {
      visiting.pop_back();
      return false;
    }
    for (const auto& standing : basePdata.environments().placedobjects()) {
      if (standing.parentgridinvid() == gridInvId) {
        const bool answer = CanRemove(basePdata, standing.envobjinvid(), visiting);
        visiting.pop_back();
        return answer;
      }
    }
  }
  visiting.pop_back();
  return true;
}

}  // namespace

// Returns null when the grid or the type is unknown or the seats do not fit; these checks come
// before the id counter moves or an object is added. It does not touch the inventory, so the
// caller takes the object out first where that applies.
pdata::EnvObjEntry* HandlersUtils::PlaceEnvObject(pdata::PDataGameBase& basePdata,
                                                  std::string_view objTypeId,
                                                  uint32_t gridInvId,
                                                  int32_t posX,
                                                  int32_t posY,
                                                  int32_t rotation,
                                                  bool isCheckSeatPlaces) {
  pdata::Environments& environments = *basePdata.mutable_environments();
  const pdata::EnvGridEntry* grid = RulesSupport::FindGrid(basePdata, gridInvId);
  if (grid == nullptr)
    return nullptr;
  const GameConfigsAccessor& configs = RulesSupport::Configs();
  const config_game::EnvObjType* type = configs.EnvObjects().TryFind(objTypeId);
  if (type == nullptr) {
    RulesSupport::Log().Error(
        "Wrong key. Pls check config 'kelvra/game_cofig/.../env_objects.json', json haven't '" +
        std::string(objTypeId) + "'");
    return nullptr;
  }
  configs.EnvGrids().Find(grid->gridtypeid());
  if (type->has_decor() && type->decor().seatplacescount() > 0) {
    // The sum is done in 64 bits so that it cannot wrap. With 8 seats in use and a limit of 10, a
    // 2-seat object fits exactly and a 4-seat one is refused.
    const uint64_t inUse = CalcSeatPlacesCount(basePdata);
    const uint64_t limit = CalcMaxSeatPlacesCount(basePdata);
    if (isCheckSeatPlaces && inUse + type->decor().seatplacescount() > limit)
      return nullptr;
  }
  environments.set_environmentidcounter(environments.environmentidcounter() + 1);
  pdata::EnvObjEntry& object = *environments.add_placedobjects();
  object.set_envobjtypeid(std::string(objTypeId));
  object.set_envobjinvid(environments.environmentidcounter());
  object.set_parentgridinvid(gridInvId);
  object.set_posx(posX);
  object.set_posy(posY);
  object.set_rotation(rotation);
  if (type->has_prod())
    object.set_cookingslotcount(type->prod().defaultcookingslotcount());
  // The object's grids are created in config order, which is the order that child items of a
  // preset index into.
  for (const std::string& gridTypeId : type->gridtypeids())
    object.add_gridinvids(AddGrid(basePdata, gridTypeId).gridinvid());
  UpdateSubTaskProgress(basePdata, pdata::SubTaskTypePlaceObjects, objTypeId, 1, false);
  // Beauty is summed over the placed objects, so this has to follow the adding of the new one.
  UpdateBeautyLevel(basePdata);
  return &object;
}

// Takes the object out together with all that stands on its grids, each going to the inventory as
// a separate object. It does not ask whether removal is allowed; a player's request needs
// CanRemoveEnvObjectToInventory first. An unknown id does nothing.
void HandlersUtils::RemoveEnvObjectToInventory(pdata::PDataGameBase& basePdata,
                                               uint32_t envObjInvId) {
  if (!basePdata.has_environments())
    return;
  auto* placed = basePdata.mutable_environments()->mutable_placedobjects();
  for (int i = 0; i < placed->size(); ++i) {
    if (placed->Get(i).envobjinvid() != envObjInvId)
      continue;
    // Type and grid ids are copied because the erase below destroys the entry they belong to.
    const std::string typeId = placed->Get(i).envobjtypeid();
    const std::vector<uint32_t> grids(placed->Get(i).gridinvids().begin(),
                                      placed->Get(i).gridinvids().end());
    // The object leaves the list before its grids are cleared, so the recursion through
    // RemoveEnvGrid cannot come back to it, even when objects stand on each other in a ring.
    placed->erase(placed->begin() + i);
    AddEnvObjToInventory(basePdata, typeId, 1);
    for (uint32_t gridInvId : grids)
      RemoveEnvGrid(basePdata, gridInvId);
    UpdateBeautyLevel(basePdata);
    // The nested removals may have shifted the list, so the index is no longer valid and the loop
    // must not go on.
    return;
  }
}

bool HandlersUtils::CanRemoveEnvObjectToInventory(const pdata::PDataGameBase& basePdata,
                                                  uint32_t envObjInvId) {
  std::vector<uint32_t> visiting;
  return CanRemove(basePdata, envObjInvId, visiting);
}

void HandlersUtils::AddEnvObjToInventory(pdata::PDataGameBase& basePdata,
                                         std::string_view envObjTypeId,
                                         uint32_t count) {
  if (!basePdata.has_inventory()) {
    throw CoreGame::NullReferenceException("Adding object " + std::string(envObjTypeId) +
                                           " needs the player data's Inventory.");
  }
  // Counts are merged into the existing entry, since InventoryIndex looks only at the first entry
  // of a type.
  for (auto& entry : *basePdata.mutable_inventory()->mutable_envobjects()) {
    if (entry.envobjtypeid() == envObjTypeId) {
      entry.set_count(entry.count() + count);
      return;
    }
  }
  pdata::EnvObjInvEntry* entry = basePdata.mutable_inventory()->add_envobjects();
  entry->set_envobjtypeid(std::string(envObjTypeId));
  entry->set_count(count);
}

uint32_t HandlersUtils::CalcSeatPlacesCount(const pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_environments())
    return 0;
  const auto& types = RulesSupport::Configs().EnvObjects();
  uint64_t seats = 0;
  for (const auto& object : basePdata.environments().placedobjects()) {
    const config_game::EnvObjType& type = types.Find(object.envobjtypeid());
    if (type.has_decor())
      seats += type.decor().seatplacescount();
  }
  return RulesSupport::Saturated(seats);
}

// The limit comes from the open areas alone, so opening an area is what raises it.
uint32_t HandlersUtils::CalcMaxSeatPlacesCount(const pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_environments())
    return 0;
  const auto& structures = RulesSupport::Configs().EnvStructures();
  uint64_t seats = 0;
  for (const auto& area : basePdata.environments().areas())
    seats += structures.Find(area.areatypeid()).areadetails().seatplacescount();
  return RulesSupport::Saturated(seats);
}

uint32_t HandlersUtils::CalculateCurrentBeauty(const pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_environments())
    return 0;
  const auto& types = RulesSupport::Configs().EnvObjects();
  uint64_t beauty = 0;
  // A type without a decor part reads as the default message here, so no separate check is needed.
  for (const auto& object : basePdata.environments().placedobjects())
    beauty += types.Find(object.envobjtypeid()).decor().beauty();
  return RulesSupport::Saturated(beauty);
}

// Raises the stored level as far as the current beauty allows and never lowers it, so removing
// objects keeps a level once reached. From level 1, with grades asking 10 for level 2 and 25 for
// level 3, a beauty of 30 gives level 3 and reports two steps to the tasks.
void HandlersUtils::UpdateBeautyLevel(pdata::PDataGameBase& basePdata) {
  pdata::Stats& stats = *basePdata.mutable_stats();
  const uint32_t beauty = CalculateCurrentBeauty(basePdata);
  const auto& grades = RulesSupport::Configs().BeautyLevelingGrades();
  while (true) {
    const config_game::BeautyLevelGradeEntry* next = grades.TryFind(stats.beautylevel() + 1);
    // The climb ends at the first grade not yet met, or when the config has no further grade.
    if (next == nullptr || beauty < next->requiredbeauty())
      break;
    stats.set_beautylevel(stats.beautylevel() + 1);
    UpdateSubTaskProgress(basePdata, pdata::SubTaskTypeGetBeautyLevel, "", 1, false);
  }
}

}  // namespace CoreGameImpl::Requests::Handlers
