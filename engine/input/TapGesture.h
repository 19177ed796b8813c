#pragma once
// TapGesture: Possible from the first pointer down; recognised (Ended) when
// the last pointer goes up within TimeLimit seconds of the first going
// down, no pointer having moved more than DistanceLimit pixels from where
// it went down; Tapped fires then, and the screen position is where the
// pointers went up. Otherwise it fails (a press held too long fails at the
// time limit, without waiting for the release).
#include "engine/input/Gesture.h"

namespace Engine {

class TapGesture : public Gesture {
 public:
  float TimeLimit() const { return timeLimit_; }
  void SetTimeLimit(float seconds) { timeLimit_ = seconds; }
  float DistanceLimit() const { return distanceLimit_; }
  void SetDistanceLimit(float pixels) { distanceLimit_ = pixels; }
  GestureEvent<TapGesture&>& Tapped() { return tapped_; }
  // Where the pointers of the current (or last) tap went down, in order;
  // kept until the next tap starts.
  const std::vector<PointerState>& PressPoints() const { return origins_; }

  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnPressed(const PointerState& p, double now) override;
  void OnMoved(const PointerState& p, double now) override;
  void OnReleased(const PointerState& p, double now) override;
  void OnUpdate(double now) override;

 private:
  float timeLimit_ = 0.5f;
  float distanceLimit_ = 40.0f;
  double start_ = 0.0;
  std::vector<PointerState> origins_;
  GestureEvent<TapGesture&> tapped_;
};

}  // namespace Engine
