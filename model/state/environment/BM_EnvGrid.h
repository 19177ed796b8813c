#pragma once
// BM_EnvGrid: one placement grid of the document, with its config type (a
// type the config lacks is "Element with <id> not found."). Reset answers
// false: a grid the document no longer holds leaves the environment model.
#include <cstdint>
#include <string>

#include "config_game/config_env_areas.pb.h"
#include "pdata/environments.pb.h"

#include "core/properties/EventedProperty.h"
#include "core/properties/IUpdatableObject.h"
#include "core/properties/UpdatableObject.h"

namespace GameModels {

class BM_EnvGrid final : public CoreGame::UpdatableObject,
                         public CoreGame::IUpdatableObject<pdata::EnvGridEntry> {
 public:
  explicit BM_EnvGrid(const pdata::EnvGridEntry& entry);
  ~BM_EnvGrid() override;

  const std::string& GridTypeId() const { return gridTypeId; }
  uint32_t GridInvId() const { return gridInvId; }
  const config_game::EnvGridType& StaticData() const { return *staticData; }
  CoreGame::IEventedProperty<BM_EnvGrid, bool>& IsStatic() { return isStatic; }

  bool IsValidData(const pdata::EnvGridEntry&) override { return true; }
  void UpdateData(const pdata::EnvGridEntry& entry) override {
    isStatic.SetValue(entry.isstatic());
  }
  bool Reset() override { return false; }

 private:
  std::string gridTypeId;
  uint32_t gridInvId;
  const config_game::EnvGridType* staticData;
  CoreGame::EventedProperty<BM_EnvGrid, bool> isStatic{this};
};

}  // namespace GameModels
