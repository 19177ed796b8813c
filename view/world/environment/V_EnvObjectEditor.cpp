/*
 * Drives one edit of a placed object: it follows the finger across grids, snaps the view to cells,
 * shows whether it fits, and ends by request, removal or cancel. The grid, the cell
 * (positionOnGrid) and the quarter turns (rotationOnGrid) are the working state, and
 * UpdateModelLocation rebuilds the view's transform, fit mask and HUD from them. MountModel has to
 * come first, because the other steps reach the view through Target(); input moves the object only
 * after Ready. A finger point runs through UpdateInput, UpdateMovement, UpdateGridRefAndTryMove
 * and MoveImpl. Every ending passes through Complete_Impl, after which isCompleted turns further
 * input and commands into no-ops.
 */
#include "view/world/environment/V_EnvObjectEditor.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "client_view_data/view_data_prefabs.pb.h"
#include "tavrel/tavrel.pb.h"

#include "core/Exceptions.h"
#include "core/helpers/PhysicsUtils.h"
#include "core/logging/LogManager.h"
#include "core/view/CameraManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/commerce/ModelRequester.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "model/state/environment/BM_EnvObject.h"
#include "requests/IRequest.h"
#include "requests/Requester.h"
#include "shell/config/ClientConfigsAccessor.h"
#include "shell/resources/ResourceManager.h"
#include "shell/styles/SD_EnvObject.h"
#include "view/world/camera/CameraControllerHelper.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/EnvAngles.h"
#include "view/world/environment/V_ConstantStorage.h"
#include "view/world/environment/V_EnvFitMask.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"
#include "view/world/environment/V_EnvObject.h"
#include "view/world/services/V_AudioManager.h"
#include "view/world/ui/IUI_EditEnvObjectHUD.h"
#include "view/world/ui/IUI_Manager.h"

namespace {

CoreGame::ILog& EnvObjectEditorLog() {
  static const auto log = CoreGame::LogManager::GetLogger("V_EnvObjectEditor");
  return *log;
}

using CoreGame::EnvAngles::AngleDegrees;

// The test is a negated "greater than", so a NaN from the configuration is refused along with zero
// and negative sizes.
float CheckedCellSize(config_game::EnvGridGroupType group) {
  const float cell = CoreGameImpl::ClientConfigsAccessor::GetGridCellSize(group);
  // The ring walk steps by one cell: a size not above 0 would never end.
  if (!(cell > 0.0f))
    throw CoreGame::ArgumentOutOfRangeException("cellSize");
  return cell;
}

Engine::Camera& MainCamera() {
  return CoreGame::CameraManager::Instance().MainCamera();
}

// Start point for an object that has no grid yet: the rig's own point while a rig is alive,
// otherwise the place where the main camera's look-at ray meets the horizontal plane at
// PlaneHeight.
glm::vec3 LookAtPoint() {
  if (CameraRig::IsAlive())
    return CameraRig::Instance().GetLookAtPoint();
  const Engine::Camera& camera = MainCamera();
  return CameraControllerHelper::LookAtPoint(
      CameraControllerHelper::LookAtRay(camera),
      glm::vec3(0.0f, CameraControllerHelper::PlaneHeight(), 0.0f));
}

void PlayAudio(std::string_view eventName, V_EnvObject* target) {
  if (target != nullptr && V_AudioManager::IsAlive())
    V_AudioManager::Instance().PlayEvent(eventName, &target->GetSceneObject());
}

}  // namespace

V_EnvObjectEditor::V_EnvObjectEditor() = default;

V_EnvObjectEditor::~V_EnvObjectEditor() {
  // A pending HUD load ends with weakCallbacks; a loaded HUD goes with us.
  weakCallbacks.Clear();
  // The reference is weak, so a HUD that something else has already destroyed reads as null here
  // and is not destroyed a second time.
  if (Engine::SceneObject* loaded = hud.Target())
    Engine::Destroy(loaded);
}

