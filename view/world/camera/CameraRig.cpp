/*
 * Joins the movable controller and the zoom-and-heading controller into one camera and advances
 * both on each update. The movable controller's unshifted pivot position feeds the zoom, and the
 * resulting scale percent goes back to shape the next frame's offset. Projection, position and
 * rotation are passed on after both controllers have run, so they describe the finished frame. The
 * ray and look-at queries work from the current main camera and, where needed, the pivot.
 */
#include "view/world/camera/CameraRig.h"

#include "core/Exceptions.h"
#include "core/view/CameraManager.h"
#include "engine/platform/Clock.h"
#include "view/world/camera/CameraControllerHelper.h"

CameraRig::CameraRig() = default;

CameraRig::~CameraRig() {
  KillLifeToken();
}

Engine::Camera& CameraRig::MainCamera() const {
  return CoreGame::CameraManager::Instance().MainCamera();
}

Engine::Transform& CameraRig::Pivot() const {
  Engine::Transform* pivot = cameraPivot.Get();
  // Throwing here lets callers use the reference without a check of their own.
  if (pivot == nullptr)
    throw CoreGame::NullReferenceException("CameraRig has no camera pivot.");
  return *pivot;
}

glm::vec3 CameraRig::CameraPivotPosition() const {
  return Pivot().Position();
}

void CameraRig::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton<CameraRig>::Describe(visitor);
  visitor.Field("audioListener", audioListener);
  visitor.Field("mainCameraDistancePivot", mainCameraDistancePivot, Engine::FieldFlag::Required);
  visitor.Field("cameraPivot", cameraPivot, Engine::FieldFlag::Required);
  visitor.Field("returnToDefaultTime", returnToDefaultTime);
  visitor.Field("mainDependentCameras", mainDependentCameras);
}

void CameraRig::OnConstructed() {
  SceneComponentSingleton<CameraRig>::OnConstructed();
  mainCameraTransformChangedEvent.InitAddedEvent(
      [](const CoreGame::WeakDelegate<>& listener) { listener.Invoke(); });
  Engine::Transform& pivot = Pivot();
  Engine::Transform* distancePivot = mainCameraDistancePivot.Get();
  if (distancePivot == nullptr)
    throw CoreGame::NullReferenceException("CameraRig has no distance pivot.");
  Engine::Camera& camera = MainCamera();
  // The movable controller's Initialize sets the plane again, from the pivot's position at that
  // moment.
  CameraControllerHelper::SetPlane(pivot.Position());
  rotatableAndScalableCameraController.Initialize(camera, *distancePivot, pivot, pivot.Position());
  // The movable controller keeps a pointer to the scalable controller passed here, so that object
  // must stay in place afterwards.
  movableCameraController.Initialize(
      camera, pivot, rotatableAndScalableCameraController.GetScalableCameraController());
  CoreGame::CameraManager::Instance().InstallMovableSteering(
      CoreGame::WeakRef<CoreGame::IGetMovableSteering>(&movableCameraController));
}

void CameraRig::OnUpdate() {
  SceneComponentSingleton<CameraRig>::OnUpdate();
  CoreGame::CameraManager& cameras = CoreGame::CameraManager::Instance();
  // Tested directly because Pivot() would throw; a frame without its pivots is skipped and
  // publishes nothing.
  if (!cameraPivot || !mainCameraDistancePivot)
    return;
  Engine::Camera& main = cameras.MainCamera();
  const float deltaTime = Engine::Time::DeltaTime();
  // The offset curve is read at the scale percent handed back on the previous update, so the
  // pivot's shift trails the zoom by one frame.
  movableCameraController.Tick(deltaTime, zOffsetByScale);
  rotatableAndScalableCameraController.Tick(
      deltaTime, movableCameraController.PivotPositionWithoutScaleOffset, returnToDefaultTime);
  movableCameraController.UpdateCurrentScaleAndStartPos(
      rotatableAndScalableCameraController.GetScalableCameraController().CurrentScalePercent());

  for (const Engine::Ref<Engine::Camera>& dependent : mainDependentCameras.items) {
    // A dependent camera that is gone is skipped and the others still get the projection.
    if (Engine::Camera* camera = dependent.Get())
      camera->CopyProjectionFrom(main);
  }
  if (Engine::Camera* overlay = cameras.UiOverlayCamera())
    overlay->CopyProjectionFrom(main);

  const Engine::Transform& eye = main.GetTransform();
  // Both properties are set before either is tested, so a listener finds position and rotation
  // from the same frame, and one event covers a change in both.
  mainCameraPosition.SetValue(eye.Position());
  mainCameraRotation.SetValue(eye.Rotation());
  if (mainCameraPosition.IsChanged() || mainCameraRotation.IsChanged())
    mainCameraTransformChangedEvent.Invoke();
}

Engine::Ray CameraRig::GetCameraRayToPoint(const glm::vec3& point) const {
  const glm::vec3 eye = MainCamera().GetTransform().Position();
  // The direction passed in is the whole offset, not a unit vector: an eye at (0, 10, 0) and a
  // point at (0, 0, 5) give (0, -10, 5).
  return Engine::Ray(eye, point - eye);
}

Engine::Ray CameraRig::GetCameraRayToPivot() const {
  return GetCameraRayToPoint(CameraPivotPosition());
}

Engine::Ray CameraRig::GetLookAtRay() const {
  return CameraControllerHelper::LookAtRay(MainCamera());
}

Engine::Ray CameraRig::GetLookAtRay(const glm::vec3& targetPoint) const {
  return CameraControllerHelper::LookAtRay(MainCamera(), CameraPivotPosition(), targetPoint);
}

glm::vec3 CameraRig::GetLookAtPoint() const {
  return CameraControllerHelper::LookAtPoint(MainCamera(), CameraPivotPosition());
}

glm::vec3 CameraRig::GetLookAtPoint(const glm::vec3& targetPoint) const {
  return CameraControllerHelper::LookAtPoint(MainCamera(), CameraPivotPosition(), targetPoint);
}

void CameraRig::SetMovableToFollowFinger() {
  movableCameraController.SetMovableType(CameraGoesBehaviourType::FollowFinger);
}

void CameraRig::SetMovableToFromFinger() {
  movableCameraController.SetMovableType(CameraGoesBehaviourType::FromFinger);
}

void CameraRig::ResetToDefault() {
  // The pan does not jump home: this starts a smooth move that later updates carry out.
  movableCameraController.ResetToDefault();
  rotatableAndScalableCameraController.ResetToDefault(Pivot());
}
