#pragma once
// V_EnvStructure: a fixed part of the level scene (a floor or a wall) that
// finds its model by `envStructTypeId` and swaps its geometry and grids as
// the model changes.
//
// ExternInit (the environment view manager calls it once per structure)
// follows the level-ready token; each report of it set runs Init, which
// finds the model (strict: a missing id raises) and mounts it. A mount
// ends the previous mount's subscriptions first, so a repeated report
// mounts once, not twice. ReleaseModel lets go of the model before a
// reload destroys it: the grids are cleared and ExternInit may start the
// structure again on the next model.
//
// Geometry: the state's template is chosen by style (structures always ask
// for the default style) and loaded through the resource manager; only the
// last requested load may land (an earlier one still under way is dropped),
// the previous geometry is destroyed and the new one parented under the
// structure keeping its local placement. No entry for the state, or a
// template that cannot be loaded, leaves the structure without geometry.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "config_game/config_env_areas.pb.h"

#include "core/events/WeakRef.h"
#include "simulation/motion/IV_EnvStructureView.h"
#include "view/world/environment/V_EnvBaseEntity.h"
#include "view/world/environment/V_EnvStyledAssetNameEntry.h"

namespace CoreGame {
class ILog;
}
namespace Engine {
class SceneObject;
}

class V_EnvStructure : public V_EnvBaseEntity, public IV_EnvStructureView {
 public:
  V_EnvStructure();
  ~V_EnvStructure() override;

  // Null until mounted.
  virtual const config_game::EnvStructureType* StaticData() const = 0;
  virtual void Init() = 0;
  virtual void UnloadCurrentGeometry();

  void ExternInit();
  void ReleaseModel();

  const std::string& EnvStructTypeId() const override { return envStructTypeId; }
  const std::vector<V_EnvStyledAssetNameEntry>& CloseStateAssetsData() const {
    return closeStateAssetsData;
  }
  // The loaded state geometry, null while none.
  Engine::SceneObject* Geometry() const { return geometry.Target(); }

  void Describe(Engine::FieldVisitor& v) override;

  // Scene values; geometry lists as "<style>=<asset path>" texts.
  std::string envStructTypeId;
  std::vector<std::string> closeStateAssets;

 protected:
  void OnConstructed() override;
  void ClearBeforeDespawn() override;

  // Loads the asset `styleName` picks from `entries` and makes it the
  // geometry; none unloads.
  void TryLoadAssetForNewState(std::string_view styleName,
                               const std::vector<V_EnvStyledAssetNameEntry>& entries);
  // Subscriptions of the current mount; cleared by BeginMount.
  CoreGame::WeakCallbacksStorage& MountCallbacks() { return mountCallbacks; }
  void BeginMount() { mountCallbacks.Clear(); }
  // Drops what the kind holds of its model (ReleaseModel's own part).
  virtual void OnReleaseModel() {}
  static CoreGame::ILog& Log();

 private:
  void ReplaceGeometry(Engine::SceneObject* loaded);

  std::vector<V_EnvStyledAssetNameEntry> closeStateAssetsData;
  CoreGame::WeakRef<Engine::SceneObject> geometry;
  bool externInited = false;
  CoreGame::WeakCallbacksStorage tokenCallbacks;
  CoreGame::WeakCallbacksStorage mountCallbacks;
  CoreGame::WeakCallbacksStorage geometryLoads;
};
