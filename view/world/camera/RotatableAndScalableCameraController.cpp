/*
 * Drives the zoom and the heading as one unit and carries the zoom percent from the first to the
 * second. Each part keeps its own state and its own return to default, so the two returns may end
 * on different frames.
 */
#include "view/world/camera/RotatableAndScalableCameraController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void RotatableAndScalableCameraController::Initialize(Engine::Camera& currentCamera,
                                                      Engine::Transform& distancePivot,
                                                      Engine::Transform& currentCameraPivot,
                                                      const glm::vec3& pivotPosition) {
  camera = CoreGame::WeakRef<Engine::Camera>(&currentCamera);
  cameraPivot = CoreGame::WeakRef<Engine::Transform>(&currentCameraPivot);
  rotateCameraComponent.Initialize(currentCameraPivot);
  scalableCameraController.Initialize(currentCamera, distancePivot, currentCameraPivot,
                                      pivotPosition);
}

void RotatableAndScalableCameraController::Tick(float deltaTime,
                                                const glm::vec3& pivotPosition,
                                                float returnToDefaultTime) {
  scalableCameraController.Set(deltaTime, pivotPosition, returnToDefaultTime);
  Engine::Camera* liveCamera = camera.Target();
  Engine::Transform* livePivot = cameraPivot.Target();
  // The zoom has already run, because it checks its own references; this check guards only the
  // turn.
  if (liveCamera == nullptr || livePivot == nullptr)
    return;
  // The percent is read after the zoom's step, so the tilt matches this frame. During a zoom
  // return it already reads the default percent, not the gliding one.
  rotateCameraComponent.ToTurn(*livePivot, liveCamera->GetTransform(),
                               scalableCameraController.CurrentScalePercent(), deltaTime,
                               returnToDefaultTime);
}

void RotatableAndScalableCameraController::ResetToDefault(Engine::Transform& currentCameraPivot) {
  rotateCameraComponent.ResetToDefault(currentCameraPivot);
  scalableCameraController.ResetToDefault();
}
