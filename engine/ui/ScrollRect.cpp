/*
 * Moves a content rectangle within a viewport by working in the viewport's local space:
 * UpdateBounds measures both boxes there, and CalculateOffset tells how far a trial move must be
 * corrected to leave no gap at an edge. The drag and wheel handlers and Advance turn these into a
 * target position for SetContentPosition, which moves the enabled axes and raises the event. The
 * cached boxes go stale when either rectangle moves, so they are refreshed before an offset is
 * asked for. During a drag Advance samples the velocity that later drives the coasting.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Clock.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

namespace {

// Turns an overshoot into a smaller one of the same sign that approaches viewSize but never
// reaches it. In a view of 100, an overshoot of 100 gives (1 - 1/1.55) * 100, about 35.5.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f)
    return 0.0f;
  return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Critically damped approach of `target` (the usual game-engine form).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True once the step has reached or passed the target from the side it started on. Snapping
  // there with zero velocity keeps a long frame from swinging past the edge.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
  }
  return output;
}

}  // namespace

ScrollRect::ScrollRect() {
  SetReceivesFrameUpdate(true);
}

void ScrollRect::Describe(FieldVisitor& visitor) {
  visitor.Field("content", content_);
  visitor.Field("viewport", viewport_);
  visitor.Field("horizontal", horizontal_);
  visitor.Field("vertical", vertical_);
  visitor.Field("movementType", movementType_);
  visitor.Field("elasticity", elasticity_);
  visitor.Field("inertia", inertia_);
  visitor.Field("decelerationRate", decelerationRate_);
  visitor.Field("scrollSensitivity", scrollSensitivity_);
}

// Null when no viewport is set and the component is detached, so callers have to check the result.
RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport_.Get())
    return v;
  return IsAttached() ? GetSceneObject().GetRectTransform() : nullptr;
}

// Dropping the drag here makes OnDrag ignore further moves until a new OnBeginDrag records fresh
// start points.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

// Without a viewport or content the previous boxes stay as they are.
void ScrollRect::UpdateBounds() {
  RectTransform* view = Viewport();
  RectTransform* content = content_.Get();
  if (view == nullptr || content == nullptr)
    return;
  const Rect vr = view->GetRect();
  viewBounds_ = {vr.Min(), vr.Max()};
  const auto corners = content->GetWorldCorners();
  glm::vec2 mn(INFINITY), mx(-INFINITY);
  // One inverse for the four corners (InverseTransformPoint inverts at each call).
  const glm::mat4 toView = view->WorldToLocalMatrix();
  // The content may be rotated or scaled against the viewport, so its box is the axis-aligned one
  // around all four transformed corners.
  for (const glm::vec3& c : corners) {
    const glm::vec2 p = glm::vec2(glm::vec3(toView * glm::vec4(c, 1.0f)));
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  // Content smaller than the view counts as the view's size around its pivot.
  glm::vec2 size = mx - mn;
  glm::vec2 centre = (mn + mx) * 0.5f;
  const glm::vec2 excess = viewBounds_.Size() - size;
  const glm::vec2 pivot = content->Pivot();
  for (int a = 0; a < 2; ++a) {
    if (excess[a] > 0.0f) {
      // Grows the box away from the pivot. With a view of 0..100 and content at 40..100 with pivot
      // 1, the excess is 40, the centre goes from 70 to 50 and the box becomes 0..100, so content
      // resting at its pivot's edge needs no correction.
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = viewBounds_.Size()[a];
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Correction to add after moving the content by `delta`, zero on disabled axes. With a view of
// 0..100 and content at 20..220 after the move, the result is -20. UpdateBounds makes the content
// box at least as large as the view, so one edge at most shows a gap.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType_ == MovementType::Unrestricted)
    return offset;
  const glm::vec2 mn = contentBounds_.min + delta;
  const glm::vec2 mx = contentBounds_.max + delta;
  const bool axes[2] = {horizontal_, vertical_};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a])
      continue;
    if (mn[a] > viewBounds_.min[a])
      offset[a] = viewBounds_.min[a] - mn[a];
    else if (mx[a] < viewBounds_.max[a])
      offset[a] = viewBounds_.max[a] - mx[a];
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
  RectTransform* content = content_.Get();
  if (content == nullptr)
    return;
  glm::vec2 p = content->AnchoredPosition();
  if (horizontal_)
    p.x = position.x;
  if (vertical_)
    p.y = position.y;
  // An unchanged position raises no event. The bounds are refreshed before the handler runs, so it
  // sees the new place.
  if (p != content->AnchoredPosition()) {
    content->SetAnchoredPosition(p);
    UpdateBounds();
    onValueChanged_.Invoke(NormalizedPosition());
  }
}

glm::vec2 ScrollRect::NormalizedPosition() {
  UpdateBounds();
  glm::vec2 n(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float hidden = contentBounds_.Size()[a] - viewBounds_.Size()[a];
    // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
    // Otherwise a view of 0..100 over content at -50..150 gives 50 / 100 = 0.5.
    if (hidden <= 0.0f)
      n[a] = viewBounds_.min[a] > contentBounds_.min[a] ? 1.0f : 0.0f;
    else
      n[a] = (viewBounds_.min[a] - contentBounds_.min[a]) / hidden;
  }
  return n;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* content = content_.Get();
  if (content == nullptr)
    return;
  UpdateBounds();
  const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
  // Where the content's lower edge has to lie. For a view starting at 0, 100 hidden and value 0.25
  // that is -25; content now at -50 is therefore shifted by +25. The value is not clamped to 0..1.
  const float minPosition = viewBounds_.min[axis] - value * hidden;
  glm::vec2 p = content->AnchoredPosition();
  const float next = p[axis] + minPosition - contentBounds_.min[axis];
  if (std::fabs(p[axis] - next) > 0.01f) {
    p[axis] = next;
    content->SetAnchoredPosition(p);
    // Left-over speed would carry the content away from the place just set.
    velocity_[axis] = 0.0f;
    UpdateBounds();
    onValueChanged_.Invoke(NormalizedPosition());
  }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  // Each axis that moves raises its own event, so a handler can run twice, the first time with the
  // old y.
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

bool ScrollRect::ScreenToViewport(const PointerEventData& data, glm::vec2& local) const {
  RectTransform* view = Viewport();
  return view != nullptr && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                *view, data.position, data.pressEventCamera, local);
}

// Pressing stops a coasting view even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button == 0)
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != 0 || !IsActiveAndEnabled() || content_.Get() == nullptr)
    return;
  UpdateBounds();
  if (!ScreenToViewport(data, pointerStart_))
    return;
  // Pairs with pointerStart_: OnDrag measures from these two points rather than adding up steps,
  // so damping in one move does not build up in the next.
  contentStart_ = content_.Get()->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || data.button != 0 || !IsActiveAndEnabled() || content_.Get() == nullptr)
    return;
  glm::vec2 local;
  if (!ScreenToViewport(data, local))
    return;
  UpdateBounds();
  glm::vec2 position = contentStart_ + (local - pointerStart_);
  const glm::vec2 offset = CalculateOffset(position - content_.Get()->AnchoredPosition());
  // First puts the content exactly at the edge; the elastic case then lets it out again by the
  // damped share. Pulled 100 too far in a view of 100, offset is -100 and the content ends about
  // 35.5 past the edge.
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f)
        position[a] -= RubberDelta(offset[a], viewBounds_.Size()[a]);
  }
  SetContentPosition(position);
}

// Asks nothing about the active state, so the drag ends even on a disabled component. The velocity
// is kept for Advance.
void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == 0)
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!IsActiveAndEnabled() || content_.Get() == nullptr)
    return;
  UpdateBounds();
  glm::vec2 delta = data.scrollDelta;
  delta.y *= -1.0f;
  // With one axis enabled, the stronger of the two wheel directions drives it. A delta of (3, 1)
  // in a vertical view scrolls by 3.
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y))
      delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x))
      delta.x = delta.y;
    delta.y = 0.0f;
  }
  glm::vec2 position = content_.Get()->AnchoredPosition() + delta * scrollSensitivity_;
  if (movementType_ == MovementType::Clamped)
    position += CalculateOffset(position - content_.Get()->AnchoredPosition());
  SetContentPosition(position);
}

void ScrollRect::OnFrameUpdate() {
  Advance(Time::DeltaTime());
}

void ScrollRect::Advance(float dt) {
  RectTransform* content = content_.Get();
  if (content == nullptr)
    return;
  UpdateBounds();
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 position = content->AnchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // Past an edge the spring takes over from inertia, and also runs when inertia is off. Both
      // pass through velocity_, so a fling enters the spring at its current speed.
      if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity_, dt);
        if (std::fabs(speed) < 1.0f)
          speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia_) {
        // The power makes the decay depend on elapsed time, not on the frame count: at rate 0.135
        // a speed of 1000 is 135 after one second, however it is divided.
        velocity_[a] *= std::pow(decelerationRate_, dt);
        if (std::fabs(velocity_[a]) < 1.0f)
          velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType_ == MovementType::Clamped)
      position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0.0f) {
    // Blends towards the measured speed, so one uneven frame does not decide the fling: at dt 0.02
    // a fifth of the difference is taken. A dt of zero is kept out of the division.
    const glm::vec2 fresh = (content->AnchoredPosition() - prevPosition_) / dt;
    velocity_ = velocity_ + (fresh - velocity_) * std::min(1.0f, dt * 10.0f);
  }
  // Recorded on each step, dragging or not, so the first sample of a drag does not span earlier
  // movement.
  prevPosition_ = content->AnchoredPosition();
}

}  // namespace Engine
