/*
 * Records where and when the pointers went down, then decides on the last release; a long move or
 * the time limit fails it sooner.
 */
#include "engine/input/TapGesture.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void TapGesture::Describe(FieldVisitor& visitor) {
  visitor.Field("timeLimit", timeLimit_);
  visitor.Field("distanceLimit", distanceLimit_);
}

void TapGesture::OnPressed(const PointerState& p, double now) {
  if (State() == GestureState::Idle) {
    origins_.clear();
    start_ = now;
    SetState(GestureState::Possible);
  }
  origins_.push_back(p);
}

void TapGesture::OnMoved(const PointerState& p, double now) {
  (void)now;
  for (const PointerState& o : origins_)
    if (o.pointerId == p.pointerId && glm::length(p.position - o.position) > distanceLimit_) {
      SetState(GestureState::Failed);
      return;
    }
}

void TapGesture::OnReleased(const PointerState& p, double now) {
  // The release position gets the same distance check, since a pointer can go up at a point no
  // move reported. That check may fail the gesture, hence the IsActive test next.
  OnMoved(p, now);
  if (!IsActive() || NumPointers() != 0)
    return;
  // Releasing exactly at the limit still counts as a tap.
  if (now - start_ > static_cast<double>(timeLimit_)) {
    SetState(GestureState::Failed);
    return;
  }
  SetState(GestureState::Ended);
  tapped_.Invoke(*this);
}

void TapGesture::OnUpdate(double now) {
  if (now - start_ > static_cast<double>(timeLimit_))
    SetState(GestureState::Failed);
}

}  // namespace Engine
