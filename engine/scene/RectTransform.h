#pragma once
// RectTransform: the placement of a UI node, a rectangle laid out inside the
// parent's rectangle.
//
// The stored values are the anchors (anchorMin/anchorMax, normalised in the
// parent's rectangle), the pivot (normalised in the own rectangle), the
// anchored position (the pivot's offset from the anchor reference point) and
// the size delta (the size beyond the anchors' span). Everything else is
// derived, so resizing the parent moves and stretches children as anchored:
//   rect.size      = parentSize * (anchorMax - anchorMin) + sizeDelta
//   rect.min       = -pivot * rect.size        (in the node's local space)
//   localPosition  = parentRect.min + parentRect.size *
//                    (anchorMin + (anchorMax - anchorMin) * pivot)
//                    + anchoredPosition        (z kept separately)
// A parent that is not a RectTransform counts as a zero rectangle at its
// origin. Offsets are the rectangle's edges relative to the anchor corners.
// World corners are bottom-left, top-left, top-right, bottom-right.
//
// Nothing is cached: every read derives from the stored values and the
// parent chain, so a change is seen at once. ForceUpdateRectTransforms is
// kept for callers that expect to settle a rectangle before reading it.
#include <array>

#include <glm/glm.hpp>

#include "engine/scene/LayoutInputs.h"
#include "engine/scene/Transform.h"

namespace Engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
};

class RectTransform final : public Transform {
 public:
  glm::vec3 LocalPosition() const override;
  void SetLocalPosition(const glm::vec3& position) override;

  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v) { Write(anchorMin_, v); }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v) { Write(anchorMax_, v); }
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v) { Write(pivot_, v); }
  glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 v) { Write(anchoredPosition_, v); }
  glm::vec3 AnchoredPosition3D() const { return {anchoredPosition_, z_}; }
  void SetAnchoredPosition3D(const glm::vec3& v) {
    Write(anchoredPosition_, glm::vec2(v));
    WriteZ(v.z);
  }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v) { Write(sizeDelta_, v); }

  glm::vec2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  void SetOffsetMin(glm::vec2 v);
  glm::vec2 OffsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
  }
  void SetOffsetMax(glm::vec2 v);

  Rect GetRect() const;
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;
  void ForceUpdateRectTransforms() const {}

  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  // Sets the size along one axis keeping the anchors (the size delta takes
  // up what the anchors' span does not give).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one parent edge at `inset` from it with `size`
  // along that axis (the layout groups place children this way, on both
  // axes of every child each rebuild: inline).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    const float position =
        end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    using LayoutInputs::Same;
    if (Same(anchorMin_[axis], anchor) && Same(anchorMax_[axis], anchor) &&
        Same(sizeDelta_[axis], size) && Same(anchoredPosition_[axis], position))
      return;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = position;
    LayoutInputs::Changed();
  }

  RectTransform* AsRect() override { return this; }
  const RectTransform* AsRect() const override { return this; }

 private:
  Rect ParentRect() const;
  // Every stored value is written here: a new value is a layout input change.
  static void Write(glm::vec2& field, glm::vec2 v) {
    if (LayoutInputs::Same(field, v))
      return;
    field = v;
    LayoutInputs::Changed();
  }
  // The depth is no layout input, but world placements read it.
  void WriteZ(float z) {
    if (LayoutInputs::Same(z_, z))
      return;
    z_ = z;
    PlacementChanged();
  }

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchoredPosition_{0.0f};
  glm::vec2 sizeDelta_{100.0f};
  float z_ = 0.0f;
};

}  // namespace Engine