// Looked up afresh on each call. Null is a normal result while the load is pending, after the HUD
// is gone, or in a set-up without a HUD, so callers test it.
IUI_EditEnvObjectHUD* V_EnvObjectEditor::Hud() const {
  Engine::SceneObject* loaded = hud.Target();
  return loaded != nullptr ? loaded->GetComponent<IUI_EditEnvObjectHUD>() : nullptr;
}

// Reads the fit mask as it was last filled and computes nothing itself, so RefillFitMask has to
// run after a move or turn before this answer is current. One cell that is not Free is enough for
// a no.
bool V_EnvObjectEditor::CanBePlaced() const {
  V_EnvObject* view = Target();
  if (Grid() == nullptr || view == nullptr)
    return false;
  return view->FitMask().All(eTileState::Free);
}

// Opens the gate that UpdateInput checks; until then finger points are stored but move nothing.
void V_EnvObjectEditor::Ready() {
  if (!isCompleted)
    isReady.SetValue(true);
}

// Takes the view into edit mode. An object already on a grid keeps its cell; one without a grid is
// first given a place near the point the camera looks at.
void V_EnvObjectEditor::MountModel(V_EnvObject& view) {
  target = CoreGame::WeakRef<V_EnvObject>(&view);
  view.EnableEditMode();
  if (Grid() == nullptr) {
    MoveToBestPosition(LookAtPoint(), true, true);
    // The search can end the whole edit when no grid exists for this kind of object, and then no
    // HUD may be created.
    if (Grid() == nullptr || isCompleted)
      return;
  }
  UpdateModelLocation();
  CreateHUD();
}

// onMounted runs at once, inside this call, when no template is configured, and otherwise after
// the HUD has been mounted. It is not called when the load yields nothing or the edit has ended
// meanwhile. tradeLot is held as a plain pointer until the load finishes, so it has to live that
// long.
void V_EnvObjectEditor::LoadHUD(GameModels::BM_TradeLot* tradeLot,
                                bool hasInInventory,
                                std::function<void()> onMounted) {
  const auto* accessor = CoreGameImpl::ClientConfigsAccessor::Instance();
  const auto* prefabs = accessor != nullptr ? accessor->PrefabsGlobal() : nullptr;
  if (prefabs == nullptr || prefabs->prefab_env_obj_edit_hud().empty()) {
    // Headless set-ups run without the HUD; the screen still needs a ready
    // editor.
    EnvObjectEditorLog().Warn("No edit-HUD template is configured.");
    onMounted();
    return;
  }
  Engine::SceneObject* parent = nullptr;
  if (CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance())
    if (Engine::RectTransform* root = ui->RootRect())
      parent = &root->GetSceneObject();
  CoreGameImpl::ResourceManager::Load<Engine::SceneObject>(
      prefabs->prefab_env_obj_edit_hud(), weakCallbacks,
      CoreGame::Callback<Engine::SceneObject*>(
          [this, tradeLot, hasInInventory,
           onMounted = std::move(onMounted)](Engine::SceneObject* loaded) {
            if (loaded == nullptr)
              return;
            // The edit can end while the load is running. The late HUD then has nothing to serve,
            // so it is destroyed instead of being stored.
            if (isCompleted) {
              Engine::Destroy(loaded);
              return;
            }
            // Has to be set before the next line, because Hud() finds the component through it.
            hud = CoreGame::WeakRef<Engine::SceneObject>(loaded);
            if (IUI_EditEnvObjectHUD* mounted = Hud()) {
              mounted->MountData(*this, tradeLot, hasInInventory);
              // Updates made while the HUD was loading found no HUD to tell, so the current answer
              // is handed over once here.
              mounted->SetCanBePlaced(CanBePlaced());
            }
            onMounted();
          }),
      parent);
}

void V_EnvObjectEditor::UpdateInput(const glm::vec2& position) {
  if (isCompleted)
    return;
  normalizedScreenPosition = position;
  if (isReady.Value())
    UpdateMovement();
}

