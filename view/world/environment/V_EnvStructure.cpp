/*
 * Runs the life cycle that level structures share: wait for the level-ready token, let the derived
 * class mount its model, then load the geometry the model's state asks for. Three callback stores
 * split the subscriptions by lifetime: one for the token, one for the current mount, one for the
 * asset load under way. ReleaseModel empties the first two and resets the start flag so that
 * ExternInit can run again; despawning empties all three.
 */
#include "view/world/environment/V_EnvStructure.h"

#include <exception>

#include "core/components/BaseUtils.h"
#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/inventory/BM_Inventory.h"
#include "model/inventory/BM_SimpleTokens.h"
#include "model/state/GameModelsRoot.h"
#include "shell/resources/ResourceManager.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"

V_EnvStructure::V_EnvStructure() = default;

// Runs here because the members of this class are still alive at this point; a base destructor
// would run after they are gone.
V_EnvStructure::~V_EnvStructure() {
  KillLifeToken();
}

CoreGame::ILog& V_EnvStructure::Log() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvStructure");
  return *log;
}

void V_EnvStructure::Describe(Engine::FieldVisitor& v) {
  V_EnvBaseEntity::Describe(v);
  v.Field("envStructTypeId", envStructTypeId);
  v.Field("closeStateAssetsData", closeStateAssets);
}

void V_EnvStructure::OnConstructed() {
  V_EnvBaseEntity::OnConstructed();
  closeStateAssetsData = ParseStyledAssets(closeStateAssets, envStructTypeId);
}

void V_EnvStructure::ClearBeforeDespawn() {
  tokenCallbacks.Clear();
  mountCallbacks.Clear();
  geometryLoads.Clear();
  V_EnvBaseEntity::ClearBeforeDespawn();
}

void V_EnvStructure::ExternInit() {
  // The manager starts each structure once; a second call would subscribe
  // to the token twice.
  if (externInited)
    return;
  externInited = true;
  GameModels::GameModelsRoot::BmInventory().SimpleTokens().AddListener_AllAvailable(
      {std::string(V_EnvManager::cLevelReadySimpleToken)}, tokenCallbacks,
      CoreGame::Callback<bool>(this,
                               [this](bool ready) {
                                 // A report of not ready is ignored, so a mounted structure keeps
                                 // its model and geometry.
                                 if (ready)
                                   Init();
                               }),
      false);
}

void V_EnvStructure::ReleaseModel() {
  // The geometry stays on show until the next model's state replaces it.
  tokenCallbacks.Clear();
  externInited = false;
  // Used here only for its clearing: no mount follows until ExternInit has run again and the token
  // is reported set.
  BeginMount();
  // The predicate returns false so that AnyGrid goes on to the next grid; returning true would
  // stop it after the first and leave a wall's rear grid mounted.
  AnyGrid([](V_EnvGrid& grid) {
    grid.Disable();
    return false;
  });
  OnReleaseModel();
}

void V_EnvStructure::UnloadCurrentGeometry() {
  // The target may already be gone with its scene object; then only the reference is reset.
  if (Engine::SceneObject* current = geometry.Target())
    Engine::Destroy(current);
  geometry = nullptr;
}

void V_EnvStructure::TryLoadAssetForNewState(
    std::string_view styleName,
    const std::vector<V_EnvStyledAssetNameEntry>& entries) {
  // A load of an earlier state still under way must not land after this one.
  geometryLoads.Clear();
  const std::optional<std::string> asset = TryGetStateAssetName(styleName, entries);
  if (!asset) {
    UnloadCurrentGeometry();
    return;
  }
  // The callback captures its own copy of the path, since it may run after this function has
  // returned.
  const std::string path = *asset;
  // A load can fail in two ways, by raising here or by handing the callback null, and both end
  // without geometry. Until the callback runs, the previous geometry stays on show.
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        path, geometryLoads,
        CoreGame::Callback<Engine::SceneObject*>(this, [this, path](Engine::SceneObject* loaded) {
          if (loaded == nullptr) {
            Log().ErrorFormat("Geometry '{0}' of '{1}' did not load; it shows none.",
                              {path, envStructTypeId});
            UnloadCurrentGeometry();
            return;
          }
          ReplaceGeometry(loaded);
        }));
  } catch (const std::exception& e) {
    Log().Error("Geometry '" + path + "' of '" + envStructTypeId + "' did not load; it shows none.",
                e);
    UnloadCurrentGeometry();
  }
}

void V_EnvStructure::ReplaceGeometry(Engine::SceneObject* loaded) {
  // Must come before the new reference is stored, or it would destroy the object just loaded.
  UnloadCurrentGeometry();
  geometry = CoreGame::WeakRef<Engine::SceneObject>(loaded);
  loaded->SetParent(&GetSceneObject(), false);
}
