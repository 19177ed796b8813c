#pragma once
// V_EnvFloor: the floor of one area of the restaurant. Closed, it shows the
// closed geometry, no area HUD and disables its grids; opened, it shows the
// open geometry and the area HUD (the global view data's template) and
// mounts grid i of `gridsList` to the area's i-th open-state grid (as many
// as both lists have). The event that currently decorates the area shows
// its decoration template, if its view data names one; a new event
// replaces it and none removes it. Main thread only.
#include <vector>

#include "core/events/WeakRef.h"
#include "engine/scene/Ref.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvStructure.h"

namespace GameModels {
class BM_EnvArea;
}

class V_EnvFloor final : public V_EnvStructure {
 public:
  V_EnvFloor();
  ~V_EnvFloor() override;

  const config_game::EnvStructureType* StaticData() const override;
  void Init() override;
  void MountData(GameModels::BM_EnvArea& area);
  bool AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) override;

  GameModels::BM_EnvArea* CurrentModel() const { return currentModel.Target(); }
  const std::vector<V_EnvStyledAssetNameEntry>& OpenStateAssetsData() const {
    return openStateAssetsData;
  }
  Engine::SceneObject* AreaHud() const { return areaHud.Target(); }
  Engine::SceneObject* AffectedByEventGeometry() const { return affectedByEventGeometry.Target(); }

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values.
  Engine::RefList<V_EnvGrid> gridsList;
  std::vector<std::string> openStateAssets;

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;
  void OnReleaseModel() override;

 private:
  void UpdateState();
  void UpdateGrids(bool opened);
  void LoadAreaHud();
  void DestroyAreaHud();
  void UpdateEventDecoration();
  void DestroyEventDecoration();

  std::vector<V_EnvStyledAssetNameEntry> openStateAssetsData;
  CoreGame::WeakRef<Engine::SceneObject> areaHud;
  CoreGame::WeakRef<GameModels::BM_EnvArea> currentModel;
  CoreGame::WeakRef<Engine::SceneObject> affectedByEventGeometry;
  CoreGame::WeakCallbacksStorage hudLoads;
  CoreGame::WeakCallbacksStorage decorationLoads;
};
