#pragma once
// PressGesture: recognised (Ended) as soon as the first pointer goes down;
// Pressed fires then. Further pointers do nothing until all are up.
#include "engine/input/Gesture.h"

namespace Engine {

class PressGesture : public Gesture {
 public:
  GestureEvent<PressGesture&>& Pressed() { return pressed_; }

 protected:
  void OnPressed(const PointerState& p, double now) override;
  void OnReleased(const PointerState& p, double now) override { (void)p, (void)now; }

 private:
  GestureEvent<PressGesture&> pressed_;
};

}  // namespace Engine
