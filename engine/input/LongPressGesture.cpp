/*
 * Times a hold from the first press and compares it with timeToPress_ on each update, failing
 * early on a long move or when no pointer is left.
 */
#include "engine/input/LongPressGesture.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void LongPressGesture::Describe(FieldVisitor& visitor) {
  visitor.Field("timeToPress", timeToPress_);
  visitor.Field("distanceLimit", distanceLimit_);
}

void LongPressGesture::OnPressed(const PointerState& p, double now) {
  if (State() == GestureState::Idle) {
    // Set by the first pointer alone, so further fingers join without restarting the clock.
    origins_.clear();
    start_ = now;
    SetState(GestureState::Possible);
  }
  origins_.push_back(p);
}

void LongPressGesture::OnMoved(const PointerState& p, double now) {
  (void)now;
  for (const PointerState& o : origins_)
    if (o.pointerId == p.pointerId && glm::length(p.position - o.position) > distanceLimit_) {
      SetState(GestureState::Failed);
      return;
    }
}

void LongPressGesture::OnReleased(const PointerState& p, double now) {
  (void)p, (void)now;
  if (NumPointers() == 0)
    SetState(GestureState::Failed);
}

void LongPressGesture::OnUpdate(double now) {
  // Started at 2.0 with a 1.0 second hold, the first update at 3.0 or later recognises it.
  if (now - start_ >= static_cast<double>(timeToPress_)) {
    SetState(GestureState::Ended);
    // Fired after the state, so listeners of either see it recognised.
    longPressed_.Invoke(*this);
  }
}

}  // namespace Engine