// One step of dragging: the finger becomes a ray from the camera, the ray picks a grid and cell,
// and the result is written back to the view.
void V_EnvObjectEditor::UpdateMovement() {
  V_EnvObject* view = Target();
  if (isCompleted || view == nullptr)
    return;
  const Engine::Camera& camera = MainCamera();
  const glm::vec3 origin = camera.GetTransform().Position();
  glm::vec3 point;
  try {
    point =
        CameraControllerHelper::GetScreenPointProjectionOnPlane(camera, normalizedScreenPosition);
  } catch (const std::exception&) {
    // A finger above the horizon meets no floor: ignored like a finger
    // over no grid.
    return;
  }
  // The projected point only gives the direction. The ray runs on past it, so it can also hit
  // grids that are not on that plane, such as walls. A zero-length vector has no direction and
  // cannot be normalized, hence the check.
  const glm::vec3 along = point - origin;
  if (glm::dot(along, along) > 0.0f)
    UpdateGridRefAndTryMove(Engine::Ray(origin, glm::normalize(along)));
  // MoveImpl's result is recorded in lastMovingPos, so a difference means the view was moved in
  // another way, for instance by the shift in TryApplyRotation. The object is then placed anew and
  // the remembered rotation shift no longer applies.
  if (glm::distance(lastMovingPos, view->GetTransform().Position()) >= 0.00001f) {
    MoveToBestPosition(view->GetTransform().Position(), false, true);
    rotationOffset = glm::vec3(0.0f);
  }
  // MoveToBestPosition may have ended the edit just above.
  if (!isCompleted)
    UpdateModelLocation();
}

// Looks for the grid under the ray in two stages: first among the colliders on the grid layers,
// then on the plane of the current grid. True means a grid was found, even if the finger moved too
// little to shift the object.
bool V_EnvObjectEditor::UpdateGridRefAndTryMove(const Engine::Ray& ray) {
  V_EnvObject* view = Target();
  if (view == nullptr || !V_EnvManager::IsAlive())
    return false;
  V_EnvManager& manager = V_EnvManager::Instance();
  const config_game::EnvGridGroupType group = view->EnvGridGroupType();
  const glm::vec3 cameraForward = MainCamera().GetTransform().Forward();
  CoreGame::FastNonAllocRayCastBuffer& buffer = CoreGame::PhysicsUtils::NonAllocRayCastBuffer();
  const int count = Engine::Physics::RaycastNonAlloc(ray, buffer.CastResultBuffer(),
                                                     std::numeric_limits<float>::infinity(),
                                                     V_ConstantStorage::cGridLayerMask());
  FoundsGridInfo found;
  // The first hit in buffer order that passes every test is taken; distances are not compared.
  for (int i = 0; i < count; ++i) {
    const Engine::RaycastHit& hit = buffer.CastResultBuffer()[static_cast<size_t>(i)];
    if (hit.collider == nullptr)
      continue;
    V_EnvGrid* candidate = hit.collider->GetSceneObject().GetComponent<V_EnvGrid>();
    if (candidate == nullptr || candidate->CurrentModel() == nullptr ||
        candidate->CurrentModel()->IsStatic().Value() || candidate->GroupType() != group)
      continue;
    // Accepts only grids whose face is turned to the camera. A floor with up (0, 1, 0) seen along
    // (0, -0.7, 0.7) gives 135 degrees and passes; a wall facing (0, 0, 1) seen along the same
    // direction gives 45 degrees, is seen from behind, and is skipped.
    if (!(AngleDegrees(candidate->GetTransform().Up(), cameraForward) > 90.0f))
      continue;
    if (!candidate->HaveAnyEmptySlotFullEntityCheck(view))
      continue;
    found = {candidate, hit.point};
    break;
  }
  // The finger is over no usable grid. Extending the current grid's plane lets the object keep
  // following beyond its edge, and the grid nearest to that point takes over.
  if (found.Grid == nullptr) {
    V_EnvGrid* current = Grid();
    if (current == nullptr)
      return false;
    try {
      found.RaycastPoint = current->RaycastToGridPlane(ray);
    } catch (const std::exception&) {
      // The ray does not meet the plane, so there is no point to move to and the object stays
      // where it is.
      return false;
    }
    found.Grid = manager.FindNearestGrid(group, found.RaycastPoint, true, view);
  }
  if (found.Grid == nullptr)
    return false;
  // Compared with the last point that caused a move, not with the previous frame's point, so a
  // slow drag adds up until it exceeds cMoveDistanceDelta. Smaller jitter is ignored.
  if (glm::distance(found.RaycastPoint, previousGridPoint) > cMoveDistanceDelta) {
    MoveImpl(found.RaycastPoint, *found.Grid);
    previousGridPoint = found.RaycastPoint;
    lastMovingPos = view->GetTransform().Position();
  }
  return true;
}

