/*
 * Lets gestures set goals for position, angle and height, and eases the pivot and the camera
 * towards them each frame. OnConstructed must find both tagged objects before the handlers or the
 * frame update can act. The height is the eye's distance from the pivot in perspective and the
 * view size in orthographic mode; its share of maxHeight also scales pan and zoom, so both get
 * finer close up. A custom target point overrides panning until the pivot is near it.
 */
#include "view/world/camera/V_CameraController.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "core/components/GameTagsManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

V_CameraController::V_CameraController() {
  SetReceivesFrameUpdate(true);
}

void V_CameraController::Describe(Engine::FieldVisitor& visitor) {
  SceneComponentSingleton<V_CameraController>::Describe(visitor);
  visitor.Field("panSpeed", panSpeed);
  visitor.Field("rotationSpeed", rotationSpeed);
  visitor.Field("zoomSpeed", zoomSpeed);
  visitor.Field("minHeight", minHeight);
  visitor.Field("maxHeight", maxHeight);
  visitor.Field("interpolationSpeed", interpolationSpeed);
  visitor.Field("interpolationSpeed_MoveTo", interpolationSpeed_MoveTo);
  visitor.Field("customTargetPointReachDist", customTargetPointReachDist);
}

void V_CameraController::OnConstructed() {
  SceneComponentSingleton<V_CameraController>::OnConstructed();
  CoreGame::GameTagsManager& tags = CoreGame::GameTagsManager::Instance();
  Engine::SceneObject* pivot = tags.TryFindEntity(cMainCameraPivot);
  Engine::Camera* camera = tags.TryFindEntity<Engine::Camera>(cMainCamera);
  if (pivot == nullptr || camera == nullptr)
    throw CoreGame::NullReferenceException(
        "V_CameraController finds no object tagged MainCameraPivot or MainCamera.");
  cameraPivot = CoreGame::WeakRef<Engine::Transform>(&pivot->GetTransform());
  mainCamera = CoreGame::WeakRef<Engine::Camera>(camera);
  screenHeight = static_cast<float>(Engine::Screen::Height());
  SetHeight(maxHeight);
  curInterpolationSpeed = interpolationSpeed;
  // Starting at the pivot's own place keeps the first frames from pulling it elsewhere.
  moveTo = pivot->GetTransform().Position();
}

void V_CameraController::SetHeight(float value) {
  // Needs minHeight no greater than maxHeight, as std::clamp requires, and a maxHeight other than
  // zero. With a maximum of 40, height 20 gives a coefficient of 0.5.
  curHeight = std::clamp(value, minHeight, maxHeight);
  coefCurHeightToMax = curHeight / maxHeight;
}

void V_CameraController::SetCustomTargetPoint(const glm::vec3& point) {
  customTargetPoint = point;
  isCustomTargetPoint = true;
  // This speed outlasts the arrival; the next pan or pinch after it brings the normal one back.
  curInterpolationSpeed = interpolationSpeed_MoveTo;
}

bool V_CameraController::CameraCanSeePoint(const Engine::Camera& curCamera,
                                           const glm::vec3& point) {
  const glm::vec3 viewport = curCamera.WorldToViewportPoint(point);
  // The point must be in front of the camera; the left and bottom edges count as visible, the
  // right and top edges do not.
  return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f &&
         viewport.y < 1.0f;
}

void V_CameraController::PanHandler(const TransformGestureChange& change) {
  Engine::Camera* camera = mainCamera.Target();
  if (camera == nullptr)
    return;
  // Negated so that the view is dragged along with the finger: a move to the right sends the pivot
  // left.
  const glm::vec2 m = -change.deltaPosition * panSpeed * coefCurHeightToMax;
  const glm::vec3 right = camera->GetTransform().Right();
  moveTo += right * m.x;
  // For right (1, 0, 0) the product is (0, 0, 1), a horizontal forward, so the camera's pitch does
  // not lift the pivot.
  moveTo += glm::cross(right, glm::vec3(0.0f, 1.0f, 0.0f)) * m.y;
  if (!isCustomTargetPoint)
    curInterpolationSpeed = interpolationSpeed;
}

void V_CameraController::TwistAndPinchHandler(const TransformGestureChange& change) {
  curAngleY += change.deltaRotation * rotationSpeed;
  // A scale of 1 changes nothing. At zoomSpeed 10 and coefficient 0.5, a scale of 1.1 lowers the
  // height by 0.5.
  SetHeight(curHeight - zoomSpeed * (change.deltaScale - 1.0f) * coefCurHeightToMax);
  if (!isCustomTargetPoint)
    curInterpolationSpeed = interpolationSpeed;
}

void V_CameraController::OnFrameUpdate() {
  Engine::Transform* pivot = cameraPivot.Target();
  Engine::Camera* camera = mainCamera.Target();
  if (pivot == nullptr || camera == nullptr)
    return;
  if (isCustomTargetPoint) {
    const glm::vec3 gap = customTargetPoint - pivot->Position();
    // Squared lengths are compared, which spares a square root. On arrival the goal becomes the
    // pivot's present place, so it stops there; either branch overwrites what panning added to
    // moveTo.
    if (glm::dot(gap, gap) < customTargetPointReachDist * customTargetPointReachDist) {
      isCustomTargetPoint = false;
      moveTo = pivot->Position();
    } else {
      moveTo = customTargetPoint;
    }
  }
  // Capped at 1 so that a long frame lands on the goal instead of passing it: 0.5 seconds at speed
  // 4 would give 2.
  const float t = std::min(Engine::Time::DeltaTime() * curInterpolationSpeed, 1.0f);
  pivot->SetPosition(glm::mix(pivot->Position(), moveTo, t));
  pivot->SetRotation(glm::slerp(
      pivot->Rotation(), glm::angleAxis(glm::radians(curAngleY), glm::vec3(0.0f, 1.0f, 0.0f)), t));

  Engine::Transform& eye = camera->GetTransform();
  // Read after the pivot has moved and turned, so the eye's distance is measured from its new
  // place.
  const glm::vec3 away = eye.Position() - pivot->Position();
  const float length = glm::length(away);
  const glm::vec3 wanted =
      pivot->Position() + (length > 0.0f ? away / length : glm::vec3(0.0f)) * curHeight;

  const float height = static_cast<float>(Engine::Screen::Height());
  if (height != screenHeight) {
    // Keeps the height in proportion to the screen, within the limits: going from 1000 to 500
    // pixels halves it. It must run before screenHeight is updated, or the ratio would be 1.
    SetHeight(curHeight * height / screenHeight);
    screenHeight = height;
  }
  if (camera->Orthographic())
    camera->SetOrthographicSize(camera->OrthographicSize() +
                                (curHeight - camera->OrthographicSize()) * t);
  else
    eye.SetPosition(glm::mix(eye.Position(), wanted, t));
}
