/*
 * Binds a wall of the level scene to its model and keeps geometry and both grids in step with it.
 * Init finds the model by type id and MountData subscribes to its state and its two grid ids. A
 * state change goes through UpdateState, which picks a geometry list and then refreshes the grids;
 * an id change goes straight to UpdateGrids. The grids are looked up by id in the environments
 * model each time, so no grid model is stored here.
 */
#include "view/world/environment/V_EnvWall.h"

#include "config_game/config_events_types.pb.h"

#include "core/Exceptions.h"
#include "core/logging/ILog.h"
#include "engine/scene/FieldVisitor.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"

using GameModels::eEnvStructState;

V_EnvWall::V_EnvWall() = default;

V_EnvWall::~V_EnvWall() {
  KillLifeToken();
}

void V_EnvWall::Describe(Engine::FieldVisitor& v) {
  V_EnvStructure::Describe(v);
  v.Field("positiveGrid", positiveGrid);
  v.Field("negativeGrid", negativeGrid);
  v.Field("openPositiveStateAssetsData", openPositiveStateAssets);
  v.Field("openNegativeStateAssetsData", openNegativeStateAssets);
  v.Field("passStateAssetsData", passStateAssets);
}

void V_EnvWall::OnConstructed() {
  V_EnvStructure::OnConstructed();
  // The type id is passed as the owner, so a malformed entry is logged with the wall it belongs
  // to.
  openPositiveStateAssetsData = ParseStyledAssets(openPositiveStateAssets, envStructTypeId);
  openNegativeStateAssetsData = ParseStyledAssets(openNegativeStateAssets, envStructTypeId);
  passStateAssetsData = ParseStyledAssets(passStateAssets, envStructTypeId);
}

// Follows the weak model reference, so it is null before the first mount, after ReleaseModel and
// once the model is destroyed.
const config_game::EnvStructureType* V_EnvWall::StaticData() const {
  const GameModels::BM_EnvWall* wall = CurrentModel();
  return wall != nullptr ? &wall->StaticData() : nullptr;
}

void V_EnvWall::Init() {
  const auto& walls = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Walls().Elements();
  auto found = walls.find(envStructTypeId);
  if (found == walls.end() || found->second == nullptr)
    throw CoreGame::NullReferenceException("Element with " + envStructTypeId + " not found.");
  MountData(*found->second);
}

void V_EnvWall::MountData(GameModels::BM_EnvWall& wall) {
  // Ends the subscriptions to the previous model first; otherwise its changes would still reach
  // this wall after a remount.
  BeginMount();
  // Set before the listeners are added, because UpdateGrids, which they lead to, reads the model
  // through this reference.
  currentModel = CoreGame::WeakRef<GameModels::BM_EnvWall>(&wall);
  using StateArg = CoreGame::IEventedProperty<GameModels::BM_EnvWall, eEnvStructState>::EventArg;
  wall.WallState().ChangeEvent().AddListener(
      MountCallbacks(),
      CoreGame::Callback<StateArg>(this, [this](StateArg state) { UpdateState(state->Value()); }),
      true);
  // A grid id may change while the state stays.
  using IdArg = CoreGame::IEventedProperty<GameModels::BM_EnvWall, uint32_t>::EventArg;
  // Both ids share one handler, which refreshes both grids whichever id has changed.
  for (auto* id : {&wall.FrontGridInvId(), &wall.RearGridInvId()})
    id->ChangeEvent().AddListener(
        MountCallbacks(), CoreGame::Callback<IdArg>(this, [this](IdArg) { UpdateGrids(); }), false);
}

// Asks the front grid first and stops at the first true, so the rear grid is not visited then. A
// grid the scene leaves unset counts as false.
bool V_EnvWall::AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) {
  if (V_EnvGrid* grid = positiveGrid.Get(); grid != nullptr && predicate(*grid))
    return true;
  V_EnvGrid* grid = negativeGrid.Get();
  return grid != nullptr && predicate(*grid);
}

void V_EnvWall::UpdateState(eEnvStructState state) {
  // Stays null for a state without a list, which leads to the error branch below. That differs
  // from a list that is present but has no fitting entry: there TryLoadAssetForNewState removes
  // the geometry.
  const std::vector<V_EnvStyledAssetNameEntry>* entries = nullptr;
  switch (state) {
    case eEnvStructState::Close:
      entries = &CloseStateAssetsData();
      break;
    case eEnvStructState::OpenPositive:
      entries = &openPositiveStateAssetsData;
      break;
    case eEnvStructState::OpenNegative:
      entries = &openNegativeStateAssetsData;
      break;
    case eEnvStructState::Pass:
      entries = &passStateAssetsData;
      break;
    case eEnvStructState::Open:
      break;
  }
  if (entries != nullptr)
    TryLoadAssetForNewState(V_ConstantStorage::cEnvDefaultStyleName, *entries);
  else
    Log().ErrorFormat("Wall '{0}' has no geometry for state {1}; it keeps its geometry.",
                      {envStructTypeId, static_cast<int32_t>(state)});
  UpdateGrids();
}

void V_EnvWall::UpdateGrids() {
  GameModels::BM_EnvWall* wall = CurrentModel();
  // Without a model there are no ids to follow, so the grids stay as they are; ReleaseModel has
  // already disabled them by itself.
  if (wall == nullptr)
    return;
  UpdateGrid(positiveGrid.Get(), wall->FrontGridInvId().Value());
  UpdateGrid(negativeGrid.Get(), wall->RearGridInvId().Value());
}

void V_EnvWall::UpdateGrid(V_EnvGrid* grid, uint32_t gridInvId) {
  if (grid == nullptr)
    return;
  // Zero has to be handled before the lookup, which raises for an id it can't find. With a front
  // id of 12 and a rear id of 0, the front grid mounts grid model 12 and the rear grid is
  // disabled.
  if (gridInvId == 0) {
    grid->Disable();
    return;
  }
  const auto& grids = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Grids().Elements();
  auto model = grids.find(gridInvId);
  if (model == grids.end() || model->second == nullptr)
    throw CoreGame::NullReferenceException("Element with " + std::to_string(gridInvId) +
                                           " not found.");
  grid->MountData(model->second.get());
}
