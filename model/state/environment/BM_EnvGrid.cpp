#include "model/state/environment/BM_EnvGrid.h"

#include "shell/config/ClientConfigsAccessor.h"
#include "shell/config/GameConfigsAccessor.h"

namespace GameModels {

BM_EnvGrid::BM_EnvGrid(const pdata::EnvGridEntry& entry)
    : gridTypeId(entry.gridtypeid()),
      gridInvId(entry.gridinvid()),
      staticData(&CoreGameImpl::GameConfigsAccessor::Instance()->EnvGrids().Find(gridTypeId)) {
  isStatic.SetValue(entry.isstatic());
}

BM_EnvGrid::~BM_EnvGrid() {
  KillLifeToken();
}

float BM_EnvGrid::GridCellSize() const {
  return CoreGameImpl::ClientConfigsAccessor::GetGridCellSize(staticData->grouptype());
}

}  // namespace GameModels
