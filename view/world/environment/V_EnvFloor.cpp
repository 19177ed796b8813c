/*
 * Shows a model area on a floor structure: the opened flag decides the state asset, the HUD and
 * the grids, and the area's current event decides a decoration. MountData subscribes UpdateState
 * and UpdateEventDecoration to those two properties, and both run at once as well as on each
 * change. HUD and decoration have separate load stores, so dropping one pending load leaves the
 * other alone. Handlers fetch the area through the weak currentModel and do nothing harmful to the
 * view when it is null.
 */
#include "view/world/environment/V_EnvFloor.h"

#include <algorithm>
#include <exception>

#include "client_view_data/view_data_events.pb.h"
#include "client_view_data/view_data_prefabs.pb.h"
#include "config_game/config_events_types.pb.h"

#include "core/Exceptions.h"
#include "core/components/BaseUtils.h"
#include "core/logging/ILog.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "model/state/BM_Event.h"
#include "model/state/BM_Root.h"
#include "model/state/GameModelsRoot.h"
#include "model/state/environment/BM_EnvArea.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_Environments.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/ui/IUI_AreaHUD.h"

V_EnvFloor::V_EnvFloor() = default;

V_EnvFloor::~V_EnvFloor() {
  KillLifeToken();
}

void V_EnvFloor::Describe(Engine::FieldVisitor& v) {
  V_EnvStructure::Describe(v);
  v.Field("gridsList", gridsList);
  v.Field("openStateAssetsData", openStateAssets);
}

void V_EnvFloor::OnConstructed() {
  V_EnvStructure::OnConstructed();
  // UpdateState picks the opened look from this parsed result, so parsing has to happen before an
  // area is mounted.
  openStateAssetsData = ParseStyledAssets(openStateAssets, envStructTypeId);
}

void V_EnvFloor::ClearBeforeDespawn() {
  // Pending loads are dropped before the base clears up, so that none delivers an object to a
  // floor that is being despawned.
  hudLoads.Clear();
  decorationLoads.Clear();
  V_EnvStructure::ClearBeforeDespawn();
}

void V_EnvFloor::OnReleaseModel() {
  // The HUD shows the area being let go of.
  DestroyAreaHud();
  currentModel = nullptr;
}

// Null while no area is mounted, so callers have to check.
const config_game::EnvStructureType* V_EnvFloor::StaticData() const {
  const GameModels::BM_EnvArea* area = CurrentModel();
  return area != nullptr ? &area->StaticData() : nullptr;
}

void V_EnvFloor::Init() {
  const auto& areas = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Areas().Elements();
  auto found = areas.find(envStructTypeId);
  // The lookup comes before MountData, so an unknown id throws before anything of the current
  // mount is touched.
  if (found == areas.end() || found->second == nullptr)
    throw CoreGame::NullReferenceException("Element with " + envStructTypeId + " not found.");
  MountData(*found->second);
}

void V_EnvFloor::MountData(GameModels::BM_EnvArea& area) {
  BeginMount();
  // The reference is set before subscribing because both listeners run during AddListener and read
  // the area from it; set later, their first run would find null and leave the floor without its
  // state.
  currentModel = CoreGame::WeakRef<GameModels::BM_EnvArea>(&area);
  using OpenedArg = CoreGame::IEventedProperty<GameModels::BM_EnvArea, bool>::EventArg;
  area.IsOpened().ChangeEvent().AddListener(
      MountCallbacks(), CoreGame::Callback<OpenedArg>(this, [this](OpenedArg) { UpdateState(); }),
      true);
  using EventArg = CoreGame::IEventedProperty<GameModels::BM_EnvArea,
                                              CoreGame::WeakRef<GameModels::BM_Event>>::EventArg;
  area.AffectedByEvent().ChangeEvent().AddListener(
      MountCallbacks(),
      CoreGame::Callback<EventArg>(this, [this](EventArg) { UpdateEventDecoration(); }), true);
}

bool V_EnvFloor::AnyGrid(const std::function<bool(V_EnvGrid&)>& predicate) {
  // Empty slots are skipped and the search stops at the first match; a floor without grids gives
  // false.
  for (size_t i = 0; i < gridsList.Size(); ++i)
    if (V_EnvGrid* grid = gridsList[i]; grid != nullptr && predicate(*grid))
      return true;
  return false;
}

void V_EnvFloor::UpdateState() {
  GameModels::BM_EnvArea* area = CurrentModel();
  if (area == nullptr)
    return;
  const bool opened = area->IsOpenedNow();
  const std::string_view style = V_ConstantStorage::cEnvDefaultStyleName;
  // The HUD exists only while the area is open, so closing removes it before the closed look is
  // loaded.
  if (opened) {
    TryLoadAssetForNewState(style, openStateAssetsData);
    LoadAreaHud();
  } else {
    DestroyAreaHud();
    TryLoadAssetForNewState(style, CloseStateAssetsData());
  }
  UpdateGrids(opened);
}

