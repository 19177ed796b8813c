#pragma once
// RotatableAndScalableCameraController: the rig's zoom and heading. It owns
// the zoom (ScalableCameraController) and the turn and tilt
// (RotateCameraComponent); each frame the zoom runs first, then the turn
// with the zoom's current percent. The gesture router adds zoom and turn;
// Stop drops one frame of the zoom's glide. Camera and pivot are held
// weakly: once either is gone the heading stops. Main thread only.
#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "view/world/camera/CameraController.h"
#include "view/world/camera/RotateCameraComponent.h"
#include "view/world/camera/ScalableCameraController.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

class RotatableAndScalableCameraController : public CameraController {
 public:
  void Initialize(Engine::Camera& currentCamera,
                  Engine::Transform& distancePivot,
                  Engine::Transform& currentCameraPivot,
                  const glm::vec3& pivotPositionWithoutScaleOffset);
  void Tick(float deltaTime,
            const glm::vec3& pivotPositionWithoutScaleOffset,
            float returnToDefaultTime);
  void AddScale(float deltaScale) { scalableCameraController.SetDesiredPercent(deltaScale); }
  void AddRotate(float deltaRotate) { rotateCameraComponent.AddDeltaAngle(deltaRotate); }
  void Stop() { scalableCameraController.Stop(); }
  void ResetToDefault(Engine::Transform& currentCameraPivot);

  ScalableCameraController& GetScalableCameraController() { return scalableCameraController; }
  RotateCameraComponent& GetRotateCameraComponent() { return rotateCameraComponent; }

  // Scene data.
  ScalableCameraController scalableCameraController;
  RotateCameraComponent rotateCameraComponent;

 private:
  CoreGame::WeakRef<Engine::Camera> camera;
  CoreGame::WeakRef<Engine::Transform> cameraPivot;
};
