#pragma once
// BM_EnvWall: a wall between a front and a rear area, with the grids of its
// two faces. Its state follows the two areas' opened flags as they stand when
// the wall is updated (the areas are updated first): neither open Close,
// front only OpenPositive, rear only OpenNegative, both Pass; a missing area
// counts as closed. Reset closes it and keeps it.
#include <cstdint>
#include <string>

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace config_game {
class EnvStructureType;
}  // namespace config_game
namespace pdata {
class EnvWallEntry;
}  // namespace pdata

namespace GameModels {

enum class eEnvStructState : int32_t {
  Close = 0,
  Open = 1,
  OpenPositive = 2,
  OpenNegative = 3,
  Pass = 4
};
enum class eEnvOrientation : int32_t { Positive = 0, Negative = 1 };

class BM_EnvWall final : public CoreGame::UpdatableObject,
                         public CoreGame::IUpdatableObject<pdata::EnvWallEntry> {
 public:
  using GridIdProperty = CoreGame::EventedProperty<BM_EnvWall, uint32_t>;

  BM_EnvWall(std::string wallTypeId, const config_game::EnvStructureType& staticData);
  ~BM_EnvWall() override;

  const std::string& WallTypeId() const { return wallTypeId; }
  const config_game::EnvStructureType& StaticData() const { return *staticData; }
  CoreGame::IEventedProperty<BM_EnvWall, eEnvStructState>& WallState() { return wallState; }
  CoreGame::IEventedProperty<BM_EnvWall, uint32_t>& FrontGridInvId() { return fronGridInvId; }
  CoreGame::IEventedProperty<BM_EnvWall, uint32_t>& RearGridInvId() { return rearGridInvId; }

  void Init();
  bool IsValidData(const pdata::EnvWallEntry&) override { return true; }
  void UpdateData(const pdata::EnvWallEntry& entry) override;
  bool Reset() override;

 private:
  std::string wallTypeId;
  const config_game::EnvStructureType* staticData;
  CoreGame::EventedProperty<BM_EnvWall, eEnvStructState> wallState;
  GridIdProperty fronGridInvId;
  GridIdProperty rearGridInvId;
};

}  // namespace GameModels
