#pragma once
// V_EnvGeometryLoader: decorative geometry that depends on the opened areas
// and on the level's active floor or wall style. It waits for the level-
// ready token; while its area mask matches it shows the asset of the
// active style (else the default style's, else nothing) and follows later
// style changes; when the mask stops matching it unloads. A load still
// under way when the loader changes its mind is dropped, so only the last
// chosen asset lands. V_EnvFloorGeometryLoader follows the floor styles,
// V_EnvWallGeometryLoader the wall styles. Main thread only.
#include <memory>
#include <vector>

#include "core/events/WeakRef.h"
#include "model/state/environment/BM_EnvLevelStylesGroup.h"
#include "view/world/environment/V_EnvAreasStateDependObject.h"
#include "view/world/environment/V_EnvStyledAssetNameEntry.h"

namespace Engine {
class SceneObject;
}

class V_EnvGeometryLoader : public V_EnvAreasStateDependObject {
 public:
  V_EnvGeometryLoader();
  ~V_EnvGeometryLoader() override;

  const std::vector<V_EnvStyledAssetNameEntry>& GeometryAssetsData() const {
    return geometryAssetsData;
  }
  Engine::SceneObject* Geometry() const { return geometry.Target(); }
  bool IsLoading() const { return isLoading; }

  // Null when the level has no style of the group.
  virtual GameModels::BM_EnvLevelStylesGroup* StylesGroup() const = 0;
  std::shared_ptr<GameModels::BM_EnvLevelStyle> ActiveStyle() const;

  void Init() override;
  void OnDependStatusChanged() override;

  void Describe(Engine::FieldVisitor& v) override;

  // Scene value, "<style>=<asset path>" texts.
  std::vector<std::string> geometryAssets;

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;

 private:
  void Unload();
  void CancelLoad();

  std::vector<V_EnvStyledAssetNameEntry> geometryAssetsData;
  CoreGame::WeakRef<Engine::SceneObject> geometry;
  CoreGame::WeakCallbacksStorage geometryLoader;
  bool isLoading = false;
};

class V_EnvFloorGeometryLoader final : public V_EnvGeometryLoader {
 public:
  ~V_EnvFloorGeometryLoader() override { KillLifeToken(); }
  GameModels::BM_EnvLevelStylesGroup* StylesGroup() const override;
};

class V_EnvWallGeometryLoader final : public V_EnvGeometryLoader {
 public:
  ~V_EnvWallGeometryLoader() override { KillLifeToken(); }
  GameModels::BM_EnvLevelStylesGroup* StylesGroup() const override;
};