// Needs a live target and a live V_EnvManager, which the caller has checked. Tries the new grid
// and falls back to the old position and grid when the manager finds no place there.
void V_EnvObjectEditor::MoveImpl(const glm::vec3& desiredPosition, V_EnvGrid& potentialGrid) {
  V_EnvObject& view = *Target();
  V_EnvManager& manager = V_EnvManager::Instance();
  const glm::vec3 remembered = view.GetTransform().Position();
  // The search works on the view as it stands, so the view is first turned to the candidate grid.
  // ApplyRotation also shifts the position, which is why the old one was remembered above.
  if (&potentialGrid != Grid())
    ApplyRotation(potentialGrid);
  glm::vec3 result(0.0f);
  if (manager.ObjectToNearestPosition(desiredPosition, view.GetTransform().Position(),
                                      potentialGrid.GetTransform().Up(), view, result)) {
    grid = CoreGame::WeakRef<V_EnvGrid>(&potentialGrid);
  } else {
    // The position goes back before the rotation, because ApplyRotation snaps from wherever the
    // view currently stands.
    result = remembered;
    view.GetTransform().SetPosition(remembered);
    if (V_EnvGrid* current = Grid())
      ApplyRotation(*current);
  }
  V_EnvGrid* current = Grid();
  if (current == nullptr)
    return;
  const glm::vec3 placed = current->ObjectToGrid(result, view);
  view.GetTransform().SetPosition(placed);
  positionOnGrid = current->ToGridPos(placed, view.RealSizeOffset());
  RefillFitMask();
}

// Turns the view to the grid plus the quarter turns and snaps it there. positionOnGrid is
// recomputed from the view's position, so the caller has to set that position first.
void V_EnvObjectEditor::ApplyRotation(V_EnvGrid& onGrid) {
  V_EnvObject& view = *Target();
  // Comes before the size is read: turns 1 and 3 swap the footprint, so a 2 by 3 object counts as
  // 3 by 2 and RealSizeOffset changes with it.
  view.UpdateRotation(rotationOnGrid);
  const Engine::Transform& gridTransform = onGrid.GetTransform();
  // The turn is applied inside the grid's own frame, about the grid's up axis, so it works on
  // walls as on floors. A rotationOnGrid of 3 gives 270 degrees.
  view.GetTransform().SetRotation(
      gridTransform.Rotation() *
      glm::angleAxis(glm::radians(90.0f * static_cast<float>(rotationOnGrid)),
                     glm::vec3(0.0f, 1.0f, 0.0f)));
  const glm::vec2 offset = view.RealSizeOffset();
  // On a slot grid the clamped position itself is kept and the cell is derived from it. Elsewhere
  // the cell decides, and the position is rebuilt from it so that the view sits exactly on the
  // cell.
  if (view.IsPlacedInSlotableGrid()) {
    const glm::vec3 clamped = onGrid.ObjectToGridWithClamp(view.GetTransform().Position(), view);
    positionOnGrid = onGrid.ToGridPos(clamped, offset);
    view.GetTransform().SetPosition(clamped);
  } else {
    positionOnGrid = onGrid.ToGridPos(view.GetTransform().Position(), offset);
    view.GetTransform().SetPosition(onGrid.FromGridPos(positionOnGrid, offset));
  }
}

