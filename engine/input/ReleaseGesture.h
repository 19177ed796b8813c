#pragma once
// ReleaseGesture: Possible from the first pointer down; recognised (Ended)
// when the last pointer goes up, and Released fires then. A cancelled
// release fires nothing.
#include "engine/input/Gesture.h"

namespace Engine {

class ReleaseGesture : public Gesture {
 public:
  GestureEvent<ReleaseGesture&>& Released() { return released_; }

 protected:
  void OnPressed(const PointerState& p, double now) override;
  void OnReleased(const PointerState& p, double now) override;

 private:
  GestureEvent<ReleaseGesture&> released_;
};

}  // namespace Engine
