/*
 * Carries out player requests to place, move, remove, use and restyle restaurant objects, to take
 * spices and to change the level's styles, by editing the player data in place. A false result is
 * a refusal, and it can come after part of the data has changed, so these methods rely on the
 * caller dropping the working document. Moving or using an object that is not placed throws
 * instead. Grid and removal work is left to PlaceEnvObject and RemoveEnvObjectToInventory, while
 * the small inventory helpers serve placing and restyling.
 */
#include <string>

#include "config_game/config_env_objects.pb.h"
#include "pdata/pdata_game_base.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "rules/HandlersUtils.h"
#include "rules/RulesSupport.h"
#include "schemas/config_rules/WorldObjectTypes.h"

namespace CoreGameImpl::Requests::Handlers {
namespace {

using RulesSupport::Configs;

// A placed object the request names must exist: its absence is an error.
pdata::EnvObjEntry& PlacedObject(pdata::PDataGameBase& basePdata, uint32_t envObjInvId) {
  if (basePdata.has_environments()) {
    for (auto& object : *basePdata.mutable_environments()->mutable_placedobjects()) {
      if (object.envobjinvid() == envObjInvId)
        return object;
    }
  }
  throw CoreGame::NullReferenceException("Element with " + std::to_string(envObjInvId) +
                                         " not found.");
}

// Gives the position of the first entry of the type; callers read a negative result as "none
// held".
int InventoryIndex(const pdata::Inventory& inventory, const std::string& typeId) {
  for (int i = 0; i < inventory.envobjects_size(); ++i) {
    if (inventory.envobjects(i).envobjtypeid() == typeId)
      return i;
  }
  return -1;
}

// Takes one object of the type from the inventory; false when none is held.
bool TakeFromInventory(pdata::Inventory& inventory, const std::string& typeId) {
  const int i = InventoryIndex(inventory, typeId);
  if (i < 0)
    return false;
  pdata::EnvObjInvEntry* entry = inventory.mutable_envobjects(i);
  entry->set_count(entry->count() - 1);
  // An entry goes as soon as its count reaches zero, so finding an entry is enough to know that
  // one can be taken: 2 becomes 1 and stays, 1 becomes 0 and is erased.
  if (entry->count() == 0)
    inventory.mutable_envobjects()->erase(inventory.mutable_envobjects()->begin() + i);
  return true;
}

bool HoldsToken(const pdata::PDataGameBase& basePdata, const std::string& tokenTypeId) {
  for (const auto& token : basePdata.tokens().actualtokens()) {
    if (token.tokentypeid() == tokenTypeId)
      return true;
  }
  return false;
}

}  // namespace

// Handles the objects one by one, so two of the same type need a count of two: the first take
// lowers the count that the second look-up sees. The final true asks PlaceEnvObject to enforce the
// seat limit, which presets do not.
bool HandlersUtils::TryPlaceEnvObj(const tavrel::PlaceEnvObjRequest& request,
                                   pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_inventory())
    return false;
  for (const auto& entry : request.objects()) {
    if (InventoryIndex(basePdata.inventory(), entry.objecttypeid()) < 0)
      return false;
    TakeFromInventory(*basePdata.mutable_inventory(), entry.objecttypeid());
    if (PlaceEnvObject(basePdata, entry.objecttypeid(), entry.envgridinvid(), entry.posx(),
                       entry.posy(), entry.rotation(), true) == nullptr) {
      return false;
    }
  }
  return true;
}

// Rewrites only the object's own placement. Whatever stands on its grids refers to them by grid
// id, so it moves along without being touched.
bool HandlersUtils::TryMoveEnvObj(const tavrel::MoveEnvObjRequest& request,
                                  pdata::PDataGameBase& basePdata) {
  for (const auto& entry : request.objects()) {
    pdata::EnvObjEntry& object = PlacedObject(basePdata, entry.objectinvid());
    object.set_parentgridinvid(entry.envgridinvid());
    object.set_posx(entry.posx());
    object.set_posy(entry.posy());
    object.set_rotation(entry.rotation());
  }
  return true;
}

bool HandlersUtils::TryRemoveEnvObj(const tavrel::RemoveEnvObjRequest& request,
                                    pdata::PDataGameBase& basePdata) {
  // All ids are checked before the first removal, so a refusal here leaves the data unchanged. An
  // id repeated in the request, or already taken out along with its parent, is simply not found in
  // the second loop and does nothing.
  for (uint32_t id : request.objectinvids()) {
    if (!CanRemoveEnvObjectToInventory(basePdata, id))
      return false;
  }
  for (uint32_t id : request.objectinvids())
    RemoveEnvObjectToInventory(basePdata, id);
  return true;
}

