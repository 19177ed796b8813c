#pragma once
// BM_EnvArea: an area of the restaurant that the player opens by buying a
// trade lot. An entry with grid ids opens it (its first list of grids is
// kept while the entry keeps some), an empty one closes it; Reset closes it
// and keeps it.
//
// Game-logic tags (the ids of live events affecting the area) are put on
// every grid of the area and on the face of each bordering wall that looks
// into it; grids added later receive the tags, and a wall face whose grid
// changes moves them from the old grid to the new one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/WeakRef.h"
#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"
#include "model/state/BM_Event.h"
#include "model/state/environment/BM_EnvWall.h"

namespace config_game {
class EnvStructureType;
}  // namespace config_game
namespace pdata {
class EnvAreaEntry;
}  // namespace pdata

namespace GameModels {

class BM_TradeLot;
class BM_EnvGrid;

class BM_EnvArea final : public CoreGame::UpdatableObject,
                         public CoreGame::IUpdatableObject<pdata::EnvAreaEntry> {
 public:
  using GridIdsList = CoreGame::EventedList<BM_EnvArea, uint32_t>;
  using WallGridProperty = CoreGame::IEventedProperty<BM_EnvWall, uint32_t>;

  BM_EnvArea(std::string envAreaTypeId, const config_game::EnvStructureType& staticData);
  ~BM_EnvArea() override;

  const std::string& EnvAreaTypeId() const { return envAreaTypeId; }
  const config_game::EnvStructureType& StaticData() const { return *staticData; }
  CoreGame::IEventedProperty<BM_EnvArea, bool>& IsOpened() { return isOpened; }
  bool IsOpenedNow() const { return isOpened.Value(); }
  CoreGame::IEventedList<BM_EnvArea, uint32_t>& OpenStateGridInvIds() {
    return openStateGridInvIds;
  }
  BM_TradeLot* TradeLot() const { return tradeLot.Target(); }
  const std::vector<std::string>& GameLogicTags() const { return gameLogicTags; }
  CoreGame::IEventedProperty<BM_EnvArea, CoreGame::WeakRef<BM_Event>>& AffectedByEvent() {
    return affectedByEvent;
  }

  void Init();
  bool IsValidData(const pdata::EnvAreaEntry&) override { return true; }
  void UpdateData(const pdata::EnvAreaEntry& entry) override;
  bool Reset() override;

  void AddBorderingWall(BM_EnvWall& wall, eEnvOrientation orientation);
  void AddGameLogicTag(const std::string& tag);
  void RemoveGameLogicTag(const std::string& tag);
  void UpdateAffectedEvent(BM_Event* event) {
    affectedByEvent.SetValue(CoreGame::WeakRef<BM_Event>(event));
  }

 private:
  static BM_EnvGrid& FindGrid(uint32_t gridInvId);

  std::string envAreaTypeId;
  CoreGame::EventedProperty<BM_EnvArea, bool> isOpened;
  GridIdsList openStateGridInvIds;
  const config_game::EnvStructureType* staticData;
  CoreGame::WeakRef<BM_TradeLot> tradeLot;
  std::vector<WallGridProperty*> wallsGridUidProperties;
  std::vector<std::string> gameLogicTags;
  CoreGame::EventedProperty<BM_EnvArea, CoreGame::WeakRef<BM_Event>> affectedByEvent;
};

}  // namespace GameModels