void V_EnvObjectEditor::RefillFitMask() {
  V_EnvObject& view = *Target();
  // Cleared first so that no state from the previous place survives. Cells that UpdateFitMask does
  // not write stay Nothing, which TryApplyRotation reads as lying off the grid.
  view.FitMask().Reset(eTileState::Nothing);
  if (V_EnvManager::IsAlive())
    V_EnvManager::Instance().UpdateFitMask(view.GetTransform().Position(), view);
}

// Brings the view and HUD in line with the working state; it does nothing while there is no grid
// or view.
void V_EnvObjectEditor::UpdateModelLocation() {
  V_EnvGrid* current = Grid();
  V_EnvObject* view = Target();
  if (current == nullptr || view == nullptr)
    return;
  view->UpdateRotation(rotationOnGrid);
  // Has to precede ApplyRotation, which derives positionOnGrid back from the view's position and
  // would otherwise overwrite the cell with a stale one.
  view->GetTransform().SetPosition(current->FromGridPos(positionOnGrid, view->RealSizeOffset()));
  ApplyRotation(*current);
  RefillFitMask();
  // Last, because CanBePlaced reads the mask just refilled.
  if (IUI_EditEnvObjectHUD* mounted = Hud())
    mounted->SetCanBePlaced(CanBePlaced());
}

// The check for moves from elsewhere without any finger input. Unlike in UpdateMovement, the
// view's own position is the wanted point and is not replaced by the camera's look-at point.
void V_EnvObjectEditor::UpdateOnlyExternalMove() {
  V_EnvObject* view = Target();
  if (isCompleted || view == nullptr)
    return;
  if (glm::distance(lastMovingPos, view->GetTransform().Position()) >= 0.00001f) {
    MoveToBestPosition(view->GetTransform().Position(), false, false);
    rotationOffset = glm::vec3(0.0f);
  }
}

// Puts the object on the nearest grid of its group and ends the edit when there is none.
// isEnterObjectToFindedPlane adds the search for a free place; without it the point is only
// snapped, even onto occupied cells.
void V_EnvObjectEditor::MoveToBestPosition(glm::vec3 desiredPos,
                                           bool isEnterObjectToFindedPlane,
                                           bool isCorrectByLookAtRay) {
  V_EnvObject* view = Target();
  if (isCompleted || view == nullptr)
    return;
  V_EnvGrid* found = nullptr;
  const config_game::EnvGridGroupType group = view->EnvGridGroupType();
  if (V_EnvManager::IsAlive()) {
    V_EnvManager& manager = V_EnvManager::Instance();
    found = manager.FindNearestGrid(group, desiredPos, true, view);
    if (found == nullptr)
      found = manager.FindNearestGrid(group, desiredPos, false, view);
  }
  if (found == nullptr) {
    EnvObjectEditorLog().Error("Created object haven't place. Need fix UI!");
    Cancel();
    // A refused cancel (the tutorial blocks it) would leave the editor open
    // with neither grid nor HUD: end it all the same.
    if (!isCompleted)
      Complete_Impl(false);
    return;
  }
  grid = CoreGame::WeakRef<V_EnvGrid>(found);
  ApplyRotation(*found);
  // From here the caller's point has served only to choose the grid; the object goes to where the
  // camera looks on that grid's plane.
  if (isCorrectByLookAtRay) {
    try {
      desiredPos = found->RaycastToGridPlane(CameraControllerHelper::LookAtRay(MainCamera()));
    } catch (const std::exception&) {
      // A camera looking along the grid's plane keeps the point it had.
    }
  }
  glm::vec3 position;
  if (isEnterObjectToFindedPlane) {
    glm::vec3 start = found->ObjectToGridWithClamp(desiredPos, *view);
    // Reach of the search to each side of the start, in world units along the grid's right and
    // forward axes.
    float extentX = 6.0f;
    float extentY = 6.0f;
    // Wall objects start at a fixed height near the top: with 10 rows and a sizey of 3 the row is
    // 10 - 2 - 3 = 5. The search then runs far sideways and little up or down.
    if (group == config_game::EnvGridGroupType_Wall) {
      glm::ivec2 cell = found->ToGridPos(start, view->RealSizeOffset());
      // May be negative for an object taller than the wall less two rows.
      cell.y =
          found->GridSize().y - 2 - static_cast<int32_t>(view->StaticData()->ConfigData().sizey());
      start = found->FromGridPos(cell, view->RealSizeOffset());
      extentX = 8.0f;
      extentY = 1.0f;
    }
    FoundsGridInfo free;
    // The result may lie on another grid than the one found first, so the grid is replaced
    // together with the position.
    if (TryFindFreePlace(*view, start, *found, extentX, extentY, free)) {
      grid = CoreGame::WeakRef<V_EnvGrid>(free.Grid);
      position = free.RaycastPoint;
    } else {
      // No free place within reach: the object still gets a position on the grid, and the fit mask
      // tells the HUD whether it can stay there.
      position = found->ObjectToGridWithClamp(start, *view);
    }
  } else {
    position = found->ObjectToGrid(desiredPos, *view);
  }
  // Records the editor's own move, so that the check for outside moves does not take it for one.
  lastMovingPos = position;
  // Uses Grid() rather than found, because the free-place search may have switched grids.
  positionOnGrid = Grid()->ToGridPos(position, view->RealSizeOffset());
  UpdateModelLocation();
}

