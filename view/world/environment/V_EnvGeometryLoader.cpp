/*
 * Shows one piece of geometry chosen by the opened areas and the active style.
 * OnDependStatusChanged makes the whole decision: it unloads when the mask does not match or no
 * asset is found, and otherwise starts a load. A style change and an Init on a new model lead to
 * the same method. The load's callback swaps the geometry, so the previous piece stays visible
 * until the new result arrives. The two subclasses only name the style group to follow.
 */
#include "view/world/environment/V_EnvGeometryLoader.h"

#include <exception>

#include "config_game/config_events_types.pb.h"

#include "core/logging/LogManager.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvLevelStyle.h"
#include "model/state/environment/BM_EnvStyles.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "shell/styles/SD_Style.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvManager.h"

namespace {

CoreGame::ILog& EnvGeometryLoaderLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvGeometryLoader");
  return *log;
}

GameModels::BM_EnvStyles* Styles() {
  return GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().StylesModel();
}

}  // namespace

V_EnvGeometryLoader::V_EnvGeometryLoader() = default;

V_EnvGeometryLoader::~V_EnvGeometryLoader() {
  KillLifeToken();
}

void V_EnvGeometryLoader::Describe(Engine::FieldVisitor& v) {
  V_EnvAreasStateDependObject::Describe(v);
  v.Field("geometryAssetsData", geometryAssets);
}

void V_EnvGeometryLoader::OnConstructed() {
  V_EnvAreasStateDependObject::OnConstructed();
  geometryAssetsData = ParseStyledAssets(geometryAssets, GetSceneObject().Name());
  InitRequiredSimpleTokens({std::string(V_EnvManager::cLevelReadySimpleToken)});
}

void V_EnvGeometryLoader::ClearBeforeDespawn() {
  CancelLoad();
  V_EnvAreasStateDependObject::ClearBeforeDespawn();
}

// Null both without a group and for a group with no active style; OnDependStatusChanged then looks
// up the default style's name.
std::shared_ptr<GameModels::BM_EnvLevelStyle> V_EnvGeometryLoader::ActiveStyle() const {
  GameModels::BM_EnvLevelStylesGroup* group = StylesGroup();
  return group != nullptr ? group->ActiveStyle().Value() : nullptr;
}

void V_EnvGeometryLoader::Init() {
  // Active already on a reload's new model, whose style may differ.
  const bool refresh = StartsOnNewModel() && IsDependActive();
  V_EnvAreasStateDependObject::Init();
  if (GameModels::BM_EnvLevelStylesGroup* group = StylesGroup()) {
    using Arg = CoreGame::IEventedProperty<GameModels::BM_EnvLevelStylesGroup,
                                           GameModels::BM_EnvLevelStylesGroup::StylePtr>::EventArg;
    group->ActiveStyle().ChangeEvent().AddListener(
        DependCallbacks(), CoreGame::Callback<Arg>(this, [this](Arg) { OnDependStatusChanged(); }),
        false);
  }
  // The mask is asked again after the base Init, so only a loader active both before and after it
  // is refreshed here.
  if (refresh && IsDependActive())
    OnDependStatusChanged();
}

void V_EnvGeometryLoader::OnDependStatusChanged() {
  if (!IsDependActive()) {
    Unload();
    return;
  }
  const std::shared_ptr<GameModels::BM_EnvLevelStyle> style = ActiveStyle();
  const std::string styleName = style != nullptr
                                    ? style->StaticData().StyleTypeId()
                                    : std::string(V_ConstantStorage::cEnvDefaultStyleName);
  const std::optional<std::string> asset = TryGetStateAssetName(styleName, geometryAssetsData);
  if (!asset) {
    Unload();
    return;
  }
  // Drops the callback of an earlier request. If style A is still loading when B is chosen, A's
  // result no longer replaces B's.
  CancelLoad();
  const std::string path = *asset;
  // Set before Load, so a callback that runs inside the call still leaves the flag false.
  isLoading = true;
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        path, geometryLoader,
        CoreGame::Callback<Engine::SceneObject*>(this, [this, path](Engine::SceneObject* loaded) {
          isLoading = false;
          // The old geometry goes even when the new load brought nothing, so a piece of the former
          // style never stands in for the missing one.
          if (Engine::SceneObject* current = geometry.Target())
            Engine::Destroy(current);
          geometry = nullptr;
          if (loaded == nullptr) {
            EnvGeometryLoaderLog().ErrorFormat(
                "Geometry '{0}' of '{1}' did not load; it shows none.",
                {path, GetSceneObject().Name()});
            return;
          }
          geometry = CoreGame::WeakRef<Engine::SceneObject>(loaded);
          loaded->SetParent(&GetSceneObject(), false);
        }));
  } catch (const std::exception& e) {
    // A throwing Load may never reach the callback, so the flag is reset here; Unload then also
    // removes the former style's geometry.
    isLoading = false;
    EnvGeometryLoaderLog().Error(
        "Geometry '" + path + "' of '" + GetSceneObject().Name() + "' did not load; it shows none.",
        e);
    Unload();
  }
}

// The dropped callback can no longer reset isLoading, so it is done by hand.
void V_EnvGeometryLoader::CancelLoad() {
  geometryLoader.Clear();
  isLoading = false;
}

void V_EnvGeometryLoader::Unload() {
  if (Engine::SceneObject* current = geometry.Target())
    Engine::Destroy(current);
  geometry = nullptr;
  CancelLoad();
}

// Null only without a styles model. The address belongs to the current model, so callers ask for
// it again instead of storing it.
GameModels::BM_EnvLevelStylesGroup* V_EnvFloorGeometryLoader::StylesGroup() const {
  GameModels::BM_EnvStyles* styles = Styles();
  return styles != nullptr ? &styles->FloorStyles() : nullptr;
}

GameModels::BM_EnvLevelStylesGroup* V_EnvWallGeometryLoader::StylesGroup() const {
  GameModels::BM_EnvStyles* styles = Styles();
  return styles != nullptr ? &styles->WallStyles() : nullptr;
}
