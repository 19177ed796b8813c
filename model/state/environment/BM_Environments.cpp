/*
 * Builds the area and wall models from the config, and then lets document updates fill them and
 * recompute the totals read by the rest of the model. The constructor fixes the set of areas and
 * walls; Init must follow before styles take part in updates. UpdateData fills the four
 * dictionaries first, because the counting passes after them read the refreshed entries.
 * Production progress comes in separately through UpdateProductionObjects, which looks up objects
 * that UpdateData has already placed.
 */
#include "model/state/environment/BM_Environments.h"

#include <cstddef>
#include <string>

#include "config_game/config_env_areas.pb.h"
#include "config_game/config_events_types.pb.h"
#include "pdata/environments.pb.h"
#include "pdata/production.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/StandardContainersExtension.h"
#include "shell/config/GameConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"

namespace GameModels {

BM_Environments::BM_Environments() {
  seatPlacesCount = std::make_unique<CountProperty>(0u, this);
  maxSeatPlacesCount = std::make_unique<CountProperty>(0u, this);
  grids = std::make_unique<GridsDictionary>(this);
  areas = std::make_unique<AreasDictionary>(this);
  walls = std::make_unique<WallsDictionary>(this);
  // Without a config instance both dictionaries stay empty, and later updates cannot fill them,
  // since areas and walls are updated without creating entries.
  if (const auto* game = CoreGameImpl::GameConfigsAccessor::Instance()) {
    for (const auto& [typeId, structure] : game->EnvStructures()) {
      if (structure.has_walldetails()) {
        walls->Add(typeId, std::make_shared<BM_EnvWall>(typeId, structure));
      } else if (structure.has_areadetails()) {
        areas->Add(typeId, std::make_shared<BM_EnvArea>(typeId, structure));
      } else {
        // A structure that is neither wall nor area stops construction, so a new kind in the
        // config needs its own branch here first.
        throw CoreGame::NotImplementedException("Not supported structure details of " + typeId);
      }
    }
  }
  objectsAll = std::make_unique<ObjectsDictionary>(this);
  openedAreaTypeIds = std::make_unique<AreaIdsList>(this);
  for (const auto& [typeId, area] : areas->Elements()) {
    // The listener is stored in the area's own event, so it captures a raw pointer; a shared_ptr
    // there would make the area keep itself alive.
    BM_EnvArea* raw = area.get();
    area->IsOpened().ChangeEvent().AddListener(
        WeakCallbacks(),
        [this, raw](CoreGame::IEventedProperty<BM_EnvArea, bool>* opened) {
          if (opened->Value()) {
            openedAreaTypeIds->Add(raw->EnvAreaTypeId());
          } else {
            // The list follows changes of the flag: an area that opens is appended by its type id,
            // and one that closes is taken out again.
            openedAreaTypeIds->Remove(raw->EnvAreaTypeId());
          }
        },
        false);
  }
}

BM_Environments::~BM_Environments() {
  // The destructor body runs while the members still exist, so the life token ends before anything
  // the listeners reach through this is destroyed.
  KillLifeToken();
}

void BM_Environments::Init() {
  // The styles model exists only from here on; calling Init again would replace it with a fresh
  // one.
  stylesModel = std::make_unique<BM_EnvStyles>();
  for (const auto& [typeId, area] : areas->Elements())
    area->Init();
  for (const auto& [typeId, wall] : walls->Elements())
    wall->Init();
}

void BM_Environments::UpdateData(const pdata::Environments* const& environmentsPtr) {
  const pdata::Environments& environments = *environmentsPtr;
  areas->UpdateDataNoCreate(
      environments.areas(),
      [](const pdata::EnvAreaEntry& e) -> const std::string& { return e.areatypeid(); });
  walls->UpdateDataNoCreate(
      environments.walls(),
      [](const pdata::EnvWallEntry& e) -> const std::string& { return e.walltypeid(); });
  // Unlike areas and walls, grids and objects have a factory as third argument, so an id seen for
  // the first time gets a new model.
  grids->UpdateData(
      environments.grids(), [](const pdata::EnvGridEntry& e) { return e.gridinvid(); },
      [](const pdata::EnvGridEntry& e) { return std::make_shared<BM_EnvGrid>(e); });
  objectsAll->UpdateData(
      environments.placedobjects(), [](const pdata::EnvObjEntry& e) { return e.envobjinvid(); },
      [](const pdata::EnvObjEntry& e) { return BM_EnvObject::Create(e); });

  // ForEach leaves out what the running pass will reset or remove. The
  // counts are zeroed rather than cleared, and types left at zero dropped
  // after, so a pass over the same layout allocates nothing.
  for (auto& [typeId, count] : existedObjects)
    count = 0;
  // Counts producers and is also the next slot to write. With three stored names and two producers
  // now, slots 0 and 1 are overwritten and the resize below drops the third.
  std::size_t products = 0;
  uint32_t seats = 0;
  objectsAll->ForEach([&](const ObjectsDictionary::KeyValuePair& pair) {
    BM_EnvObject& object = *pair.second;
    const config_game::EnvObjType& type = object.StaticData().ConfigData();
    // The index operator inserts a missing type at 0, so the first object of a new type brings it
    // to 1.
    ++existedObjects[object.EnvObjTypeId().Value()];
    if (type.has_decor())
      seats += type.decor().seatplacescount();
    if (type.has_prod()) {
      const std::string& stored = type.prod().storedtokentypeid();
      if (products < availableProdResults.size())
        availableProdResults[products] = stored;
      else
        availableProdResults.push_back(stored);
      ++products;
    }
  });
  std::erase_if(existedObjects, [](const auto& entry) { return entry.second == 0; });
  availableProdResults.resize(products);
  uint32_t maxSeats = 0;
  areas->ForEach([&](const AreasDictionary::KeyValuePair& pair) {
    if (pair.second->IsOpenedNow())
      maxSeats += pair.second->StaticData().areadetails().seatplacescount();
  });
  // Both seat totals are published only when complete, after the type counts and product list are
  // final, so a listener never sees a half-made sum.
  seatPlacesCount->SetValue(seats);
  maxSeatPlacesCount->SetValue(maxSeats);
  if (stylesModel)
    stylesModel->UpdateData(environments);
}

void BM_Environments::UpdateProductionObjects(const pdata::Production* production) {
  if (production == nullptr)
    return;
  for (const pdata::ProductionEntry& entry : production->list()) {
    const auto& object =
        CoreGame::StandardContainersExtension::Find(objectsAll->Elements(), entry.envobjinvid());
    // The cast gives null for an object of another kind. The throw ends the loop at that entry,
    // with the entries before it already applied.
    auto* prod = dynamic_cast<BM_EnvObject_Prod*>(object.get());
    if (prod == nullptr) {
      throw CoreGame::InvalidCastException("Placed object " + std::to_string(entry.envobjinvid()) +
                                           " is not a production appliance.");
    }
    prod->UpdateProduction(entry);
  }
}

void BM_Environments::OnDisposed() {
  if (stylesModel)
    stylesModel->Dispose();
}

}  // namespace GameModels
