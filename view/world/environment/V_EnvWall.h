#pragma once
// V_EnvWall: a wall between two areas. It shows the geometry of its model's
// state (Close, OpenPositive, OpenNegative, Pass) and mounts its front grid
// to the model's front grid id and its rear grid to the rear id (0
// disables the grid), whatever the state, and again whenever an id changes.
// A state the wall has no geometry list for (Open, or a value out of the
// enumeration) is logged as an error naming the wall; the wall keeps the
// geometry it shows and its grids still follow the model. Main thread only.
#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "model/state/environment/BM_EnvWall.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvStructure.h"

class V_EnvWall final : public V_EnvStructure {
 public:
  V_EnvWall();
  ~V_EnvWall() override;

  const config_game::EnvStructureType* StaticData() const override;
  void Init() override;
  void MountData(GameModels::BM_EnvWall& wall);
  bool AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) override;
  void UpdateGrids();
  void UpdateState(GameModels::eEnvStructState state);

  GameModels::BM_EnvWall* CurrentModel() const { return currentModel.Target(); }
  V_EnvGrid* PositiveGrid() const { return positiveGrid.Get(); }
  V_EnvGrid* NegativeGrid() const { return negativeGrid.Get(); }
  const std::vector<V_EnvStyledAssetNameEntry>& OpenPositiveStateAssetsData() const {
    return openPositiveStateAssetsData;
  }
  const std::vector<V_EnvStyledAssetNameEntry>& OpenNegativeStateAssetsData() const {
    return openNegativeStateAssetsData;
  }
  const std::vector<V_EnvStyledAssetNameEntry>& PassStateAssetsData() const {
    return passStateAssetsData;
  }

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  Engine::Ref<V_EnvGrid> positiveGrid;
  Engine::Ref<V_EnvGrid> negativeGrid;
  std::vector<std::string> openPositiveStateAssets;
  std::vector<std::string> openNegativeStateAssets;
  std::vector<std::string> passStateAssets;

 protected:
  void OnConstructed() override;
  void OnReleaseModel() override { currentModel = nullptr; }

 private:
  static void UpdateGrid(V_EnvGrid* grid, uint32_t gridInvId);

  std::vector<V_EnvStyledAssetNameEntry> openPositiveStateAssetsData;
  std::vector<V_EnvStyledAssetNameEntry> openNegativeStateAssetsData;
  std::vector<V_EnvStyledAssetNameEntry> passStateAssetsData;
  CoreGame::WeakRef<GameModels::BM_EnvWall> currentModel;
};
