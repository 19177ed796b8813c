#pragma once
// CameraRig: the world view's half of the camera rig, a scene singleton
// beside CoreGame::CameraManager (which keeps the four cameras and the
// steering seam the lower layers use).
//
// Scene nodes: the pivot (cameraPivot), which the movable controller slides
// over the floor and the heading turns about the vertical axis; under it the
// distance pivot (mainCameraDistancePivot), which the zoom places; under
// that the main camera's node, which the heading tilts. The pivot's own
// parent must be untransformed (the pivot's local position is set from
// world positions).
//
// Construction (OnConstructed): the transform-changed event calls every
// listener once as it is added (and those already there at once); the floor
// plane goes through the pivot; the zoom and heading, then the movable
// controller are initialised; the movable controller is installed as
// CameraManager's MovableSteering.
// Each game-cycle tick (OnUpdate), in this order: the movable controller's
// frame, the zoom and heading with its unshifted pivot position, the movable
// controller takes that position back, the main camera's projection is
// copied onto each dependent camera (in order) and then the overlay camera,
// the main camera's world position and rotation are published, and
// MainCameraTransformChangedEvent is raised when either changed this frame
// (until the game cycle flushes). A frame whose camera or pivots are gone
// does nothing. Main thread only.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakEvent.h"
#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Ray.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "view/world/camera/MovableCameraController.h"
#include "view/world/camera/RotatableAndScalableCameraController.h"

class CameraRig : public CoreGame::SceneComponentSingleton<CameraRig> {
 public:
  using PositionProperty = CoreGame::EventedProperty<Engine::Object, glm::vec3>;
  using RotationProperty = CoreGame::EventedProperty<Engine::Object, glm::quat>;

  CameraRig();
  ~CameraRig() override;

  // The cameras are CameraManager's.
  Engine::Camera& MainCamera() const;
  Engine::AudioListener* AudioListener() const { return audioListener.Get(); }
  glm::vec3 CameraPivotPosition() const;
  MovableCameraController& GetMovableCameraController() { return movableCameraController; }
  CoreGame::IGetMovableSteering& MovableSteering() { return movableCameraController; }
  RotatableAndScalableCameraController& GetRotatableAndScalableCameraController() {
    return rotatableAndScalableCameraController;
  }
  float ReturnToDefaultTime() const { return returnToDefaultTime; }

  CoreGame::IEventedProperty<Engine::Object, glm::vec3>& MainCameraPosition() {
    return mainCameraPosition;
  }
  CoreGame::IEventedProperty<Engine::Object, glm::quat>& MainCameraRotation() {
    return mainCameraRotation;
  }
  CoreGame::IWeakEventArgs0& MainCameraTransformChangedEvent() {
    return mainCameraTransformChangedEvent;
  }

  Engine::Ray GetCameraRayToPoint(const glm::vec3& point) const;
  Engine::Ray GetCameraRayToPivot() const;
  Engine::Ray GetLookAtRay() const;
  Engine::Ray GetLookAtRay(const glm::vec3& targetPoint) const;
  glm::vec3 GetLookAtPoint() const;
  glm::vec3 GetLookAtPoint(const glm::vec3& targetPoint) const;

  void SetMovableToFollowFinger();
  void SetMovableToFromFinger();
  void ResetToDefault();

  // The scene's (or a test's) set-up.
  void SetAudioListener(Engine::AudioListener* listener) { audioListener.Set(listener); }
  void SetPivots(Engine::Transform& pivot, Engine::Transform& distancePivot) {
    cameraPivot.Set(&pivot);
    mainCameraDistancePivot.Set(&distancePivot);
  }
  void AddMainDependentCamera(Engine::Camera& camera) {
    mainDependentCameras.items.emplace_back(&camera);
  }

  // The scene's references and the return time; curves and the
  // controllers' settings keep their defaults unless code sets them.
  void Describe(Engine::FieldVisitor& visitor) override;

  Engine::AnimationCurve zOffsetByScale;
  float returnToDefaultTime = 0.5f;
  MovableCameraController movableCameraController;
  RotatableAndScalableCameraController rotatableAndScalableCameraController;

 protected:
  void OnConstructed() override;
  void OnUpdate() override;

 private:
  Engine::Transform& Pivot() const;

  Engine::Ref<Engine::AudioListener> audioListener;
  Engine::Ref<Engine::Transform> mainCameraDistancePivot;
  Engine::Ref<Engine::Transform> cameraPivot;
  Engine::RefList<Engine::Camera> mainDependentCameras;
  PositionProperty mainCameraPosition;
  RotationProperty mainCameraRotation;
  CoreGame::WeakEventArgs0 mainCameraTransformChangedEvent;
};
