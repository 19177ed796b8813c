/*
 * Turns pointer moves into per-step pan, scale and rotation by comparing the active pointers with
 * a stored centroid and span. Presses and partial releases retake that baseline, while each
 * accepted move advances it.
 */
#include "engine/input/TransformGesture.h"

#include <cmath>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void TransformGesture::Describe(FieldVisitor& visitor) {
  visitor.Field("screenTransformThreshold", threshold_);
}

// The span runs from the first to the second active pointer; with fewer than two it is zero.
void TransformGesture::Baseline() {
  const auto& ps = ActivePointers();
  lastCentroid_ = Centroid();
  lastSpan_ = ps.size() >= 2 ? ps[1].position - ps[0].position : glm::vec2(0.0f);
}

void TransformGesture::OnPressed(const PointerState& p, double now) {
  (void)now;
  if (State() == GestureState::Idle) {
    origins_.clear();
    SetState(GestureState::Possible);
  }
  origins_.push_back(p);
  Baseline();
}

void TransformGesture::OnMoved(const PointerState& p, double now) {
  (void)now;
  if (State() == GestureState::Possible) {
    bool far = false;
    for (const PointerState& o : origins_)
      if (o.pointerId == p.pointerId && glm::length(p.position - o.position) > threshold_)
        far = true;
    // The baseline stays put below the threshold, so the step that begins the gesture carries all
    // the movement since then.
    if (!far)
      return;
  }
  const auto& ps = ActivePointers();
  const glm::vec2 centroid = Centroid();
  deltaPosition_ = centroid - lastCentroid_;
  deltaScale_ = 1.0f;
  deltaRotation_ = 0.0f;
  if (ps.size() >= 2) {
    const glm::vec2 span = ps[1].position - ps[0].position;
    const float before = glm::length(lastSpan_);
    const float after = glm::length(span);
    // Coinciding pointers give no ratio or angle, so scale stays 1 and rotation 0.
    if (before > 0.0f && after > 0.0f) {
      deltaScale_ = after / before;
      const float cross = lastSpan_.x * span.y - lastSpan_.y * span.x;
      const float dot = lastSpan_.x * span.x + lastSpan_.y * span.y;
      // A span turning from (100, 0) to (0, 100) has cross 10000 and dot 0, which gives +90
      // degrees at scale 1.
      deltaRotation_ = std::atan2(cross, dot) * 57.29577951308232f;
    }
    lastSpan_ = span;
  }
  lastCentroid_ = centroid;
  SetState(State() == GestureState::Possible ? GestureState::Began : GestureState::Changed);
  if (IsActive())
    transformed_.Invoke(*this);
}

void TransformGesture::OnReleased(const PointerState& p, double now) {
  (void)p, (void)now;
  if (NumPointers() != 0) {
    Baseline();
    return;
  }
  SetState(State() == GestureState::Possible ? GestureState::Failed : GestureState::Ended);
}

void TransformGesture::OnReset() {
  deltaScale_ = 1.0f;
  deltaRotation_ = 0.0f;
  deltaPosition_ = glm::vec2(0.0f);
}

}  // namespace Engine