// Tests offsets on growing rectangles around the centre, nearest ring first, and stops at the
// first hit. The centre itself is not tested. With cell 1 and x = y = 3, rings 1 and 2 are walked;
// ring 1 tests (-1,-1), (0,-1), (-1,-1), (-1,0), (1,-1), (1,0), (-1,1), (0,1).
bool V_EnvObjectEditor::WalkRings(float cell,
                                  float x,
                                  float y,
                                  const std::function<bool(float, float)>& test) {
  if (!(cell > 0.0f))
    throw CoreGame::ArgumentOutOfRangeException("cellSize");
  const float extent = std::max(x, y);
  for (int ring = 1; cell * static_cast<float>(ring) < extent; ++ring) {
    const float r = cell * static_cast<float>(ring);
    // Each axis stops growing at its own limit while the other goes on. With cell 0.5, x = 8 and y
    // = 1, ring 4 has rx = 2 but ry stays at 1.
    const float rx = std::min(r, x);
    const float ry = std::min(r, y);
    // Sides in this order; the last corner of each side is left out, so
    // (-rx, -ry) comes twice and (+rx, +ry) never.
    for (int i = 0; - rx + cell * static_cast<float>(i) < rx; ++i)
      if (test(-rx + cell * static_cast<float>(i), -ry))
        return true;
    for (int i = 0; - ry + cell * static_cast<float>(i) < ry; ++i)
      if (test(-rx, -ry + cell * static_cast<float>(i)))
        return true;
    for (int i = 0; - ry + cell * static_cast<float>(i) < ry; ++i)
      if (test(rx, -ry + cell * static_cast<float>(i)))
        return true;
    for (int i = 0; - rx + cell * static_cast<float>(i) < rx; ++i)
      if (test(-rx + cell * static_cast<float>(i), ry))
        return true;
  }
  return false;
}

// Tests by really moving the target: after a failure it stands at the last point tried with that
// point's mask, so the caller has to set the final position. found is written only on success.
bool V_EnvObjectEditor::TryFindFreePlace(IPlaceableObject& target,
                                         const glm::vec3& start,
                                         const V_EnvGrid& grid,
                                         float x,
                                         float y,
                                         FoundsGridInfo& found) {
  const config_game::EnvGridGroupType group = target.EnvGridGroupType();
  const float cell = CheckedCellSize(group);
  // With no extent above one cell the walk would have no ring at all, so the answer is known at
  // once.
  if (!(std::max(x, y) > cell) || !V_EnvManager::IsAlive())
    return false;
  V_EnvManager& manager = V_EnvManager::Instance();
  const glm::vec3 right = grid.GetTransform().Right();
  const glm::vec3 forward = grid.GetTransform().Forward();
  const auto* view = dynamic_cast<const V_EnvObject*>(&target);
  return WalkRings(cell, x, y, [&](float dx, float dy) {
    const glm::vec3 point = start + right * dx + forward * dy;
    // Asked again for each point, since an offset near an edge may be closer to a neighbouring
    // grid.
    V_EnvGrid* nearest = manager.FindNearestGrid(group, point, true, view);
    if (nearest == nullptr)
      return false;
    const glm::vec3 snapped = nearest->ObjectToGrid(point, target);
    target.PlaceableTransform().SetPosition(snapped);
    target.FitMask().Reset(eTileState::Nothing);
    manager.UpdateFitMask(snapped, target);
    // Occupied cells and cells off the grid both rule the place out.
    if (!target.FitMask().All(eTileState::Free))
      return false;
    found = {nearest, snapped};
    return true;
  });
}

