#pragma once
// BM_EnvGrid: one placement surface (an area's floor, a wall face, an
// appliance's slot grid), by its instance id. Its config grid type must
// exist. Reset answers false: a grid the document no longer holds is
// removed. GameLogicTags carry the ids of the live events affecting it.
#include <cstdint>
#include <string>

#include "core/properties/EventedList.h"
#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace config_game {
class EnvGridType;
}  // namespace config_game
namespace pdata {
class EnvGridEntry;
}  // namespace pdata

namespace GameModels {

class BM_EnvGrid final : public CoreGame::UpdatableObject,
                         public CoreGame::IUpdatableObject<pdata::EnvGridEntry> {
 public:
  using TagsList = CoreGame::EventedList<BM_EnvGrid, std::string>;

  explicit BM_EnvGrid(const pdata::EnvGridEntry& entry);
  ~BM_EnvGrid() override;

  const std::string& GridTypeId() const { return gridTypeId; }
  uint32_t GridInvId() const { return gridInvId; }
  const config_game::EnvGridType& StaticData() const { return *staticData; }
  CoreGame::IEventedProperty<BM_EnvGrid, bool>& IsStatic() { return isStatic; }
  CoreGame::IEventedList<BM_EnvGrid, std::string>& GameLogicTags() { return gameLogicTags; }
  float GridCellSize() const;

  bool IsValidData(const pdata::EnvGridEntry&) override { return true; }
  void UpdateData(const pdata::EnvGridEntry& entry) override;
  bool Reset() override { return false; }

  void AddGameLogicTag(const std::string& tag) { gameLogicTags.Add(tag); }
  void RemoveGameLogicTag(const std::string& tag) { gameLogicTags.Remove(tag); }

 private:
  std::string gridTypeId;
  uint32_t gridInvId;
  const config_game::EnvGridType* staticData;
  CoreGame::EventedProperty<BM_EnvGrid, bool> isStatic;
  TagsList gameLogicTags;
};

}  // namespace GameModels
