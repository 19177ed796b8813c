/*
 * Hides and shows scenery by toggling child objects and the object's own mesh renderer, with one
 * flag that turns repeated requests into no-ops. One variant decides again at each camera rig
 * report, from the edit mode and the camera's side; the other reacts to colliders of mounted wall
 * grids at its trigger.
 */
#include "view/world/environment/V_EnvHidable.h"

#include <glm/glm.hpp>

#include "config_game/config_env_areas.pb.h"

#include "core/view/CameraManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "model/state/environment/BM_EnvGrid.h"
#include "view/world/camera/CameraRig.h"
#include "view/world/environment/V_EnvGrid.h"
#include "view/world/environment/V_EnvManager.h"

void V_EnvHidableBase::HideChilds() {
  if (isHided)
    return;
  CoreGame::TransformExtension::SetActiveChilds(GetTransform(), false);
  if (auto* renderer = GetSceneObject().GetComponent<Engine::MeshRenderer>())
    renderer->SetEnabled(false);
  isHided = true;
}

void V_EnvHidableBase::ShowChilds() {
  if (!isHided)
    return;
  CoreGame::TransformExtension::SetActiveChilds(GetTransform(), true);
  if (auto* renderer = GetSceneObject().GetComponent<Engine::MeshRenderer>())
    renderer->SetEnabled(true);
  isHided = false;
}

void V_EnvHidable::Describe(Engine::FieldVisitor& v) {
  V_EnvHidableBase::Describe(v);
  v.Field("mode", mode);
  v.Field("useDirection", useDirection);
}

void V_EnvHidable::InitialPrepare() {
  V_EnvHidableBase::InitialPrepare();
  if (!CameraRig::IsAlive())
    return;
  CameraRig::Instance().MainCameraTransformChangedEvent().AddListener(
      WeakCallbacks(), CoreGame::Callback<>(this, [this]() { UpdateVisibilityStatus(); }), false);
}

// Example: object at the origin, axis (-1, 0, 0). A camera at (10, 0, 0) gives the direction (-1,
// 0, 0) and a dot product of 1, so it hides; a camera at (-10, 0, 0) gives -1, so it shows.
bool V_EnvHidable::IsNeedHideByDirection() const {
  const glm::vec3 camera =
      CoreGame::CameraManager::Instance().MainCamera().GetTransform().Position();
  const glm::vec3 towards = GetTransform().Position() - camera;
  const float length = glm::length(towards);
  // A camera exactly at the object gives no direction to divide by; that counts as not hidden.
  if (!(length > 0.0f))
    return false;
  const glm::vec3 axis = CoreGame::TransformExtension::GetDirection(GetTransform(), useDirection);
  // Below 90 degrees: the axis points away from the camera.
  return glm::dot(towards / length, axis) > 0.0f;
}

void V_EnvHidable::UpdateVisibilityStatus() {
  const bool editing =
      V_EnvManager::IsAlive() && V_EnvManager::Instance().IsEditModeEnabled().Value();
  // Editing lifts only the Inner rule; the direction test can still hide an Inner object
  // meanwhile. Without a live manager, editing counts as off.
  const bool hide = (mode == eHidableMode::Inner && !editing) || IsNeedHideByDirection();
  if (hide && !IsHided())
    HideChilds();
  else if (!hide && IsHided())
    ShowChilds();
}

void V_EnvHidable_Trigger::InitialPrepare() {
  V_EnvHidableBase::InitialPrepare();
  HideChilds();
}

bool V_EnvHidable_Trigger::IsWall(Engine::Collider& other) {
  auto* grid = other.GetSceneObject().GetComponentInParent<V_EnvGrid>(true);
  if (grid == nullptr || grid->CurrentModel() == nullptr)
    return false;
  return grid->CurrentModel()->StaticData().grouptype() == config_game::EnvGridGroupType_Wall;
}

void V_EnvHidable_Trigger::OnTriggerEnter(Engine::Collider& other) {
  if (IsWall(other))
    ShowChilds();
}

void V_EnvHidable_Trigger::OnTriggerExit(Engine::Collider& other) {
  if (IsWall(other))
    HideChilds();
}