// Turns by a quarter, and by a second one if the first does not fit: from 0 it tries 1, then 2. If
// both fail, everything goes back to the saved state.
void V_EnvObjectEditor::Rotate() {
  V_EnvObject* view = Target();
  if (isCompleted || !canBeRotated || view == nullptr)
    return;
  const glm::ivec2 savedPosition = positionOnGrid;
  const int32_t savedRotation = rotationOnGrid;
  const CoreGame::WeakRef<V_EnvGrid> savedGrid = grid;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (TryApplyRotation()) {
      PlayAudio(V_AudioEventStorage::cObjectRotate, view);
      UpdateModelLocation();
      return;
    }
  }
  // All three belong together, since the attempts may have changed each of them.
  // UpdateModelLocation then rebuilds the view from them.
  positionOnGrid = savedPosition;
  rotationOnGrid = savedRotation;
  grid = savedGrid;
  view->UpdateRotation(savedRotation);
  rotationOffset = glm::vec3(0.0f);
  UpdateModelLocation();
}

// One quarter turn, shifting the object back onto a grid when the turned footprint sticks out. A
// failed attempt leaves the state changed; Rotate restores it.
bool V_EnvObjectEditor::TryApplyRotation() {
  V_EnvObject& view = *Target();
  rotationOnGrid = (rotationOnGrid + 1) % 4;
  view.UpdateRotation(rotationOnGrid);
  const config_game::EnvGridGroupType group = view.EnvGridGroupType();
  V_EnvManager* manager = V_EnvManager::IsAlive() ? &V_EnvManager::Instance() : nullptr;
  // Takes back the shift of the previous turn first, so that repeated turns go round the original
  // place instead of drifting away from it.
  if (rotationOffset != glm::vec3(0.0f)) {
    view.GetTransform().SetPosition(view.GetTransform().Position() - rotationOffset);
    if (V_EnvGrid* nearest =
            manager != nullptr
                ? manager->FindNearestGrid(group, view.GetTransform().Position(), false, &view)
                : nullptr) {
      grid = CoreGame::WeakRef<V_EnvGrid>(nearest);
      const glm::vec3 snapped = nearest->ObjectToGrid(view.GetTransform().Position(), view);
      view.GetTransform().SetPosition(snapped);
      positionOnGrid = nearest->ToGridPos(snapped, view.RealSizeOffset());
    }
  }
  V_EnvGrid* current = Grid();
  if (current == nullptr)
    return false;
  ApplyRotation(*current);
  RefillFitMask();
  const glm::vec3 remembered = view.GetTransform().Position();
  // Only cells off the grid make a turn fail. Occupied cells are accepted here and show up later
  // in CanBePlaced.
  if (!view.FitMask().Any(eTileState::Nothing)) {
    rotationOffset = glm::vec3(0.0f);
    return true;
  }
  // The shift, in cells, meant to bring the overhanging part back. An offset of (-2, 1) with a
  // cell of 0.5 moves the candidate by -1.0 on x and 0.5 on z.
  const glm::ivec2 offset = view.FitMask().CalcClampOffset(rotationOnGrid, eTileState::Nothing);
  const float cell = CheckedCellSize(group);
  const glm::vec3 candidate = remembered + glm::vec3(cell * static_cast<float>(offset.x), 0.0f,
                                                     cell * static_cast<float>(offset.y));
  V_EnvGrid* nearest =
      manager != nullptr ? manager->FindNearestGrid(group, candidate, false, &view) : nullptr;
  rotationOffset = glm::vec3(0.0f);
  if (nearest != nullptr) {
    const glm::vec3 snapped = nearest->ObjectToGrid(candidate, view);
    const glm::ivec2 cellPosition = nearest->ToGridPos(snapped, view.RealSizeOffset());
    // Same grid and same cell means the snap swallowed the shift, so rotationOffset stays zero and
    // the next turn has nothing to take back.
    if (nearest != Grid() || cellPosition != positionOnGrid) {
      view.GetTransform().SetPosition(snapped);
      grid = CoreGame::WeakRef<V_EnvGrid>(nearest);
      positionOnGrid = cellPosition;
      rotationOffset = view.GetTransform().Position() - remembered;
    }
  }
  // The view may have moved since the last fill, so the verdict needs a fresh mask.
  RefillFitMask();
  return !view.FitMask().Any(eTileState::Nothing);
}

