/*
 * Builds a placement grid from its document entry and config type, then follows the document for
 * its static flag alone.
 */
#include "model/state/environment/BM_EnvGrid.h"

#include "config_game/config_env_areas.pb.h"
#include "pdata/environments.pb.h"

#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

// The config lookup reads the member gridTypeId, so that field must stay declared before
// staticData.
BM_EnvGrid::BM_EnvGrid(const pdata::EnvGridEntry& entry)
    : gridTypeId(entry.gridtypeid()),
      gridInvId(entry.gridinvid()),
      staticData(&CoreGameImpl::GameConfigsAccessor::Instance()->EnvGrids().Find(gridTypeId)),
      isStatic{false, this},
      gameLogicTags{this} {
  isStatic.SetValue(entry.isstatic());
}

BM_EnvGrid::~BM_EnvGrid() {
  KillLifeToken();
}

float BM_EnvGrid::GridCellSize() const {
  return CoreGameImpl::ClientConfigsAccessor::GetGridCellSize(staticData->grouptype());
}

// Type and instance id are fixed at construction; an entry's other values are not read here.
void BM_EnvGrid::UpdateData(const pdata::EnvGridEntry& entry) {
  isStatic.SetValue(entry.isstatic());
}

}  // namespace GameModels
