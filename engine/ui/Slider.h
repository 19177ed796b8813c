#pragma once
// Slider: a value between minValue and maxValue (whole numbers on request),
// shown by a fill rectangle (anchored from the start to the value) and a
// handle (anchored at the value) along its direction. Pressing and dragging
// sets the value from the pointer's place in the handle's (or the fill's)
// parent rectangle. onValueChanged gets every real change of the value;
// SetValueWithoutNotify changes it silently.
#include <cstdint>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction : int32_t {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3
  };

  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float NormalizedValue() const;
  void SetNormalizedValue(float n);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d);
  void SetFillRect(RectTransform* r);
  void SetHandleRect(RectTransform* r);
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  // Selectable's, then minValue, maxValue, wholeNumbers, value, direction,
  // fillRect, handleRect
  void Describe(FieldVisitor& visitor) override;

 protected:
  void Awake() override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);

  float min_ = 0.0f, max_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  UiEvent<float> onValueChanged_;
};

}  // namespace Engine
