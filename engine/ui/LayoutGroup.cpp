/*
 * Lays out an object's children in a row or a column, in two passes. The input pass collects the
 * children, caches their sizes per axis in childSizes_ and stores the group's totals;
 * SetChildrenAlongAxis then shares out the group's actual size from those numbers and places each
 * child. CalculateLayoutInputHorizontal has to come first, since it fills the child list that both
 * axes use. Entries of childSizes_ and rectChildren_ match by index. Changed settings go through
 * MarkDirty, which asks for a rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/FieldVisitor.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutGroup::Describe(FieldVisitor& visitor) {
  LayoutInputs::Changed();  // a visitor may write the settings
  visitor.Field("paddingLeft", padding_.left);
  visitor.Field("paddingRight", padding_.right);
  visitor.Field("paddingTop", padding_.top);
  visitor.Field("paddingBottom", padding_.bottom);
  visitor.Field("childAlignment", childAlignment_);
}

void LayoutGroup::OnEnable() {
  MarkDirty();
}

void LayoutGroup::OnDisable() {
  MarkDirty();
}

void LayoutGroup::MarkDirty() {
  LayoutInputs::Changed();
  // The change is reported above in any case, but a rebuild can only be asked for once the group
  // is attached to an object with a rectangle.
  if (IsAttached() && GetSceneObject().GetRectTransform() != nullptr)
    LayoutRebuilder::MarkLayoutForRebuild(OwnRect());
}

void LayoutGroup::SetPadding(RectOffset p) {
  padding_ = p;
  MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  childAlignment_ = a;
  MarkDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  childElements_.clear();
  const SceneObject& o = GetSceneObject();
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    SceneObject& c = o.Child(i);
    RectTransform* r = LayoutUtility::LaidOutRect(c);
    if (r == nullptr)
      continue;
    // The child's components are read once for both its ignorer and its
    // elements (which both axes' sizes then ask), into its record in place.
    RectChild& child = rectChildren_.emplace_back(RectChild{r, &c, 0, {}, 0, 0});
    // True means the child takes no part. Its elements are cut off the shared list first, because
    // child refers to the record that pop_back destroys.
    if (ReadChild(child)) {
      if (child.count > 1)
        childElements_.resize(child.first);
      rectChildren_.pop_back();
    }
  }
}

// Refreshes a record whose component count has changed since the input pass. ReadChild's verdict
// is dropped on purpose: removing the child here would shift the indices that childSizes_ shares
// with rectChildren_.
std::span<const LayoutElementRef> LayoutGroup::ReadChildElements(RectChild& c) {
  (void)ReadChild(c);
  return ElementsOf(c);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// Positions the child without resizing it. pos is the distance from the left edge, or from the top
// edge on axis 1, where the anchor is 1 and positions run negative. With pos 10, size 100 and
// pivot 0.5, the anchored position is 60 across or -60 down.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  glm::vec2 amin = child.AnchorMin(), amax = child.AnchorMax();
  amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchorMin(amin);
  child.SetAnchorMax(amax);
  glm::vec2 p = child.AnchoredPosition();
  const float size = child.SizeDelta()[axis];
  p[axis] =
      axis == 0 ? pos + size * child.Pivot()[axis] : -pos - size * (1.0f - child.Pivot()[axis]);
  child.SetAnchoredPosition(p);
}

void HorizontalOrVerticalLayoutGroup::Describe(FieldVisitor& visitor) {
  LayoutInputs::Changed();  // a visitor may write the settings
  LayoutGroup::Describe(visitor);
  visitor.Field("spacing", spacing_);
  visitor.Field("childForceExpandWidth", forceExpand_[0]);
  visitor.Field("childForceExpandHeight", forceExpand_[1]);
  visitor.Field("childControlWidth", control_[0]);
  visitor.Field("childControlHeight", control_[1]);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  spacing_ = s;
  MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
  forceExpand_[0] = width;
  forceExpand_[1] = height;
  MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControl(bool width, bool height) {
  control_[0] = width;
  control_[1] = height;
  MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::ReadChildSizes(int axis) {
  const bool expand = forceExpand_[axis];
  const size_t count = rectChildren_.size();
  childSizes_[axis].resize(count);
  glm::vec3* const sizes = childSizes_[axis].data();  // not read again after each child's answer
  // Force expand gives every child a flexible size of at least 1, so even children that report
  // none share the spare room.
  auto put = [&](size_t i, LayoutSizes s) {
    if (expand)
      s.flexible = std::max(s.flexible, 1.0f);
    sizes[i] = {s.min, s.preferred, s.flexible};
  };
  // A group that doesn't control this axis takes the child's own size as both min and preferred,
  // so such a child's cell never shrinks below it and grows only by force expand.
  if (!control_[axis]) {
    for (size_t i = 0; i < count; ++i) {
      const float size = rectChildren_[i].rect->SizeDelta()[axis];
      put(i, {size, size, 0.0f});
    }
    return;
  }
  // The list is taken once: after each answer (a virtual call) the compiler
  // would read it again.
  RectChild* const children = rectChildren_.data();
  for (size_t i = 0; i < count; ++i) {
    RectChild& c = children[i];
    // Components were added or removed since the record was made, so its element pointers can't be
    // relied on and are read again before use.
    if (c.componentCount != c.object->ComponentCount())
      put(i, LayoutUtility::GetSizes(ReadChildElements(c), axis));
    else if (c.count == 1)
      put(i, LayoutUtility::GetSizes(c.one, axis));
    else
      put(i, LayoutUtility::GetSizes(ElementsOf(c), axis));
  }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
  // True on the axis across the line of children: the width of a vertical group or the height of a
  // horizontal one. There the largest child counts; along the line the sizes add up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  // The children are all asked first, then summed (no call between sums).
  ReadChildSizes(axis);
  if (alongOtherAxis) {
    for (const glm::vec3& s : childSizes_[axis]) {
      totalMin = std::max(s.x + padding, totalMin);
      totalPreferred = std::max(s.y + padding, totalPreferred);
      totalFlexible = std::max(s.z, totalFlexible);
    }
  } else {
    const float spacing = spacing_;
    for (const glm::vec3& s : childSizes_[axis]) {
      totalMin += s.x + spacing;
      totalPreferred += s.y + spacing;
      totalFlexible += s.z;
    }
    // The loop adds a spacing after each child, and the last one is taken back. Three children
    // preferring 100 with spacing 10 and padding 20 give 20 + 330 - 10 = 340. Without children no
    // spacing was added.
    if (!rectChildren_.empty()) {
      totalMin -= spacing;
      totalPreferred -= spacing;
    }
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  if (childSizes_[axis].size() != rectChildren_.size())
    ReadChildSizes(axis);  // called without this rebuild's input pass
  const float size = OwnRect().GetRect().Size()[axis];
  const StartOffsets offsets = StartOffsetsOn(axis);
  const float alignment = offsets.alignment;
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  // The lists and settings taken once for the loops (the stores to the
  // children would have them read again).
  const size_t count = rectChildren_.size();
  const RectChild* const children = rectChildren_.data();
  const glm::vec3* const sizes = childSizes_[axis].data();
  const bool control = control_[axis];
  if (alongOtherAxis) {
    const float inner = size - offsets.padding;
    for (size_t i = 0; i < count; ++i) {
      RectTransform& child = *children[i].rect;
      const float min = sizes[i].x, preferred = sizes[i].y, flexible = sizes[i].z;
      // Fills the inner size within the child's bounds. With size 200, padding 20, min 50 and
      // preferred 100, an inflexible child gets 100 and a flexible one 180.
      const float required = std::clamp(inner, min, flexible > 0.0f ? size : preferred);
      const float start = offsets.At(required, size);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        // The child keeps its own size and is aligned within its cell: a cell of 180, a child of
        // 100 and alignment 0.5 shift it by 40.
        const float offsetInCell = (required - child.SizeDelta()[axis]) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = offsets.paddingStart;
  float itemFlexibleMultiplier = 0.0f;
  const float surplus = size - totalPreferred_[axis];
  // Room beyond the preferred total either moves the whole line by the alignment, when no child is
  // flexible, or is divided by flexible size: a surplus of 60 over flexibles 1 and 2 gives a
  // multiplier of 20, so they gain 20 and 40.
  if (surplus > 0.0f) {
    if (totalFlexible_[axis] == 0.0f)
      pos = offsets.At(totalPreferred_[axis] - offsets.padding, size);
    else if (totalFlexible_[axis] > 0.0f)
      itemFlexibleMultiplier = surplus / totalFlexible_[axis];
  }
  float minMaxLerp = 0.0f;
  // Below the preferred total, all children shrink toward their min by the same fraction: size 150
  // between min 100 and preferred 200 gives 0.5. Equal totals skip the division by zero; min and
  // preferred then agree, so 0 serves as well.
  if (totalMin_[axis] != totalPreferred_[axis])
    minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]),
                            0.0f, 1.0f);
  const float spacing = spacing_;
  for (size_t i = 0; i < count; ++i) {
    RectTransform& child = *children[i].rect;
    const float min = sizes[i].x, preferred = sizes[i].y, flexible = sizes[i].z;
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * itemFlexibleMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child.SizeDelta()[axis]) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, so an uncontrolled child smaller than its
    // cell still leaves the rest of the cell empty.
    pos += childSize + spacing;
  }
}

// The base call rebuilds the child list and must come before CalcAlongAxis, which sizes the
// children in that list.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}

// Width runs across a column, so the total is the widest child plus padding rather than a sum.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}

}  // namespace Engine
