/*
 * Keeps a number inside a range, turns it into anchors for the fill and the handle, and turns
 * pointer positions back into that number. Both directions go through a normalized 0..1 position:
 * a press or drag ends in SetNormalizedValue and then Set, which clamps, stores, moves the visuals
 * and notifies, in that order. Values that Describe reads in are clamped only when Awake runs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

void Slider::Describe(FieldVisitor& visitor) {
  Selectable::Describe(visitor);
  visitor.Field("minValue", min_);
  visitor.Field("maxValue", max_);
  visitor.Field("wholeNumbers", wholeNumbers_);
  visitor.Field("value", value_);
  visitor.Field("direction", direction_);
  visitor.Field("fillRect", fillRect_);
  visitor.Field("handleRect", handleRect_);
}

void Slider::Awake() {
  Selectable::Awake();
  // Written directly rather than through Set, so a loaded value that needs clamping raises no
  // event and the visuals are placed even when it did not change.
  value_ = Clamp(value_);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // std::clamp needs low <= high, so a range given backwards, such as 10 to 0, is put in order
  // first.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float next = Clamp(v);
  if (next == value_)
    return;
  value_ = next;
  UpdateVisuals();
  if (notify)
    onValueChanged_.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
  // Set returns early when the value still fits, yet its place in the range may have moved: 5 is
  // halfway in 0..10 but a quarter of the way in 0..20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  if (max_ == min_)
    return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
  SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fillRect_.Set(r);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handleRect_.Set(r);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis =
      direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  const bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    glm::vec2 amin(0.0f), amax(1.0f);
    // With value 30 in 0..120, n is 0.25: the fill spans 0..0.25 of the axis, or 0.75..1 when
    // reversed, and stays full on the other axis.
    if (reverse)
      amin[axis] = 1.0f - n;
    else
      amax[axis] = n;
    fill->SetAnchorMin(amin);
    fill->SetAnchorMax(amax);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    glm::vec2 amin(0.0f), amax(1.0f);
    amin[axis] = amax[axis] = reverse ? 1.0f - n : n;
    handle->SetAnchorMin(amin);
    handle->SetAnchorMax(amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* area = nullptr;
  // The handle's parent wins over the fill's; with neither, the slider's own rectangle is the drag
  // area.
  for (RectTransform* r : {handleRect_.Get(), fillRect_.Get()}) {
    if (r != nullptr && r->Parent() != nullptr && r->Parent()->AsRect() != nullptr) {
      area = r->Parent()->AsRect();
      break;
    }
  }
  if (area == nullptr)
    area = GetSceneObject().GetRectTransform();
  if (area == nullptr)
    return;
  glm::vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, data.position,
                                                                data.pressEventCamera, local))
    return;
  const Rect r = area->GetRect();
  const int axis =
      direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  const float size = r.Size()[axis];
  if (size <= 0.0f)
    return;
  float n = std::clamp((local[axis] - r.Min()[axis]) / size, 0.0f, 1.0f);
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom)
    n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button == 0 && IsActiveAndEnabled() && IsInteractable())
    UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button == 0 && IsActiveAndEnabled() && IsInteractable())
    UpdateDrag(data);
}

}  // namespace Engine
