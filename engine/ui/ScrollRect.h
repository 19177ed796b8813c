#pragma once
// ScrollRect: a scroll view. Dragging moves the content inside the viewport
// (the own rectangle when none is set) along the enabled axes; after release
// the content keeps its velocity, slowed by decelerationRate per second
// (inertia), and an Elastic view springs back within its bounds over
// `elasticity` seconds (a Clamped one never leaves them; Unrestricted does
// what it is told). The movement runs in the frame update with the frame's
// delta. normalizedPosition is (0,0) at the content's bottom-left and (1,1)
// at its top-right as seen through the viewport; setting it moves the
// content at once. StopMovement zeroes the velocity. onValueChanged gets the
// normalised position whenever the content moved.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect();

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* r) { content_.Set(r); }
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* r) { viewport_.Set(r); }
  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType GetMovementType() const { return movementType_; }
  void SetMovementType(MovementType t) { movementType_ = t; }
  float Elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  float ScrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
  glm::vec2 Velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  bool IsDragging() const { return dragging_; }

  glm::vec2 NormalizedPosition();
  void SetNormalizedPosition(glm::vec2 p);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  UiEvent<glm::vec2>& OnValueChanged() { return onValueChanged_; }

  // One step of the movement (the frame update calls it with the frame's delta).
  void Advance(float deltaSeconds);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  // content, viewport, horizontal, vertical, movementType, elasticity,
  // inertia, decelerationRate, scrollSensitivity
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnFrameUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 Size() const { return max - min; }
  };
  void UpdateBounds();
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentPosition(glm::vec2 position);
  void SetNormalizedAxis(int axis, float value);
  bool ScreenToViewport(const PointerEventData& data, glm::vec2& local) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1.0f;
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};
  glm::vec2 contentStart_{0.0f};
  glm::vec2 prevPosition_{0.0f};
  Bounds viewBounds_, contentBounds_;
  UiEvent<glm::vec2> onValueChanged_;
};

}  // namespace Engine
