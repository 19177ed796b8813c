#pragma once
// LongPressGesture: Possible from the first pointer down; recognised (Ended)
// once the pointers have stayed down TimeToPress seconds (looked at in the
// manager's time step, so within the frame that reaches it), LongPressed
// firing then. It fails when the last pointer goes up earlier or a pointer
// moves more than DistanceLimit pixels from where it went down.
#include "engine/input/Gesture.h"

namespace Engine {

class LongPressGesture : public Gesture {
 public:
  float TimeToPress() const { return timeToPress_; }
  void SetTimeToPress(float seconds) { timeToPress_ = seconds; }
  float DistanceLimit() const { return distanceLimit_; }
  void SetDistanceLimit(float pixels) { distanceLimit_ = pixels; }
  GestureEvent<LongPressGesture&>& LongPressed() { return longPressed_; }

  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnPressed(const PointerState& p, double now) override;
  void OnMoved(const PointerState& p, double now) override;
  void OnReleased(const PointerState& p, double now) override;
  void OnUpdate(double now) override;

 private:
  float timeToPress_ = 1.0f;
  float distanceLimit_ = 40.0f;
  double start_ = 0.0;
  std::vector<PointerState> origins_;
  GestureEvent<LongPressGesture&> longPressed_;
};

}  // namespace Engine
