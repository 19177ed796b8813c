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
#include "engine/scene/SceneObject.h"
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
  // GetStartOffset's terms along one axis, taken once for a loop.
  struct StartOffsets {
    float padding;       // both sides
    float paddingStart;  // left or top
    float alignment;
    float At(float requiredSpaceWithoutPadding, float available) const {
      const float required = requiredSpaceWithoutPadding + padding;
      const float surplus = available - required;
      return paddingStart + surplus * alignment;
    }
  };
  StartOffsets StartOffsetsOn(int axis) const {
    return {static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical()),
            static_cast<float>(axis == 0 ? padding_.left : padding_.top), GetAlignmentOnAxis(axis)};
  }
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    return StartOffsetsOn(axis).At(requiredSpaceWithoutPadding, available);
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

  // A child the group lays out, with its layout elements as read with it:
  // the usual child's one element in the record, several in childElements_.
  // Read again when the child's components changed since.
  struct RectChild {
    RectTransform* rect;
    const SceneObject* object;  // rect's
    size_t componentCount;      // the object's when its elements were read
    LayoutElementRef one;       // the element, when count is 1
    uint32_t first, count;      // in childElements_ otherwise
  };

  // The child's elements read again (its components changed).
  std::span<const LayoutElementRef> ReadChildElements(RectChild& c);
  std::span<const LayoutElementRef> ElementsOf(const RectChild& c) const {
    return c.count == 1
               ? std::span<const LayoutElementRef>(&c.one, 1)
               : std::span<const LayoutElementRef>(childElements_.data() + c.first, c.count);
  }

  // One pass over the child's components (set in `c`): reads its elements
  // into `c` (active or not, in component order) and answers whether an
  // active-and-enabled ignorer on it says to leave it alone. Inline, forced
  // (GCC keeps it apart otherwise): the groups read every child on each
  // rebuild.
  [[gnu::always_inline]] bool ReadChild(RectChild& c) {
    const SceneObject& o = *c.object;
    c.count = 0;
    bool ignores = false;
    for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
      Component& component = o.ComponentAt(i);
      const LayoutRoles roles = LayoutRolesOf(component);
      if (roles.element != nullptr)
        AddElement(c, {&component, roles.element});
      if (!ignores && roles.ignorer != nullptr && component.IsActiveAndEnabled() &&
          roles.ignorer->IgnoreLayout())
        ignores = true;
    }
    c.componentCount = o.ComponentCount();  // as read (an ignorer's answer may add one)
    return ignores;
  }

  std::vector<RectChild> rectChildren_;
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};

 private:
  void AddElement(RectChild& c, LayoutElementRef e) {
    if (c.count == 0) {
      c.one = e;
    } else {
      if (c.count == 1) {  // a second one: both go to the shared list
        c.first = static_cast<uint32_t>(childElements_.size());
        childElements_.push_back(c.one);
      }
      childElements_.push_back(e);
    }
    ++c.count;
  }

  std::vector<LayoutElementRef> childElements_;  // the children's with several
};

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
