/*
 * Answers what min, preferred and flexible size an object reports on an axis, by letting its
 * active layout elements compete by priority. Both ways in, a walk over the object's components
 * and a list collected earlier, feed the same SizesOf, so they follow the same rules. The file
 * also does the dynamic_casts that find a component type's layout interfaces, whose results
 * LayoutRolesOf keeps per type.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// The distance in bytes from the Component to its I, or kNone. It holds for every object of the
// same dynamic type, so At can later add it to another instance's address without a cast.
template <class I>
std::ptrdiff_t OffsetOf(Component& c) {
  I* i = dynamic_cast<I*>(&c);
  return i == nullptr ? LayoutDetail::kNone
                      : reinterpret_cast<const char*>(i) - reinterpret_cast<const char*>(&c);
}

// Calls fn(element) for each live, active-and-enabled element of the object.
template <class Fn>
void ForEachElement(const RectTransform& rect, Fn&& fn) {
  const SceneObject& o = rect.GetSceneObject();
  for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    ILayoutElement* e = LayoutRolesOf(c).element;
    if (e != nullptr && c.IsActiveAndEnabled())
      fn(*e);
  }
}

// The winning value (see Layout.h) of one property, or `fallback`.
struct Winner {
  float value;
  int priority = 0;
  // Lets the first opinion replace the fallback even when its priority is below 0.
  bool found = false;
  void Offer(float v, int p) {
    if (v < 0.0f)
      return;
    // Offers of 50 at priority 0, then 30 and 40 at priority 1, leave 40: the higher priority
    // replaces 50 though it is smaller, and the tie takes the larger.
    if (!found || p > priority) {
      value = v;
      priority = p;
      found = true;
    } else if (p == priority) {
      value = std::max(value, v);
    }
  }
};

}  // namespace

LayoutDetail::TypeRoles LayoutDetail::RolesOfNewType(Component& component) {
  return {OffsetOf<ILayoutElement>(component),
          OffsetOf<ILayoutController>(component),
          OffsetOf<ILayoutIgnorer>(component),
          dynamic_cast<ILayoutSelfController*>(&component) != nullptr,
          dynamic_cast<ILayoutGroup*>(&component) != nullptr,
          dynamic_cast<ILayoutStaticElement*>(&component) != nullptr};
}

namespace {

// The winners over the active-and-enabled elements, as GetSizes answers.
template <class ForEach>
LayoutSizes SizesOf(ForEach&& forEach, int axis) {
  // The three compete separately, so the min may come from one element and the preferred from
  // another that has no opinion on min.
  Winner mn{0.0f}, pref{0.0f}, flex{0.0f};
  forEach([&](const ILayoutElement& e) {
    const int p = e.LayoutPriority();
    const LayoutSizes s = e.SizesAlong(axis);
    mn.Offer(s.min, p);
    pref.Offer(s.preferred, p);
    flex.Offer(s.flexible, p);
  });
  // Preferred is never below min: a min of 80 with a preferred of 50 answers 80 for both.
  return {mn.value, std::max(mn.value, pref.value), flex.value};
}

}  // namespace

void LayoutUtility::GetSizes(const RectTransform& rect,
                             int axis,
                             float& min,
                             float& preferred,
                             float& flexible) {
  const LayoutSizes s = SizesOf([&](auto&& fn) { ForEachElement(rect, fn); }, axis);
  min = s.min;
  preferred = s.preferred;
  flexible = s.flexible;
}

// Activity is read at the time of the call, so an element disabled since the list was collected is
// left out. An empty list answers 0 for all three.
LayoutSizes LayoutUtility::GetSizesOfSeveral(std::span<const LayoutElementRef> elements, int axis) {
  return SizesOf(
      [&](auto&& fn) {
        for (const LayoutElementRef& e : elements)
          if (e.component->IsActiveAndEnabled())
            fn(*e.element);
      },
      axis);
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  float mn, pref, flex;
  GetSizes(rect, axis, mn, pref, flex);
  return mn;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float mn, pref, flex;
  GetSizes(rect, axis, mn, pref, flex);
  return pref;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  float mn, pref, flex;
  GetSizes(rect, axis, mn, pref, flex);
  return flex;
}

}  // namespace Engine
