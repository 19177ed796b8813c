#pragma once
// TransformGesture: pan, pinch and twist on the screen. Possible from the
// first pointer down; Began once a pointer has moved more than
// ScreenTransformThreshold pixels from where it went down, then Changed on
// every later step; Ended when the last pointer goes up (Failed if it never
// began). Transformed fires on every step from Began on (Began's step
// included) with the deltas of that step:
//   - DeltaPosition: the move of the active pointers' centroid, pixels;
//   - DeltaScale: with two or more pointers, the distance between the first
//     two now over that distance before (1 = unchanged; 1 with one pointer);
//   - DeltaRotation: the signed angle, in degrees, the line between the
//     first two pointers turned (anticlockwise positive; 0 with one).
// A pointer going down or up starts a new baseline, so the step that
// changes the pointer count has no jump.
#include "engine/input/Gesture.h"

namespace Engine {

class TransformGesture : public Gesture {
 public:
  float ScreenTransformThreshold() const { return threshold_; }
  void SetScreenTransformThreshold(float pixels) { threshold_ = pixels; }
  float DeltaScale() const { return deltaScale_; }
  float DeltaRotation() const { return deltaRotation_; }
  glm::vec2 DeltaPosition() const { return deltaPosition_; }
  GestureEvent<TransformGesture&>& Transformed() { return transformed_; }

  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnPressed(const PointerState& p, double now) override;
  void OnMoved(const PointerState& p, double now) override;
  void OnReleased(const PointerState& p, double now) override;
  void OnReset() override;

 private:
  void Baseline();

  float threshold_ = 10.0f;
  float deltaScale_ = 1.0f;
  float deltaRotation_ = 0.0f;
  glm::vec2 deltaPosition_{0.0f};
  glm::vec2 lastCentroid_{0.0f};
  glm::vec2 lastSpan_{0.0f};
  std::vector<PointerState> origins_;
  GestureEvent<TransformGesture&> transformed_;
};

}  // namespace Engine
