/*
 * Keeps recent pointer positions in a ring and judges the swipe once, on release. OnPressed starts
 * the ring, OnMoved and OnUpdate add to it, and OnReleased walks it backwards to measure the last
 * stretch.
 */
#include "engine/input/FlickGesture.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void FlickGesture::Describe(FieldVisitor& visitor) {
  visitor.Field("flickTime", flickTime_);
  visitor.Field("minDistance", minDistance_);
  visitor.Field("movementThreshold", movementThreshold_);
}

void FlickGesture::Record(glm::vec2 position, double now) {
  samples_[sampleNext_] = {now, position};
  sampleNext_ = (sampleNext_ + 1) % samples_.size();
  if (sampleCount_ < samples_.size())
    ++sampleCount_;
}

void FlickGesture::OnPressed(const PointerState& p, double now) {
  if (NumPointers() > 1) {
    SetState(GestureState::Failed);
    return;
  }
  OnReset();
  origin_ = p.position;
  Record(p.position, now);
  SetState(GestureState::Possible);
}

void FlickGesture::OnMoved(const PointerState& p, double now) {
  // Latches: returning to the origin does not undo it.
  if (glm::length(p.position - origin_) >= movementThreshold_)
    moved_ = true;
  Record(p.position, now);
}

void FlickGesture::OnReleased(const PointerState& p, double now) {
  Record(p.position, now);
  if (!moved_ && glm::length(p.position - origin_) >= movementThreshold_)
    moved_ = true;
  // The oldest sample still inside the window (the release is the newest).
  const size_t n = samples_.size();
  // Adding n before subtracting keeps the unsigned index from wrapping below zero: with
  // sampleNext_ 0 the newest sample is (0 + 64 - 1) % 64 = 63.
  const Sample& last = samples_[(sampleNext_ + n - 1) % n];
  const Sample* first = &last;
  for (size_t k = 1; k < sampleCount_; ++k) {
    const Sample& s = samples_[(sampleNext_ + n - 1 - k) % n];
    // With flickTime_ 0.1 and samples at 0.00, 0.05 and 0.14, the one at 0.05 is 0.09 old and
    // becomes the start; 0.00 is too old.
    if (last.time - s.time > static_cast<double>(flickTime_))
      break;
    first = &s;
  }
  flickVector_ = last.position - first->position;
  flickDuration_ = static_cast<float>(last.time - first->time);
  if (moved_ && glm::length(flickVector_) >= minDistance_) {
    SetState(GestureState::Ended);
    flicked_.Invoke(*this);
  } else {
    SetState(GestureState::Failed);
  }
}

void FlickGesture::OnUpdate(double now) {
  // A finger at rest leaves samples too, so the window starts where the
  // finger really was then.
  if (NumPointers() == 1)
    Record(ActivePointers()[0].position, now);
}

// The flick vector and duration are left alone, so they stay readable after the return to Idle.
void FlickGesture::OnReset() {
  sampleCount_ = 0;
  sampleNext_ = 0;
  moved_ = false;
}

}  // namespace Engine