// Works only for an object that has a model, since the request names it by its EnvObjInvId. The
// edit stays open until the request completes and then ends without committing a position,
// whatever the outcome.
void V_EnvObjectEditor::Remove() {
  V_EnvObject* view = Target();
  if (isCompleted || !canBeRemoved || view == nullptr || view->CurrentModel() == nullptr)
    return;
  OnRemove();
  tavrel::RemoveEnvObjRequest request;
  request.add_objectinvids(view->CurrentModel()->EnvObjInvId());
  std::shared_ptr<CoreGame::Requests::IRequest> sent =
      GameModels::ModelRequester().Add(std::move(request));
  sent->CompleteEvent().AddListener(
      weakCallbacks, [this](CoreGame::Requests::IRequest&) { Complete_Impl(false); });
}

void V_EnvObjectEditor::Complete() {
  if (isCompleted)
    return;
  OnComplete();
  std::shared_ptr<CoreGame::Requests::IRequest> sent = CreateCompleteRequest();
  // Nothing to send: the edit ends as not successful, so no position change is committed.
  if (sent == nullptr) {
    Complete_Impl(false);
    return;
  }
  sent->CompleteEvent().AddListener(weakCallbacks, [this](CoreGame::Requests::IRequest& done) {
    // Ending may release this editor: keep what is needed afterwards.
    const CoreGame::WeakRef<V_EnvObject> dropped = target;
    Complete_Impl(done.IsSuccess());
    PlayAudio(V_AudioEventStorage::cObjectDrop, dropped.Target());
  });
}

// May leave the edit open: without a UI manager, or while the cancel button's tag is blocked,
// nothing happens. Callers that need the edit to end check isCompleted afterwards.
void V_EnvObjectEditor::Cancel() {
  if (isCompleted)
    return;
  CoreGame::IUI_Manager* ui = CoreGame::IUI_Manager::Instance();
  if (ui == nullptr || ui->IsUiTagBlocked(std::string(cancelBtnTag)))
    return;
  OnCancel();
  Complete_Impl(false);
}

// The single way out; a repeated call after the end is ignored. Only a success commits the cell
// and the turn to the view, as a real change.
void V_EnvObjectEditor::Complete_Impl(bool isSuccess) {
  if (isCompleted)
    return;
  if (V_EnvObject* view = Target()) {
    if (V_EnvGrid* current = Grid(); isSuccess && current != nullptr)
      view->ChangePosition(current->FromGridPos(positionOnGrid, view->RealSizeOffset()), current,
                           rotationOnGrid, true);
    // Follows ChangePosition, so the drop clip starts with the object already on its final grid
    // and cell.
    view->DisableEditMode();
  }
  // isCompleted is still false while this hook runs, so code called from it sees an edit in
  // progress.
  OnCompleteEdit(isSuccess);
  isCompleted = true;
  // Listeners may release the editor: nothing after this line.
  onCompleteEvent.Invoke();
}
