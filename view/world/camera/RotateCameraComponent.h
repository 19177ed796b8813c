#pragma once
// RotateCameraComponent: turns the rig's pivot about its own up axis by the
// angle the player's twist gesture accumulates, and tilts the main camera's
// node about its local x axis by a curve of the zoom percent.
//
// Each frame (ToTurn) the tilt is set first; then either the return to
// default glides the heading back to the one at initialisation by angle
// smooth damp (the short way round; it ends within 0.1 degrees, the kept
// heading value may then read near -10 for 350), or the waiting angle is
// applied and cleared. Angles added during the return are dropped.
// Heading: the pivot's rotation about the vertical axis, degrees in
// [0, 360), read from its forward axis. Main thread only.
#include "engine/animation/AnimationCurve.h"

namespace Engine {
class Transform;
}

class RotateCameraComponent {
 public:
  void Initialize(Engine::Transform& pivotTransform);
  void AddDeltaAngle(float delta);
  // `returnToDefaultTime` is the rig's.
  void ToTurn(Engine::Transform& pivotTransform,
              Engine::Transform& cameraTransform,
              float scalePercent,
              float deltaTime,
              float returnToDefaultTime);
  void ResetToDefault(Engine::Transform& pivotTransform);

  bool IsToDefaultMode() const { return isToDefaultMode; }
  void SetIsToDefaultMode(bool on) { isToDefaultMode = on; }
  float DeltaRotationAngle() const { return deltaRotationAngle; }
  float DefaultRotationY() const { return defaultRotationY; }
  float CurrentDefaultRotationY() const { return currentDefaultRotationY; }

  static float HeadingOf(const Engine::Transform& pivotTransform);

  // Scene data. An empty tilt curve leaves the camera's tilt as it is.
  float speed = 1.0f;
  Engine::AnimationCurve xAngleChange;

 private:
  static void Turn(Engine::Transform& pivotTransform, float degrees);

  float deltaRotationAngle = 0.0f;
  float defaultRotationY = 0.0f;
  float currentDefaultRotationY = 0.0f;
  float returnToDefaultSpeed = 0.0f;
  bool isToDefaultMode = false;
};
