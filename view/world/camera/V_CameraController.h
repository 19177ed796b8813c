#pragma once
// V_CameraController: a self-contained camera controller, an alternative to
// the camera rig for scenes that use it. A one-finger pan moves the wanted
// pivot position over the ground; a two-finger twist and pinch turn the
// wanted heading and change the wanted viewing height (camera distance, or
// orthographic size), both scaled by height / maxHeight so that they feel
// the same at every height. Every frame the pivot and the camera ease
// towards the wanted values at the easing rate in force (t = min(dt *
// rate, 1)); a target point (CustomTargetPoint) is approached at its own
// rate until the pivot is within customTargetPointReachDist of it. A change
// of the screen height rescales the wanted height from the next frame on.
//
// The pivot and the camera are found at construction by their game tags
// ("MainCameraPivot", "MainCamera"); a frame without them does nothing. The
// gestures' changes arrive through PanHandler and TwistAndPinchHandler
// (screen pixels, degrees, scale factor). Main thread only.
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/components/SceneComponentSingleton.h"
#include "core/events/WeakRef.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

// What a screen transform gesture changed in one report.
struct TransformGestureChange {
  glm::vec2 deltaPosition{0.0f};  // pixels
  float deltaRotation = 0.0f;     // degrees
  float deltaScale = 1.0f;        // factor
};

class V_CameraController : public CoreGame::SceneComponentSingleton<V_CameraController> {
 public:
  static constexpr std::string_view cMainCameraPivot = "MainCameraPivot";
  static constexpr std::string_view cMainCamera = "MainCamera";

  V_CameraController();

  Engine::Transform* CameraPivot() const { return cameraPivot.Target(); }
  const glm::vec3& CustomTargetPoint() const { return customTargetPoint; }
  void SetCustomTargetPoint(const glm::vec3& point);
  static bool CameraCanSeePoint(const Engine::Camera& curCamera, const glm::vec3& point);

  void PanHandler(const TransformGestureChange& change);
  void TwistAndPinchHandler(const TransformGestureChange& change);

  float CurHeight() const { return curHeight; }
  float CoefCurHeightToMax() const { return coefCurHeightToMax; }
  float CurAngleY() const { return curAngleY; }
  const glm::vec3& MoveTo() const { return moveTo; }
  bool IsCustomTargetPoint() const { return isCustomTargetPoint; }

  void Describe(Engine::FieldVisitor& visitor) override;

  // Scene data.
  float panSpeed = 0.06f;
  float rotationSpeed = 1.0f;
  float zoomSpeed = 10.0f;
  float minHeight = 5.0f;
  float maxHeight = 40.0f;
  float interpolationSpeed = 7.0f;
  float interpolationSpeed_MoveTo = 2.0f;
  float customTargetPointReachDist = 2.0f;

 protected:
  void OnConstructed() override;
  void OnFrameUpdate() override;

 private:
  void SetHeight(float value);

  float curHeight = 0.0f;
  float coefCurHeightToMax = 0.0f;
  float curAngleY = 0.0f;
  float curInterpolationSpeed = 0.0f;
  glm::vec3 moveTo{0.0f};
  float screenHeight = 0.0f;
  CoreGame::WeakRef<Engine::Transform> cameraPivot;
  CoreGame::WeakRef<Engine::Camera> mainCamera;
  bool isCustomTargetPoint = false;
  glm::vec3 customTargetPoint{0.0f};
};
