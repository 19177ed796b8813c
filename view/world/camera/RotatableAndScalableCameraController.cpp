#include "view/world/camera/RotatableAndScalableCameraController.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void RotatableAndScalableCameraController::Initialize(Engine::Camera& currentCamera,
                                                      Engine::Transform& distancePivot,
                                                      Engine::Transform& currentCameraPivot,
                                                      const glm::vec3& pivotPosition) {
  camera = &currentCamera;
  cameraPivot = &currentCameraPivot;
  rotateCameraComponent.Initialize(currentCameraPivot);
  scalableCameraController.Initialize(currentCamera, distancePivot, currentCameraPivot,
                                      pivotPosition);
}

void RotatableAndScalableCameraController::Tick(float deltaTime,
                                                const glm::vec3& pivotPosition,
                                                float returnToDefaultTime) {
  scalableCameraController.Set(deltaTime, pivotPosition, returnToDefaultTime);
  if (camera == nullptr || cameraPivot == nullptr)
    return;
  rotateCameraComponent.ToTurn(*cameraPivot, camera->GetTransform(),
                               scalableCameraController.CurrentScalePercent(), deltaTime,
                               returnToDefaultTime);
}

void RotatableAndScalableCameraController::ResetToDefault(Engine::Transform& currentCameraPivot) {
  rotateCameraComponent.ResetToDefault(currentCameraPivot);
  scalableCameraController.ResetToDefault();
}