bool HandlersUtils::TryUseEnvObj(const tavrel::UseEnvObjRequest& request,
                                 pdata::PDataGameBase& basePdata) {
  const uint32_t objectId = request.envobjinvid();
  const pdata::EnvObjEntry& object = PlacedObject(basePdata, objectId);
  const config_game::EnvObjType& type = Configs().EnvObjects().Find(object.envobjtypeid());
  // An object whose type has no production part has nothing to give, so using it succeeds without
  // a change.
  if (!type.has_prod())
    return true;
  const config_game::EnvObjDetails_Prod& prod = type.prod();
  const uint32_t slots = object.cookingslotcount();
  // The token goes into the hand before the slot and cooldown checks; a
  // refusal after it is dropped with the working document.
  if (!AddTokenToHand(prod.storedtokentypeid(), slots > 0 ? objectId : 0, basePdata)) {
    return false;
  }
  // Counts the hand's cooking items that carry this object's id. With 2 slots, a count of 0 or 1
  // goes on and a count of 2 refuses.
  if (slots > 0) {
    uint32_t cooking = 0;
    for (const auto& dish : basePdata.hand().cookingitems())
      cooking += dish.envobjinvid() == objectId ? 1u : 0u;
    if (cooking >= slots)
      return false;
  }
  auto* list = basePdata.mutable_production()->mutable_list();
  const int64_t now = CurrentUtcTimeMs();
  pdata::ProductionEntry* entry = nullptr;
  for (int i = 0; i < list->size(); ++i) {
    pdata::ProductionEntry* found = list->Mutable(i);
    if (found->envobjinvid() != objectId)
      continue;
    // Time is in milliseconds. An entry that has never cooled down holds zero here and passes.
    if (now < found->finishcooldowntimems())
      return false;
    if (found->chargescount() > 0) {
      entry = found;
    } else {
      // A spent entry is replaced by a fresh one below. The loop must stop after the erase,
      // because the later entries have shifted down by one.
      list->erase(list->begin() + i);
    }
    break;
  }
  if (entry == nullptr) {
    entry = list->Add();
    entry->set_envobjinvid(objectId);
    entry->set_maxchargescount(prod.chargescount());
    entry->set_chargescount(prod.chargescount());
  }
  // The guard keeps a count of zero from going below zero when the type is configured without
  // charges.
  if (entry->chargescount() > 0)
    entry->set_chargescount(entry->chargescount() - 1);
  // The last charge refills the entry at once and starts the cooldown, which alone blocks the next
  // use. With 3 charges, the uses leave 2, then 1, then 0, which turns back into 3 with the finish
  // time set. With no cooldown time, the refilled entry is usable immediately.
  if (entry->chargescount() == 0) {
    entry->set_chargescount(prod.chargescount());
    if (prod.cooldowntime() > 0) {
      entry->set_startcooldowntimems(now);
      entry->set_finishcooldowntimems(now + ConfigRules::CooldownMs(prod));
    }
  }
  return true;
}

bool HandlersUtils::TryTakeSpicesWithHand(const tavrel::TakeSpicesWithHandRequest& request,
                                          pdata::PDataGameBase& basePdata) {
  if (!basePdata.has_boxes())
    return false;
  pdata::SpicesBoxEntry* box = nullptr;
  for (auto& candidate : *basePdata.mutable_boxes()->mutable_list()) {
    if (candidate.boxinvid() == request.spiceboxinvid()) {
      box = &candidate;
      break;
    }
  }
  if (box == nullptr || box->count() == 0)
    return false;
  // The hand must accept the token before the box is charged for it, so a refused token costs no
  // spice.
  if (!AddTokenToHand(box->tokentypeid(), 0, basePdata))
    return false;
  box->set_count(box->count() - 1);
  // An emptied box also forgets its token type, so it no longer claims to hold that spice.
  if (box->count() == 0)
    box->clear_tokentypeid();
  return true;
}

bool HandlersUtils::TryChangeStyleEnvObjs(const tavrel::ChangeStyleEnvObjsRequest& request,
                                          pdata::PDataGameBase& basePdata) {
  // Buying comes first so that whatever the lots add to the inventory counts in the check below.
  if (!request.lottypeid().empty()) {
    for (uint32_t i = 0; i < request.lotcount(); ++i) {
      if (!TryBuy(basePdata, request.lottypeid()))
        return false;
    }
  }
  if (!basePdata.has_inventory() || !basePdata.has_environments())
    return false;
  pdata::Inventory& inventory = *basePdata.mutable_inventory();
  const std::string& newType = request.newenvobjtypeid();
  const int held = InventoryIndex(inventory, newType);
  // One held object is needed for each id, so restyling 3 objects asks for a count of at least 3
  // before any is changed.
  if (held < 0 ||
      inventory.envobjects(held).count() < static_cast<uint32_t>(request.envobjinvids_size())) {
    return false;
  }
  for (uint32_t id : request.envobjinvids()) {
    pdata::EnvObjEntry* object = nullptr;
    for (auto& candidate : *basePdata.mutable_environments()->mutable_placedobjects()) {
      if (candidate.envobjinvid() == id) {
        object = &candidate;
        break;
      }
    }
    if (object == nullptr)
      return false;
    // The old type must go back to the inventory before the entry's type is overwritten, since it
    // is read from the entry itself. If old and new type are equal, the give and the take cancel
    // out.
    AddEnvObjToInventory(basePdata, object->envobjtypeid(), 1);
    TakeFromInventory(inventory, newType);
    // Id, position, rotation, parent grid, own grids and slots stay.
    object->set_envobjtypeid(newType);
  }
  return true;
}

bool HandlersUtils::TryChangeStyleEnvLevel(const tavrel::ChangeStyleEnvLevelRequest& request,
                                           pdata::PDataGameBase& basePdata) {
  for (const std::string& lot : request.lottypeids()) {
    if (!TryBuy(basePdata, lot))
      return false;
  }
  if (!basePdata.has_tokens())
    return false;
  pdata::EnvActiveStyles& styles = *basePdata.mutable_environments()->mutable_activestyles();
  // A style token must be held; its count is not looked at.
  const std::string& floor = request.stylefloortokentypeid();
  // An empty id needs no token and clears the stored floor style; the wall below follows the same
  // rule.
  if (!floor.empty() && !HoldsToken(basePdata, floor))
    return false;
  styles.set_floorstyletokentypeid(floor);
  const std::string& wall = request.stylewalltokentypeid();
  if (!wall.empty() && !HoldsToken(basePdata, wall))
    return false;
  styles.set_wallstyletokentypeid(wall);
  return true;
}

}  // namespace CoreGameImpl::Requests::Handlers
