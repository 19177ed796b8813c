#pragma once
// Layout groups: place the active child rectangles of their object (those
// not ignoring layout), in child order, inside the own rectangle less the
// padding. A group reports its own min/preferred/flexible sizes from its
// children, so groups nest and a content size fitter can fit one.
//
// Horizontal and vertical groups line children up along their axis with
// `spacing`. With childControlWidth/Height a child's size along that axis
// comes from its layout properties (min, preferred, flexible), else the
// child keeps its size delta; childForceExpandWidth/Height gives every
// child a flexible size of at least 1, so children share spare space. Spare
// space that no one takes is placed by childAlignment (upper-left 0 ..
// lower-right 8). These are the usual engine formulas, kept to the float.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Layout.h"

namespace Engine {

enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

struct RectOffset {
  int32_t left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset& Padding() { return padding_; }
  void SetPadding(RectOffset p);
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  float MinWidth() const override { return totalMin_[0]; }
  float PreferredWidth() const override { return totalPreferred_[0]; }
  float FlexibleWidth() const override { return totalFlexible_[0]; }
  float MinHeight() const override { return totalMin_[1]; }
  float PreferredHeight() const override { return totalPreferred_[1]; }
  float FlexibleHeight() const override { return totalFlexible_[1]; }

  // padding (left, right, top, bottom), childAlignment
  void Describe(FieldVisitor& visitor) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void MarkDirty();

  RectTransform& OwnRect() const { return *GetSceneObject().GetRectTransform(); }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    const float required =
        requiredSpaceWithoutPadding +
        static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) +
           surplus * GetAlignmentOnAxis(axis);
  }
  float GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
  }
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
  }

  // The layout elements of rectChildren_[i], collected with the children
  // and collected again when that child's components changed since.
  std::span<const LayoutElementRef> ChildElements(size_t i) {
    if (i < childElementRanges_.size()) {  // one per child once the children are read
      const ElementRange& range = childElementRanges_[i];
      if (range.componentCount == rectChildren_[i]->GetSceneObject().ComponentCount())
        return {childElements_.data() + range.first, range.count};
    }
    return RecollectChildElements(i);
  }

  // fn(i, ChildElements(i)) for each child in order.
  template <class Fn>
  void ForEachChildElements(Fn&& fn);

  std::vector<RectTransform*> rectChildren_;
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};

 private:
  struct ElementRange {
    size_t first = 0, count = 0, componentCount = 0;
  };
  std::span<const LayoutElementRef> RecollectChildElements(size_t i);

  std::vector<LayoutElementRef> childElements_;
  std::vector<ElementRange> childElementRanges_;  // one per rectChildren_
};

template <class Fn>
void LayoutGroup::ForEachChildElements(Fn&& fn) {
  const size_t count = rectChildren_.size();
  if (childElementRanges_.size() != count) {  // the children were not read with their elements
    for (size_t i = 0; i < count; ++i)
      fn(i, ChildElements(i));
    return;
  }
  // As ChildElements, with the lists taken once: after each fn (a virtual
  // call per child) the compiler would read them all again.
  RectTransform* const* children = rectChildren_.data();
  const ElementRange* ranges = childElementRanges_.data();  // recollecting keeps the list
  for (size_t i = 0; i < count; ++i) {
    const ElementRange& range = ranges[i];
    if (range.componentCount == children[i]->GetSceneObject().ComponentCount())
      fn(i, std::span<const LayoutElementRef>(childElements_.data() + range.first, range.count));
    else
      fn(i, RecollectChildElements(i));
  }
}

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return spacing_; }
  void SetSpacing(float s);
  bool ChildForceExpandWidth() const { return forceExpand_[0]; }
  bool ChildForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpand(bool width, bool height);
  bool ChildControlWidth() const { return control_[0]; }
  bool ChildControlHeight() const { return control_[1]; }
  void SetChildControl(bool width, bool height);

  // LayoutGroup's, then spacing, childForceExpandWidth/Height,
  // childControlWidth/Height
  void Describe(FieldVisitor& visitor) override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  // Fills childSizes_[axis] from the children as they are now.
  void ReadChildSizes(int axis);

  // Per child and axis (min, preferred, flexible), from the input pass.
  std::vector<glm::vec3> childSizes_[2];
  float spacing_ = 0.0f;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Engine
