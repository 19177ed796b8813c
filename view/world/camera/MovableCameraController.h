#pragma once
// MovableCameraController: slides the camera rig's pivot over the floor.
//
// It keeps P, the pivot's position without the zoom offset, and moves P
// with the strategy of the current behaviour type: FromFinger (drag with a
// glide; a flick lengthens it), FollowFinger (pan towards the finger near
// the screen edge while an object is dragged) or CameraSteering (scripted
// moves, looks and follows, the IGetMovableSteering operations the rig
// installs on CoreGame::CameraManager). Each frame (Tick) the strategy
// moves P, the pivot is placed at P plus the zoom offset along the view
// direction, clamped to borderMoveRect (x and z; edges inclusive), and a
// followed object is re-aimed at; after the zoom and heading ran,
// UpdateCurrentScaleAndStartPos takes P back from where the pivot now is.
//
// Behaviour types: SetMovableType refuses NotSpecified
// (InvalidEnumArgumentException) and values outside the enumeration
// (ArgumentOutOfRangeException) before anything changes, so the evented
// type and the strategy in use always agree. While a steering towards a
// scene node runs, a switch waits until the move ends. A move ends through
// OnCameraStopping: the active target clears, the stored callback (cleared
// first) runs once, a waiting type is applied.
//
// Camera and pivot are the rig's scene nodes, held weakly: once either is
// destroyed the frame does nothing, CalcCorrectMoveToPos gives its argument
// back, a teleport changes nothing and a smooth move or look does not start
// (it returns false and its callback runs at once, as for a move already at
// its end), so a steering call through core after the pivot died is
// harmless. The zoom controller is the rig's member and lives as long as
// this one. Main thread only.
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "core/events/WeakRef.h"
#include "core/properties/EventedProperty.h"
#include "core/view/IGetMovableSteering.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/LifeToken.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "view/world/camera/CameraController.h"
#include "view/world/camera/CameraGoesBehaviourType.h"
#include "view/world/camera/CameraSteeringStrategy.h"
#include "view/world/camera/FollowFingerStrategy.h"
#include "view/world/camera/StandardStrategy.h"

namespace Engine {
class Camera;
class Object;
}  // namespace Engine

class ScalableCameraController;

class MovableCameraController : public CameraController,
                                public CoreGame::IGetMovableSteering,
                                public Engine::WeakReferenceable {
 public:
  using TypeProperty = CoreGame::EventedProperty<Engine::Object, CameraGoesBehaviourType>;

  MovableCameraController();
  ~MovableCameraController() override;
  MovableCameraController(const MovableCameraController&) = delete;
  MovableCameraController& operator=(const MovableCameraController&) = delete;

  void Initialize(Engine::Camera& camera,
                  Engine::Transform& cameraPivot,
                  ScalableCameraController& currentScalableCameraController);
  void Tick(float deltaTime, const Engine::AnimationCurve& zOffsetByScale);
  void UpdateCurrentScaleAndStartPos(float scale);
  void SetMovableType(CameraGoesBehaviourType type);

  void TouchBeganHandler(const glm::vec2& screenPos);
  void TouchMoveHandler(const glm::vec2& screenPos);
  void FlickedGestureHandler(float flickTime);
  void ResetToDefault();
  glm::vec3 CalcCorrectMoveToPos(const glm::vec3& moveToPos) const;

  CoreGame::IEventedProperty<Engine::Object, CameraGoesBehaviourType>& CameraMovableType() {
    return cameraMovableType;
  }
  Engine::Transform* ActiveMoveToTarget() const { return activeMoveToTarget.Target(); }
  void SetActiveMoveToTarget(Engine::Transform* target) {
    activeMoveToTarget = CoreGame::WeakRef<Engine::Transform>(target);
  }
  IStrategy* CurrentStrategy() const { return currentStrategy; }

  // ---- IGetMovableSteering ----
  void TeleportTo(Engine::Transform& movableTarget) override;
  void TeleportTo(const glm::vec3& movableTargetPos) override;
  bool SmoothLookAt(Engine::Transform& movableTarget, Action stoppingCameraMoveCallback) override;
  bool SmoothLookAt(Engine::Transform& movableTarget,
                    bool touchBlock,
                    Action stoppingCameraMoveCallback) override;
  bool SmoothLookAt(const glm::vec3& movableTargetPos, Action stoppedCameraMoveCallback) override;
  bool SmoothLookAt(const glm::vec3& movableTargetPos,
                    bool touchBlock,
                    Action stoppingCameraMoveCallback) override;
  bool SmoothMoveTo(Engine::Transform& movableTarget, Action stoppingCameraMoveCallback) override;
  bool SmoothMoveTo(Engine::Transform& movableTarget,
                    bool touchBlock,
                    Action stoppingCameraMoveCallback) override;
  bool SmoothMoveTo(const glm::vec3& movableTargetPos, Action stoppedCameraMoveCallback) override;
  bool SmoothMoveTo(const glm::vec3& movableTargetPos,
                    bool touchBlock,
                    Action stoppingCameraMoveCallback) override;
  void Follow(Engine::Transform* purpose) override;
  void Follow(Engine::Transform* purpose, bool touchBlock) override;
  void ResetStoppingCallback() override { cameraStoppingCallback = nullptr; }

  // Scene data.
  FollowFingerStrategy followFingerStrategy;
  FromFingerStrategy fromFingerStrategy;
  CameraSteeringStrategy cameraSteeringStrategy;
  Engine::Rect borderMoveRect{-32.5f, -30.0f, 90.0f, 100.0f};

  glm::vec3 DefaultPivotPositionWithoutScaleOffset{0.0f};
  glm::vec3 PivotPositionWithoutScaleOffset{0.0f};

 private:
  void AddCameraPosition(const glm::vec3& offset) { PivotPositionWithoutScaleOffset += offset; }
  void LastAddCameraPosition(const glm::vec3& offset);
  void UpdatePosition(const Engine::AnimationCurve& zOffsetByScale);
  glm::vec3 ZoomOffset() const;
  void UnsafeFollow(Engine::Transform& purpose);
  void OnCameraStopping();
  void ForceChangeSteeringToFromFinger();
  void ReaimAtFollowed();
  // The pivot while the pivot and the camera live, else null.
  Engine::Transform* LivePivot() const;

  TypeProperty cameraMovableType{CameraGoesBehaviourType::NotSpecified};
  IStrategy* currentStrategy = nullptr;
  CoreGame::WeakRef<Engine::Camera> currentCamera;
  CoreGame::WeakRef<Engine::Transform> currentCameraPivot;
  ScalableCameraController* scalableCameraController = nullptr;
  Action cameraStoppingCallback;
  float curScalePercent = 0.0f;
  float lastOffsetZByScale = 0.0f;
  CameraGoesBehaviourType nextAfterSteeringCompleteBehaviourType =
      CameraGoesBehaviourType::CameraSteering;
  CoreGame::WeakRef<Engine::Transform> activeMoveToTarget;
};
