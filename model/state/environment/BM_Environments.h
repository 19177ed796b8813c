#pragma once
// BM_Environments: the restaurant's layout from the document's Environments:
// areas and walls (made from the config, kept for the model's life), grids
// and placed objects (made and removed with the document), the active
// styles; and what is derived from them on every update: the seats of the
// placed decorations and of the opened areas, the count of placed objects
// per type and the products the placed appliances store.
//
// The derived values count only what the running pass keeps: areas, walls,
// grids and objects that the document no longer lists are reset (areas and
// walls closed, grids and objects removed) by the storage pass after the
// whole update, and are left out of the counts of that same update.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableDictionary.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"
#include "model/state/environment/BM_EnvObject_Decor.h"
#include "model/state/environment/BM_EnvObject_Prod.h"
#include "model/state/environment/BM_EnvStyles.h"
#include "model/state/environment/BM_EnvWall.h"

namespace pdata {
class Environments;
class Production;
}  // namespace pdata

namespace GameModels {

class BM_Environments final : public CoreGame::UpdatableObject,
                              public CoreGame::IUpdatableObject<const pdata::Environments*> {
 public:
  using AreasDictionary =
      CoreGame::UpdatableDictionary<BM_Environments, std::string, std::shared_ptr<BM_EnvArea>>;
  using WallsDictionary =
      CoreGame::UpdatableDictionary<BM_Environments, std::string, std::shared_ptr<BM_EnvWall>>;
  using GridsDictionary =
      CoreGame::UpdatableDictionary<BM_Environments, uint32_t, std::shared_ptr<BM_EnvGrid>>;
  using ObjectsDictionary =
      CoreGame::UpdatableDictionary<BM_Environments, uint32_t, std::shared_ptr<BM_EnvObject>>;
  using ObjectMap = ObjectsDictionary;
  using AreaIdsList = CoreGame::EventedList<BM_Environments, std::string>;
  using CountProperty = CoreGame::EventedProperty<BM_Environments, uint32_t>;

  BM_Environments();
  ~BM_Environments() override;

  AreasDictionary& Areas() { return *areas; }
  WallsDictionary& Walls() { return *walls; }
  GridsDictionary& Grids() { return *grids; }
  ObjectsDictionary& ObjectsAll() { return *objectsAll; }
  CoreGame::IEventedList<BM_Environments, std::string>& OpenedAreaTypeIds() {
    return *openedAreaTypeIds;
  }
  CoreGame::IEventedProperty<BM_Environments, uint32_t>& SeatPlacesCount() {
    return *seatPlacesCount;
  }
  CoreGame::IEventedProperty<BM_Environments, uint32_t>& MaxSeatPlacesCount() {
    return *maxSeatPlacesCount;
  }
  const std::map<std::string, int32_t>& ExistedObjects() const { return existedObjects; }
  const std::vector<std::string>& AvailableProdResults() const { return availableProdResults; }
  BM_EnvStyles* StylesModel() const { return stylesModel.get(); }

  void Init();
  bool IsValidData(const pdata::Environments* const&) override { return true; }
  void UpdateData(const pdata::Environments* const& environments) override;
  bool Reset() override { return true; }
  void UpdateProductionObjects(const pdata::Production* production);

 protected:
  void OnDisposed() override;

 private:
  std::map<std::string, int32_t> existedObjects;
  std::vector<std::string> availableProdResults;
  std::unique_ptr<CountProperty> seatPlacesCount;
  std::unique_ptr<CountProperty> maxSeatPlacesCount;
  std::unique_ptr<GridsDictionary> grids;
  std::unique_ptr<AreasDictionary> areas;
  std::unique_ptr<WallsDictionary> walls;
  std::unique_ptr<ObjectsDictionary> objectsAll;
  std::unique_ptr<AreaIdsList> openedAreaTypeIds;
  std::unique_ptr<BM_EnvStyles> stylesModel;
};

}  // namespace GameModels