void V_EnvFloor::UpdateGrids(bool opened) {
  if (!opened) {
    // Closing disables every grid in the list, including those that had no id to mount.
    for (size_t i = 0; i < gridsList.Size(); ++i)
      if (V_EnvGrid* grid = gridsList[i])
        grid->Disable();
    return;
  }
  GameModels::BM_EnvArea* area = CurrentModel();
  const auto& ids = area->OpenStateGridInvIds().Elements();
  const auto& grids = GameModels::GameModelsRoot::BaseRoot().EnvironmentsModel().Grids().Elements();
  // Grids and ids are paired by position, and the shorter list sets the limit: with three scene
  // grids and two ids, the first two are mounted and the third is left as it is.
  const size_t count = std::min(gridsList.Size(), ids.size());
  for (size_t i = 0; i < count; ++i) {
    V_EnvGrid* grid = gridsList[i];
    // An empty slot still uses up its id, so the later pairs keep their places.
    if (grid == nullptr)
      continue;
    auto model = grids.find(ids[i]);
    if (model == grids.end() || model->second == nullptr)
      throw CoreGame::NullReferenceException("Element with " + std::to_string(ids[i]) +
                                             " not found.");
    grid->MountData(model->second.get());
  }
}

void V_EnvFloor::LoadAreaHud() {
  // One HUD per opened area, however often the area reports open.
  DestroyAreaHud();
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  // No accessor, no global prefabs or an empty path simply means a floor without a HUD; nothing is
  // logged.
  if (prefabs == nullptr || prefabs->prefab_area_hud().empty())
    return;
  const std::string path = prefabs->prefab_area_hud();
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        path, hudLoads,
        CoreGame::Callback<Engine::SceneObject*>(this, [this](Engine::SceneObject* hud) {
          // The area is read when the load finishes, not when it was requested. If it has closed
          // or been released by then, nothing would own the new HUD, so it is destroyed at once.
          GameModels::BM_EnvArea* area = CurrentModel();
          if (hud == nullptr)
            return;
          if (area == nullptr || !area->IsOpenedNow()) {
            Engine::Destroy(hud);
            return;
          }
          // The HUD is recorded before it is parented and mounted, so DestroyAreaHud can still
          // find it if mounting throws.
          areaHud = CoreGame::WeakRef<Engine::SceneObject>(hud);
          hud->SetParent(&GetSceneObject(), false);
          if (auto* mount = hud->GetComponent<IUI_AreaHUD>())
            mount->MountData(*area);
        }));
  } catch (const std::exception& e) {
    Log().Error("Area HUD '" + path + "' of '" + envStructTypeId + "' did not load.", e);
  }
}

void V_EnvFloor::DestroyAreaHud() {
  // Clearing the loads comes first and also covers a HUD that has not arrived yet; destroying only
  // the present one would let a late load bring it back.
  hudLoads.Clear();
  if (Engine::SceneObject* hud = areaHud.Target())
    Engine::Destroy(hud);
  areaHud = nullptr;
}

void V_EnvFloor::DestroyEventDecoration() {
  // If one event follows another while the first decoration is still loading, dropping that load
  // keeps both from ending up on the floor.
  decorationLoads.Clear();
  if (Engine::SceneObject* decoration = affectedByEventGeometry.Target())
    CoreGame::BaseUtils::Destroy(decoration);
  affectedByEventGeometry = nullptr;
}

void V_EnvFloor::UpdateEventDecoration() {
  // The old decoration goes before any of the early returns below, so an event that ends without a
  // successor also clears the floor.
  DestroyEventDecoration();
  GameModels::BM_EnvArea* area = CurrentModel();
  if (area == nullptr)
    return;
  // The property holds a weak reference, so null covers both no event and one that no longer
  // exists.
  GameModels::BM_Event* event = area->AffectedByEvent().Value().Target();
  if (event == nullptr)
    return;
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  if (accessor == nullptr)
    return;
  const auto& views = accessor->EventsData();
  auto view = views.find(event->EventTypeId());
  // An event without view data or a decoration name is a normal case and leaves the floor plain.
  if (view == views.end() || view->second.areadecorationprefabname().empty())
    return;
  const std::string path = view->second.areadecorationprefabname();
  try {
    CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
        path, decorationLoads,
        CoreGame::Callback<Engine::SceneObject*>(this, [this](Engine::SceneObject* decoration) {
          // A load that brings nothing leaves affectedByEventGeometry null, as
          // DestroyEventDecoration set it.
          if (decoration == nullptr)
            return;
          affectedByEventGeometry = CoreGame::WeakRef<Engine::SceneObject>(decoration);
          decoration->SetParent(&GetSceneObject(), true);
        }));
  } catch (const std::exception& e) {
    Log().Error("Decoration '" + path + "' of '" + envStructTypeId + "' did not load.", e);
  }
}
