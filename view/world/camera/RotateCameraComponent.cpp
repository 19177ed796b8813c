/*
 * Changes the pivot's heading by relative turns and sets the camera's tilt outright. The heading
 * at Initialize is the goal of a later return, and the heading at ResetToDefault is its start. The
 * return glides a separate heading value and passes each difference to Turn, so the rest of the
 * pivot's rotation is kept.
 */
#include "view/world/camera/RotateCameraComponent.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Mathf.h"
#include "engine/scene/Transform.h"

float RotateCameraComponent::HeadingOf(const Engine::Transform& pivotTransform) {
  const glm::vec3 forward = pivotTransform.LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The x component comes first, so forward (0, 0, 1) reads 0 and (1, 0, 0) reads 90; (-1, 0, 0)
  // gives -90, which Repeat makes 270.
  const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
  const float heading = Engine::Mathf::Repeat(degrees, 360.0f);
  // A tiny negative angle can round up to exactly 360 in float; folding it to 0 keeps the range
  // half open.
  return heading >= 360.0f ? 0.0f : heading;
}

void RotateCameraComponent::Initialize(Engine::Transform& pivotTransform) {
  defaultRotationY = HeadingOf(pivotTransform);
}

void RotateCameraComponent::AddDeltaAngle(float delta) {
  if (isToDefaultMode)
    return;
  deltaRotationAngle += speed * delta;
}

void RotateCameraComponent::Turn(Engine::Transform& pivotTransform, float degrees) {
  // About the pivot's own up axis: the turn follows its local rotation.
  pivotTransform.SetLocalRotation(
      pivotTransform.LocalRotation() *
      glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void RotateCameraComponent::ToTurn(Engine::Transform& pivotTransform,
                                   Engine::Transform& cameraTransform,
                                   float scalePercent,
                                   float deltaTime,
                                   float returnToDefaultTime) {
  // Without a tilt curve (scenes cannot give one yet) the camera keeps the
  // tilt its scene gave it.
  if (!xAngleChange.Empty())
    cameraTransform.SetLocalRotation(glm::angleAxis(
        glm::radians(xAngleChange.Evaluate(scalePercent)), glm::vec3(1.0f, 0.0f, 0.0f)));
  if (isToDefaultMode) {
    const float heading =
        Engine::Mathf::SmoothDampAngle(currentDefaultRotationY, defaultRotationY,
                                       returnToDefaultSpeed, returnToDefaultTime, deltaTime);
    const float delta = heading - currentDefaultRotationY;
    // fmod keeps the sign, so the value stays between -360 and 360; DeltaAngle below compares it
    // correctly either way.
    currentDefaultRotationY = std::fmod(currentDefaultRotationY + delta, 360.0f);
    Turn(pivotTransform, delta);
    if (std::fabs(Engine::Mathf::DeltaAngle(currentDefaultRotationY, defaultRotationY)) < 0.1f)
      isToDefaultMode = false;
    return;
  }
  // A nearly zero angle is left in the sum, so very small twists add up until they count.
  if (Engine::Mathf::ApproximatelyZero(deltaRotationAngle))
    return;
  Turn(pivotTransform, deltaRotationAngle);
  deltaRotationAngle = 0.0f;
}

void RotateCameraComponent::ResetToDefault(Engine::Transform& pivotTransform) {
  // A repeated request during the return is ignored, so the glide keeps its damping speed.
  if (isToDefaultMode)
    return;
  deltaRotationAngle = 0.0f;
  isToDefaultMode = true;
  returnToDefaultSpeed = 0.0f;
  currentDefaultRotationY = HeadingOf(pivotTransform);
}
