/*
 * Ties a scene grid to a BM_EnvGrid and turns its cells into positions, fit results and tile
 * colours. MountData derives the sizes, builds the masks and the mesh and registers the grid with
 * V_EnvManager; ClearPrevModel unregisters it and lets the model go. Three masks hold the cell
 * state: cells closed by view data or modifiers, cells taken by objects, and cells marked Nothing.
 * UpdateObjectFitMask reads them to judge an object's footprint, and UpdateGrid paints the result.
 * ToGridPos and FromGridPos convert between world points and cells and depend on the sizes set at
 * the mount.
 */
#include "view/world/environment/V_EnvGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "config_game/config_env_areas.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/TransformExtension.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"
#include "schemas/view_rules/OccupancyMask.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/IPlaceableObject.h"
#include "view/world/environment/V_EnvBaseEntity.h"
#include "view/world/environment/V_EnvGridMeshHidable.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/ui/IUI_EnvironmentEditorScreen.h"

namespace {

using CoreGameImpl::ClientConfigsAccessor;

// Nearest integer, halves to even (the default rounding mode), refusing a
// value no cell index can hold.
int32_t NearestCell(float value) {
  const float rounded = std::nearbyint(value);
  // The negated test also refuses NaN, for which both comparisons are false. The upper bound is
  // strict because the largest int32_t becomes 2147483648 as a float, one more than fits. Halves
  // go to the even side: 2.5 gives 2, 3.5 gives 4.
  if (!(rounded >= static_cast<float>(std::numeric_limits<int32_t>::min()) &&
        rounded < static_cast<float>(std::numeric_limits<int32_t>::max())))
    throw CoreGame::ArgumentOutOfRangeException("pos", "The point lies outside any cell index.");
  return static_cast<int32_t>(rounded);
}

std::string Vec(glm::vec3 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return s.str();
}
std::string Vec(glm::vec2 v) {
  std::ostringstream s;
  s << "(" << v.x << ", " << v.y << ")";
  return s.str();
}
std::string Vec(glm::ivec2 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

}  // namespace

V_EnvGrid::V_EnvGrid() = default;

V_EnvGrid::~V_EnvGrid() {
  KillLifeToken();
}

void V_EnvGrid::Describe(Engine::FieldVisitor& v) {
  GameBehaviour::Describe(v);
  v.Field("gridModifiers", gridModifiers);
  v.Field("gridGroupIds", gridGroupIds);
}

// 0 stands for a grid without a model.
uint32_t V_EnvGrid::GridInvID() const {
  const GameModels::BM_EnvGrid* model = CurrentModel();
  return model != nullptr ? model->GridInvId() : 0;
}

// Throws without a model, and so does IsSlotable; code that may meet an unmounted grid checks
// CurrentModel first.
config_game::EnvGridGroupType V_EnvGrid::GroupType() const {
  const GameModels::BM_EnvGrid* model = CurrentModel();
  if (model == nullptr)
    throw CoreGame::NullReferenceException("The grid has no model.");
  return model->StaticData().grouptype();
}

bool V_EnvGrid::IsSlotable() const {
  return ClientConfigsAccessor::IsSlotGrid(GroupType());
}

void V_EnvGrid::OnConstructed() {
  GameBehaviour::OnConstructed();
  // The collider is enabled only while a model is mounted, so an empty grid cannot be hit through
  // it.
  boundCollider = GetSceneObject().GetComponent<Engine::BoxCollider>();
  if (boundCollider != nullptr)
    boundCollider->SetEnabled(false);
  if (gridModifiers) {
    using Arg = ModelProperty::EventArg;
    // The grid's own modifiers follow the model: a mounted one applies them, a cleared one removes
    // them.
    currentModel.ChangeEvent().AddListener(
        WeakCallbacks(),
        CoreGame::Callback<Arg>(this,
                                [this](Arg changed) {
                                  V_EnvGridModifier* modifiers = gridModifiers.Get();
                                  if (modifiers == nullptr)
                                    return;
                                  if (changed->Value() != nullptr)
                                    modifiers->Apply();
                                  else
                                    modifiers->Remove();
                                }),
        true);
  }
}

// Null only unmounts. Otherwise the former model is let go of first, and the steps below build on
// each other: sizes, masks, mesh, registration, modifiers, tags.
void V_EnvGrid::MountData(GameModels::BM_EnvGrid* model) {
  // A repeated mount would register the grid id twice: nothing to do.
  if (model != nullptr && model == CurrentModel())
    return;
  ClearPrevModel();
  if (model == nullptr)
    return;

  const config_game::EnvGridType& config = model->StaticData();
  tileSize = ClientConfigsAccessor::GetGridCellSize(config.grouptype());
  gridSize = glm::ivec2(static_cast<int32_t>(config.sizex()), static_cast<int32_t>(config.sizey()));
  // The grid's y runs along local z. A grid of 4 by 3 cells of 0.5 gets a box of 2.1 by 0.01 by
  // 1.6.
  if (boundCollider != nullptr)
    boundCollider->SetSize({static_cast<float>(gridSize.x) * tileSize + 0.1f, 0.01f,
                            static_cast<float>(gridSize.y) * tileSize + 0.1f});

  currentModel.SetValue(model);

  parentBaseEntry = CoreGame::WeakRef<V_EnvBaseEntity>(
      CoreGame::TransformExtension::GetComponentInParentRecursive<V_EnvBaseEntity>(GetTransform()));
  realSize = glm::vec2(static_cast<float>(gridSize.x) * tileSize,
                       static_cast<float>(gridSize.y) * tileSize);
  // The grid's local origin is its centre, so half the size leads from there to the corner of cell
  // (0, 0).
  realSizeOffset = realSize * 0.5f;

  // Masks have the grid's dimensions and are therefore made anew for each model.
  startOccupiedMask.emplace(gridSize.x, gridSize.y);
  gridViewDescr = nullptr;
  if (const ClientConfigsAccessor* accessor = ClientConfigsAccessor::Instance()) {
    const auto& table = accessor->EnvGridsDescr();
    auto it = table.find(model->GridTypeId());
    if (it != table.end())
      gridViewDescr = &it->second;
  }
  ViewRules::FillOccupancy(*startOccupiedMask, gridViewDescr, model->GridTypeId());

  objectsMask.emplace(gridSize.x, gridSize.y);
  nothingMask.emplace(gridSize.x, gridSize.y);

  gridRenderer.Create(gridSize, tileSize);
  if (auto* filter = GetSceneObject().GetComponentInChildren<Engine::MeshFilter>(true))
    filter->SetSharedMesh(gridRenderer.ViewMesh());
  if (auto* renderer = GetSceneObject().GetComponentInChildren<Engine::MeshRenderer>(true)) {
    // Reset first, so the old object is gone before a new one is built on the renderer; a plain
    // assignment would have both alive for a moment.
    vEnvGridMeshHidable.reset();
    vEnvGridMeshHidable = std::make_unique<V_EnvGridMeshHidable>(config.grouptype(), *renderer);
  }

  // Registered only now that sizes, masks and mesh are in place, so the manager does not get a
  // half-built grid.
  V_EnvManager::Instance().AddGrid(*this);
  if (boundCollider != nullptr)
    boundCollider->SetEnabled(true);

  // Sections added before the masks existed were only stored; this call puts them into the masks
  // and paints the grid.
  UpdateExternalModidiers();

  using ListArg = const std::vector<std::string>&;
  // Kept in modelCallbacks, which ClearPrevModel empties, so tag changes of a former model no
  // longer reach the objects.
  model->GameLogicTags().AddedEvent().AddListener(
      modelCallbacks,
      CoreGame::Callback<ListArg>(this, [this](ListArg tags) { OnTagsAdded(tags); }), true);
  model->GameLogicTags().RemoveEvent().AddListener(
      modelCallbacks,
      CoreGame::Callback<ListArg>(this, [this](ListArg tags) { OnTagsRemoved(tags); }), true);
}

// Does nothing without a model, so Disable and the despawn may both call it. The object lists
// survive this call; Disable is what empties them.
void V_EnvGrid::ClearPrevModel() {
  GameModels::BM_EnvGrid* model = CurrentModel();
  if (model == nullptr)
    return;
  modelCallbacks.Clear();
  // The grid leaves the manager while its model is still set: afterwards GridInvID would answer 0
  // instead of the registered id. At shutdown the manager may be gone already.
  if (!V_EnvManager::WasDestroyed() && V_EnvManager::IsAlive())
    V_EnvManager::Instance().RemoveGrid(*this);
  currentModel.SetValue(nullptr);
  // The view data goes with the configs at a reload, before the next mount.
  gridViewDescr = nullptr;
  gridRenderer.Dispose();
  if (boundCollider != nullptr)
    boundCollider->SetEnabled(false);
}

void V_EnvGrid::Disable() {
  ClearPrevModel();
  editModeListeners.clear();
  envObjects.clear();
}

void V_EnvGrid::ClearBeforeDespawn() {
  ClearPrevModel();
  vEnvGridMeshHidable.reset();
  GameBehaviour::ClearBeforeDespawn();
}

void V_EnvGrid::InitialPrepare() {
  GameBehaviour::InitialPrepare();
  if (!CameraRig::IsAlive())
    return;
  CameraRig& rig = CameraRig::Instance();
  // The callback holds the rig weakly and skips the update once it is gone.
  CoreGame::WeakRef<CameraRig> weakRig(&rig);
  rig.MainCameraTransformChangedEvent().AddListener(
      WeakCallbacks(),
      CoreGame::Callback<>(this,
                           [this, weakRig] {
                             if (CameraRig* r = weakRig.Target())
                               UpdateEnvObjectsVisibility(r->MainCameraPosition().Value());
                           }),
      true);
}

// Hides the objects while the camera is behind the grid's surface, judged by the angle between the
// view towards the grid and its up direction. For a floor at the origin, a camera at (0, 10, 0)
// gives 180 degrees and shows them, one at (0, -10, 0) gives 0 and hides them. Exactly 90 counts
// as the front.
void V_EnvGrid::UpdateEnvObjectsVisibility(const glm::vec3& cameraPosition) {
  const glm::vec3 toGrid = GetTransform().Position() - cameraPosition;
  const glm::vec3 up = GetTransform().Up();
  const float denom = glm::length(toGrid) * glm::length(up);
  // A camera exactly at the grid's position gives no direction; the last visibility stays.
  if (!(denom > 0.0f))
    return;
  // Rounding can push the quotient slightly past 1, where acos would return NaN.
  const float angle =
      glm::degrees(std::acos(std::clamp(glm::dot(toGrid, up) / denom, -1.0f, 1.0f)));
  const bool fromBehind = angle < 90.0f;
  // The camera event can come often; the objects are touched only when the side changes.
  if (isEnvObjectsVisible == !fromBehind)
    return;
  isEnvObjectsVisible = !fromBehind;
  for (auto& [id, view] : envObjects)
    if (Engine::Object::Alive(view))
      view->GetSceneObject().SetActive(isEnvObjectsVisible);
}

// Changes tiles in the renderer only; RefreshGridView must follow, as it does in both callers.
// Nothing cells get no colour of their own here.
void V_EnvGrid::MarkGridByMask() {
  if (!startOccupiedMask || !objectsMask)
    return;
  for (int32_t x = 0; x < gridSize.x; ++x)
    for (int32_t y = 0; y < gridSize.y; ++y)
      gridRenderer.ChangeUV(x, y,
                            startOccupiedMask->Get(x, y) || objectsMask->Get(x, y)
                                ? eTileState::Wrong
                                : eTileState::Free);
}

void V_EnvGrid::RefreshGridView() {
  gridRenderer.RefreshGridUVs();
}

void V_EnvGrid::UpdateGrid() {
  if (CurrentModel() == nullptr || !startOccupiedMask)
    return;
  if (IsSlotable()) {
    PaintSlotGrid();
  } else {
    MarkGridByMask();
    if (V_EnvObject* edited = currentEditObject.Target()) {
      const glm::ivec2 g =
          ToGridPos(edited->PlaceableTransform().Position(), edited->RealSizeOffset());
      // Reads the result of the last UpdateObjectFitMask, which therefore has to run before the
      // repaint.
      const V_EnvFitMask& mask = edited->FitMask();
      bool allFree = true;
      for (int32_t a = 0; a < mask.SizeX() && allFree; ++a)
        for (int32_t b = 0; b < mask.SizeY() && allFree; ++b)
          allFree = mask.Get(a, b) == eTileState::Free;
      // The footprint gets one colour as a whole. A 2 by 1 object at cell (3, 1) with one Occupied
      // entry turns both (3, 1) and (4, 1) Wrong.
      const eTileState state = allFree ? eTileState::Allow : eTileState::Wrong;
      const glm::ivec2 size = edited->GridSize();
      for (int32_t a = 0; a < size.x; ++a)
        for (int32_t b = 0; b < size.y; ++b)
          gridRenderer.ChangeUV(g.x + a, g.y + b, state);
    }
  }
  RefreshGridView();
}

void V_EnvGrid::PaintSlotGrid() {
  CoreGame::IUI_EnvironmentEditorScreen* screen = CoreGame::IUI_EnvironmentEditorScreen::Instance();
  // Not editing: the last colours stay.
  if (screen == nullptr || !screen->IsCurrentScreen())
    return;
  V_EnvObject* target = screen->Target();
  if (target == nullptr)
    return;
  // The whole slot grid takes one colour: Nothing for an object of another group, otherwise Allow
  // or Occupied. The target itself is ignored in the check, so the slot it stands in counts as
  // empty for it.
  eTileState state = eTileState::Nothing;
  if (target->EnvGridGroupType() == GroupType())
    state = HaveAnyEmptySlotFullEntityCheck(target) ? eTileState::Allow : eTileState::Occupied;
  for (int32_t x = 0; x < gridSize.x; ++x)
    for (int32_t y = 0; y < gridSize.y; ++y)
      gridRenderer.ChangeUV(x, y, state);
}

// Null ends the highlight: UpdateGrid then paints a tile grid from the masks alone.
void V_EnvGrid::UpdateEditObjectRegion(V_EnvObject* envObject) {
  currentEditObject = CoreGame::WeakRef<V_EnvObject>(envObject);
  UpdateGrid();
}

// Goes past UpdateGrid, which would paint the edited object's footprint again.
void V_EnvGrid::ResetEditObjectRegion() {
  MarkGridByMask();
  RefreshGridView();
}

glm::vec3 V_EnvGrid::EnterObjectToGrid(const IPlaceableObject& envObject) const {
  CameraRig& rig = CameraRig::Instance();
  if (envObject.EnvGridGroupType() == config_game::EnvGridGroupType_Wall) {
    glm::vec3 hit = RaycastToGridPlane(rig.GetCameraRayToPivot());
    // The hit's height is replaced by one far outside, so on an upright grid the clamp brings the
    // object back to the edge on that side.
    hit.y = 999.0f;
    return ObjectToGridWithClamp(hit, envObject);
  }
  return ObjectToGridWithClamp(rig.CameraPivotPosition(), envObject);
}

void V_EnvGrid::OnTagsAdded(const std::vector<std::string>& tags) {
  for (auto& [id, view] : envObjects)
    view->AddGameLogicTags(tags);
}

void V_EnvGrid::OnTagsRemoved(const std::vector<std::string>& tags) {
  for (auto& [id, view] : envObjects)
    view->RemoveGameLogicTags(tags);
}

void V_EnvGrid::AddEnvObject(V_EnvObject& envObj) {
  GameModels::BM_EnvObject* model = envObj.CurrentModel();
  if (model == nullptr)
    throw CoreGame::NullReferenceException("The object view has no model.");
  const uint32_t id = model->EnvObjInvId();
  // Checked before anything is changed, so a refused object leaves both itself and the grid as
  // they were.
  if (std::any_of(envObjects.begin(), envObjects.end(),
                  [id](const auto& entry) { return entry.first == id; }))
    throw CoreGame::DuplicateKeyException(std::to_string(id));

  envObj.GetSceneObject().SetParent(&GetSceneObject(), true);
  const auto [x, y] = model->GridPos().Value();
  const glm::vec3 position = FromGridPos({x, y}, envObj.RealSizeOffset());
  envObj.ChangePosition(position, this, model->Rotation().Value(), true);

  // Each object has its own storage, so erasing its entry ends its listener alone. The listener
  // holds a plain pointer to the view, so the view must be removed from the grid before it is
  // destroyed.
  auto storage = std::make_unique<CoreGame::WeakCallbacksStorage>();
  using Arg = V_EnvObject::EditModeProperty::EventArg;
  V_EnvObject* view = &envObj;
  envObj.IsEditModeEnabled().InstantChangeEvent().AddListener(
      *storage,
      CoreGame::Callback<Arg>(this,
                              [view](Arg flag) {
                                if (flag->Value() && V_EnvManager::IsAlive())
                                  V_EnvManager::Instance().UpdateOccupiedMasksOnPositionChanged(
                                      view, false);
                              }),
      false);
  editModeListeners.emplace_back(id, std::move(storage));
  envObjects.emplace_back(id, &envObj);
  // Gives the tags present now; OnTagsAdded and OnTagsRemoved pass on later changes.
  if (GameModels::BM_EnvGrid* grid = CurrentModel())
    envObj.AddGameLogicTags(grid->GameLogicTags().Elements());
}

// Finds the entry by the view's address and takes the id stored with it, so the view's model is
// not needed any more.
void V_EnvGrid::RemoveEnvObject(V_EnvObject& envObj) {
  auto entry = std::find_if(envObjects.begin(), envObjects.end(),
                            [&](const auto& e) { return e.second == &envObj; });
  if (entry != envObjects.end()) {
    const uint32_t id = entry->first;
    auto listener = std::find_if(editModeListeners.begin(), editModeListeners.end(),
                                 [id](const auto& e) { return e.first == id; });
    if (listener != editModeListeners.end())
      editModeListeners.erase(listener);
    envObjects.erase(entry);
  }
  if (GameModels::BM_EnvGrid* grid = CurrentModel())
    envObj.RemoveGameLogicTags(grid->GameLogicTags().Elements());
}

// Written as a negation so that NaN is refused along with zero and negative sizes; ToGridPos
// divides by the result.
float V_EnvGrid::CheckedCellSize(float cellSize) {
  if (!(cellSize > 0.0f))
    throw CoreGame::ArgumentOutOfRangeException("cellSize");
  return cellSize;
}

glm::vec3 V_EnvGrid::ToLocal(const glm::vec3& world) const {
  return GetTransform().InverseTransformPoint(world);
}

glm::vec3 V_EnvGrid::ToWorld(const glm::vec3& local) const {
  return GetTransform().TransformPoint(local);
}

// Gives the footprint's lowest cell, not the one under the object's centre; rso leads from the
// centre to that corner. On a 4 by 3 grid of 0.5 cells, realSizeOffset is (1, 0.75). With rso
// (0.5, 0.25), local x 0.5 and z 0 give (0.5 - 0.5 + 1) / 0.5 = 2 and (0 - 0.25 + 0.75) / 0.5 = 1.
glm::ivec2 V_EnvGrid::ToGridPos(const glm::vec3& pos, glm::vec2 rso) const {
  const float t = CheckedCellSize(tileSize);
  const glm::vec3 local = ToLocal(pos);
  return {NearestCell((local.x - rso.x + realSizeOffset.x) / t),
          NearestCell((local.z - rso.y + realSizeOffset.y) / t)};
}

// The inverse of ToGridPos: cell (2, 1) of its example leads back to local x 0.5 and z 0. Local y
// 0 puts the point on the grid's plane.
glm::vec3 V_EnvGrid::FromGridPos(glm::ivec2 gridPos, glm::vec2 rso) const {
  const float t = tileSize;
  return ToWorld({t * static_cast<float>(gridPos.x) + rso.x - realSizeOffset.x, 0.0f,
                  t * static_cast<float>(gridPos.y) + rso.y - realSizeOffset.y});
}

// Snaps to the nearest cell without a clamp, so the result may lie outside the grid.
glm::vec3 V_EnvGrid::ObjectToGrid(const glm::vec3& pos, const IPlaceableObject& obj) const {
  const glm::vec2 rso = obj.RealSizeOffset();
  return FromGridPos(ToGridPos(pos, rso), rso);
}

glm::vec3 V_EnvGrid::ObjectToGridWithClamp(const glm::vec3& pos,
                                           const IPlaceableObject& obj) const {
  const glm::vec2 rso = obj.RealSizeOffset();
  glm::ivec2 cell = ToGridPos(pos, rso);
  // The highest cell at which the footprint still fits. Four cells and an object two wide give 2,
  // so cell 3 becomes 2 and -1 becomes 0.
  const glm::ivec2 upper = gridSize - obj.GridSize();
  // The lower bound first: on an object wider than the grid a cell below 0
  // becomes 0 and any other the (negative) upper bound.
  for (int axis = 0; axis < 2; ++axis) {
    if (cell[axis] < 0)
      cell[axis] = 0;
    else if (cell[axis] > upper[axis])
      cell[axis] = upper[axis];
  }
  return FromGridPos(cell, rso);
}

// Tries the ray forwards, then backwards, so a plane behind the origin is found too. From 10 above
// a floor straight down, -10 / -1 gives a distance of 10. It throws when the ray is parallel to
// the plane or starts on it.
glm::vec3 V_EnvGrid::RaycastToGridPlane(const Engine::Ray& ray) const {
  const glm::vec3 normal = GetTransform().Up();
  const glm::vec3 point = GetTransform().Position();
  const auto hit = [&](const glm::vec3& dir, float& enter) {
    const float denom = glm::dot(dir, normal);
    if (std::fabs(denom) < 1e-6f)
      return false;
    enter = glm::dot(point - ray.origin, normal) / denom;
    return enter > 0.0f;
  };
  float enter = 0.0f;
  if (hit(ray.direction, enter))
    return ray.origin + ray.direction * enter;
  if (hit(-ray.direction, enter))
    return ray.origin - ray.direction * enter;
  throw CoreGame::InvalidOperationException("");
}

// Clamps each axis only while the other lies inside the grid, so a point off a corner stays where
// it is. With half sizes (2, 1.5) and offset (0.5, 0.5), local (5, 0) moves to (1.5, 0), while (5,
// 4) is unchanged.
glm::vec3 V_EnvGrid::ClampPosByOffset(const glm::vec3& pos, glm::vec2 offset) const {
  glm::vec3 local = ToLocal(pos);
  const glm::vec2 r = realSizeOffset;
  // std::clamp needs ordered bounds, but an offset larger than the half size swaps them: half size
  // 2 and offset 3 give 1 and -1. Min and max put them in order.
  if (local.z > -r.y && local.z < r.y)
    local.x = std::clamp(local.x, std::min(offset.x - r.x, r.x - offset.x),
                         std::max(offset.x - r.x, r.x - offset.x));
  // Tests x as already clamped above, so a point brought back inside along x is then clamped along
  // z as well.
  if (local.x > -r.x && local.x < r.x)
    local.z = std::clamp(local.z, std::min(offset.y - r.y, r.y - offset.y),
                         std::max(offset.y - r.y, r.y - offset.y));
  return ToWorld(local);
}

void V_EnvGrid::UpdateObjectFitMask(const glm::vec3& desiredPosition, IPlaceableObject& obj) {
  UpdateObjectFitMask(ToGridPos(desiredPosition, obj.RealSizeOffset()), obj);
}

void V_EnvGrid::UpdateObjectFitMask(glm::ivec2 gridPos, IPlaceableObject& obj) {
  if (!startOccupiedMask)
    return;
  const glm::ivec2 size = obj.GridSize();
  V_EnvFitMask& mask = obj.FitMask();
  for (int32_t a = 0; a < size.x; ++a) {
    for (int32_t b = 0; b < size.y; ++b) {
      const int32_t x = gridPos.x + a;
      const int32_t y = gridPos.y + b;
      // The mask entry of a cell outside the grid is not written and keeps its former value.
      if (x < 0 || y < 0 || x >= gridSize.x || y >= gridSize.y)
        continue;
      // The first match wins: a closed cell is Wrong even if an object stands on it, and Nothing
      // shows only where neither applies.
      eTileState state = eTileState::Free;
      if (startOccupiedMask->Get(x, y))
        state = eTileState::Wrong;
      else if (objectsMask->Get(x, y))
        state = eTileState::Occupied;
      else if (nothingMask->Get(x, y))
        state = eTileState::Nothing;
      // The loop walks the footprint as it lies on the grid; the mask entry is found through the
      // object's rotation.
      mask.Set(obj.CorrectPosByRotate(a, b), state);
    }
  }
}

// A slot grid has room only while it holds no object, or when ignoreObject is one of those it
// holds. Other grids always report room here, as their fit is judged cell by cell.
bool V_EnvGrid::HaveAnyEmptySlotImpl(const V_EnvObject* ignoreObject) const {
  if (!IsSlotable() || envObjects.empty())
    return true;
  if (ignoreObject == nullptr)
    return false;
  return std::any_of(envObjects.begin(), envObjects.end(),
                     [ignoreObject](const auto& e) { return e.second == ignoreObject; });
}

// Adds the linked grids to the check: the slot is free only if no grid of another group type on
// the same entity that shares one of gridGroupIds is full. Without ids or a parent entity the
// grid's own answer stands.
bool V_EnvGrid::HaveAnyEmptySlotFullEntityCheck(const V_EnvObject* ignoreObject) const {
  if (!IsSlotable())
    return true;
  if (!HaveAnyEmptySlotImpl(ignoreObject))
    return false;
  if (gridGroupIds.empty())
    return true;
  V_EnvBaseEntity* entity = ParentBaseEntry();
  if (entity == nullptr)
    return true;
  const config_game::EnvGridGroupType myGroup = GroupType();
  const bool linkedFull = entity->AnyGrid([&](V_EnvGrid& other) {
    // The model is tested before GroupType, which would throw on an unmounted grid.
    if (&other == this || other.CurrentModel() == nullptr || other.GroupType() == myGroup)
      return false;
    const bool linked = std::any_of(gridGroupIds.begin(), gridGroupIds.end(), [&](const auto& id) {
      return std::find(other.gridGroupIds.begin(), other.gridGroupIds.end(), id) !=
             other.gridGroupIds.end();
    });
    // Asks for the other grid's own slot only; the full check would come back to this grid through
    // the shared id.
    return linked && !other.HaveAnyEmptySlotImpl(ignoreObject);
  });
  return !linkedFull;
}

void V_EnvGrid::AddOccupiedMask(glm::ivec2 gridPos, glm::ivec2 size) {
  if (!objectsMask)
    return;
  objectsMask->Add(gridPos, size);
  UpdateGrid();
}

// Needs the same cell and size that were added, or the mask keeps cells of an object that has
// left.
void V_EnvGrid::RemoveOccupiedMask(glm::ivec2 gridPos, glm::ivec2 size) {
  if (!objectsMask)
    return;
  objectsMask->Remove(gridPos, size);
  UpdateGrid();
}

// The cell comes from the view's present position, not from its model, and the object is told
// which grid and cells it now takes.
void V_EnvGrid::AddOccupiedMask(IPlaceableObject& obj) {
  const glm::ivec2 gridPos = ToGridPos(obj.PlaceableTransform().Position(), obj.RealSizeOffset());
  AddOccupiedMask(gridPos, obj.GridSize());
  obj.MarkOccupiedMask(GridInvID(), gridPos, obj.GridSize());
}

// Works out the cell from the present position again, so it must run before the object is moved or
// turned; afterwards it would release other cells.
void V_EnvGrid::RemoveOccupiedMask(IPlaceableObject& obj) {
  const glm::ivec2 gridPos = ToGridPos(obj.PlaceableTransform().Position(), obj.RealSizeOffset());
  RemoveOccupiedMask(gridPos, obj.GridSize());
}

// Stores pointers to the caller's sections. The vector must stay alive and must not reallocate
// until RemoveExternalModifiers gets the same one.
void V_EnvGrid::AddExternalModifiers(const std::vector<ModifySection>& modifySections) {
  for (const ModifySection& section : modifySections)
    externalModifiers.push_back(&section);
  UpdateExternalModidiers();
}

void V_EnvGrid::RemoveExternalModifiers(const std::vector<ModifySection>& modifySections) {
  for (const ModifySection& section : modifySections) {
    // Compared by address, so an equal copy removes nothing. One entry goes per section, so a
    // section added twice needs two removals.
    auto it = std::find(externalModifiers.begin(), externalModifiers.end(), &section);
    if (it != externalModifiers.end())
      externalModifiers.erase(it);
  }
  UpdateExternalModidiers();
}

void V_EnvGrid::UpdateExternalModidiers() {
  // MountData creates this mask last, so its presence means that the start mask used below exists
  // too.
  if (!nothingMask)
    return;
  nothingMask->Reset(false);
  // Starts again from the view data, so removed sections leave no trace; the remaining ones are
  // applied in the order they were added, and on overlapping cells a later Free or Occupied wins.
  ViewRules::FillOccupancy(*startOccupiedMask, gridViewDescr,
                           CurrentModel() != nullptr ? CurrentModel()->GridTypeId() : "");
  for (const ModifySection* section : externalModifiers) {
    // To is exclusive: From (1, 0) and To (3, 2) cover 2 by 2 cells.
    const glm::ivec2 size = section->To - section->From;
    switch (section->TileState) {
      case eTileState::Free:
        startOccupiedMask->Set(section->From, size, false);
        break;
      case eTileState::Occupied:
        startOccupiedMask->Set(section->From, size, true);
        break;
      case eTileState::Nothing:
        // Kept apart from the start mask, so the fit check can still tell these cells from closed
        // ones.
        nothingMask->Set(section->From, size, true);
        break;
      // These two change no mask.
      case eTileState::Allow:
      case eTileState::Wrong:
        break;
    }
  }
  UpdateGrid();
}

// Like the two queries below, answers false before the first mount has made the masks.
bool V_EnvGrid::IsStartOccupied(int32_t x, int32_t y) const {
  return startOccupiedMask && startOccupiedMask->Get(x, y);
}
bool V_EnvGrid::IsObjectOccupied(int32_t x, int32_t y) const {
  return objectsMask && objectsMask->Get(x, y);
}
bool V_EnvGrid::IsNothing(int32_t x, int32_t y) const {
  return nothingMask && nothingMask->Get(x, y);
}

std::string V_EnvGrid::ToString() const {
  const GameModels::BM_EnvGrid* model = CurrentModel();
  std::string out = "Name: '" + GetSceneObject().Name() + "' ;";
  out += "   ID: '" + (model != nullptr ? model->GridTypeId() : std::string()) + "' ;";
  out += "   UID:" + std::to_string(GridInvID()) + ";";
  out += "\n";
  out += "Pos:" + Vec(GetTransform().Position()) + ";";
  out += "   int size:" + Vec(gridSize) + ";";
  out += "   float size:" + Vec(realSize) + ";";
  std::string group;
  if (model != nullptr) {
    // The enumeration's own name, without the generated prefix.
    group = config_game::EnvGridGroupType_Name(model->StaticData().grouptype());
    constexpr std::string_view prefix = "EnvGridGroupType_";
    // "EnvGridGroupType_Wall" becomes "Wall"; a value unknown to the enumeration has an empty name
    // and stays empty.
    if (group.starts_with(prefix))
      group.erase(0, prefix.size());
  }
  out += "   GroupType:" + group + ";";
  return out;
}
