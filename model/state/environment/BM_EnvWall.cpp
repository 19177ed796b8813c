/*
 * Joins a wall to the two areas named in its config and derives its state from whether they are
 * open. Init registers the wall with those areas, and UpdateData reads their flags again on each
 * call. The wall does not subscribe to the areas, so a change in one shows only after the next
 * update.
 */
#include "model/state/environment/BM_EnvWall.h"

#include "config_game/config_env_areas.pb.h"
#include "pdata/environments.pb.h"

#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_Environments.h"

namespace GameModels {

namespace {

BM_EnvArea* FindArea(const std::string& areaTypeId) {
  const auto& areas = GameModelsRoot::BaseRoot().EnvironmentsModel().Areas();
  auto it = areas.Elements().find(areaTypeId);
  return it == areas.Elements().end() ? nullptr : it->second.get();
}

}  // namespace

// Only the address of the config is kept, so the record must outlive the wall.
BM_EnvWall::BM_EnvWall(std::string typeId, const config_game::EnvStructureType& config)
    : wallTypeId(std::move(typeId)),
      staticData(&config),
      wallState{eEnvStructState::Close, this},
      fronGridInvId{0u, this},
      rearGridInvId{0u, this} {}

BM_EnvWall::~BM_EnvWall() {
  KillLifeToken();
}

void BM_EnvWall::Init() {
  // The orientation tells the area which face it borders: Positive for the front, Negative for the
  // rear. A side whose area is not found is skipped.
  if (BM_EnvArea* front = FindArea(staticData->walldetails().frontareatypeid()))
    front->AddBorderingWall(*this, eEnvOrientation::Positive);
  if (BM_EnvArea* rear = FindArea(staticData->walldetails().rearareatypeid()))
    rear->AddBorderingWall(*this, eEnvOrientation::Negative);
}

void BM_EnvWall::UpdateData(const pdata::EnvWallEntry& entry) {
  // The grid ids are set before the state, so code reacting to a new state finds the matching
  // grids.
  fronGridInvId.SetValue(entry.frontgridinvid());
  rearGridInvId.SetValue(entry.reargridinvid());
  const BM_EnvArea* front = FindArea(staticData->walldetails().frontareatypeid());
  const BM_EnvArea* rear = FindArea(staticData->walldetails().rearareatypeid());
  const bool frontOpened = front != nullptr && front->IsOpenedNow();
  const bool rearOpened = rear != nullptr && rear->IsOpenedNow();
  eEnvStructState state = eEnvStructState::Close;
  if (frontOpened && rearOpened) {
    state = eEnvStructState::Pass;
  } else if (frontOpened) {
    state = eEnvStructState::OpenPositive;
  } else if (rearOpened) {
    state = eEnvStructState::OpenNegative;
  }
  wallState.SetValue(state);
}

bool BM_EnvWall::Reset() {
  wallState.SetValue(eEnvStructState::Close);
  fronGridInvId.SetValue(0);
  rearGridInvId.SetValue(0);
  // True keeps the wall in the model, ready for a later entry.
  return true;
}

}  // namespace GameModels
