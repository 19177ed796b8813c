#pragma once
// FlickGesture: a quick one-finger swipe. Possible from the pointer going
// down; when it goes up, the gesture is recognised (Ended, Flicked firing)
// if the pointer moved at least MovementThreshold pixels in all and at
// least MinDistance pixels within the last FlickTime seconds; otherwise it
// fails. A second pointer fails it. ScreenFlickVector is the move over
// that window and ScreenFlickTime the time it actually spans (seconds; at
// most FlickTime).
#include <array>

#include "engine/input/Gesture.h"

namespace Engine {

class FlickGesture : public Gesture {
 public:
  float FlickTime() const { return flickTime_; }
  void SetFlickTime(float seconds) { flickTime_ = seconds; }
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float pixels) { minDistance_ = pixels; }
  float MovementThreshold() const { return movementThreshold_; }
  void SetMovementThreshold(float pixels) { movementThreshold_ = pixels; }
  glm::vec2 ScreenFlickVector() const { return flickVector_; }
  float ScreenFlickTime() const { return flickDuration_; }
  GestureEvent<FlickGesture&>& Flicked() { return flicked_; }

  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnPressed(const PointerState& p, double now) override;
  void OnMoved(const PointerState& p, double now) override;
  void OnReleased(const PointerState& p, double now) override;
  void OnUpdate(double now) override;
  void OnReset() override;

 private:
  struct Sample {
    double time = 0.0;
    glm::vec2 position{0.0f};
  };
  void Record(glm::vec2 position, double now);

  float flickTime_ = 0.1f;
  float minDistance_ = 50.0f;
  float movementThreshold_ = 12.0f;
  glm::vec2 flickVector_{0.0f};
  float flickDuration_ = 0.0f;
  glm::vec2 origin_{0.0f};
  bool moved_ = false;
  // The latest samples (each move, and the resting point once a frame),
  // oldest overwritten first: a fixed ring, so a long drag allocates
  // nothing; at 60 frames a second it holds about half a second.
  std::array<Sample, 64> samples_{};
  size_t sampleCount_ = 0;
  size_t sampleNext_ = 0;
  GestureEvent<FlickGesture&> flicked_;
};

}  // namespace Engine
