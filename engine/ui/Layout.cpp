#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/CachedCast.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

struct TypeRoles {
  std::ptrdiff_t element, controller, ignorer;  // kNone: not implemented
  bool selfController, group;
};
constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;

template <class I>
std::ptrdiff_t OffsetOf(Component& c) {
  I* i = dynamic_cast<I*>(&c);
  return i == nullptr ? kNone
                      : reinterpret_cast<const char*>(i) - reinterpret_cast<const char*>(&c);
}

template <class I>
I* At(Component& c, std::ptrdiff_t offset) {
  return offset == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(&c) + offset);
}

struct Element {
  const ILayoutElement* e;
  int priority;
};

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
  bool found = false;
  void Offer(float v, int p) {
    if (v < 0.0f)
      return;
    if (!found || p > priority) {
      value = v;
      priority = p;
      found = true;
    } else if (p == priority) {
      value = std::max(value, v);
    }
  }
};

// Found once per component type (see Layout.h).
CachedCastDetail::TypeTable<TypeRoles> g_roles;

}  // namespace

LayoutRoles LayoutRolesOf(Component& component) {
  const TypeRoles& found = g_roles.Find(&typeid(component), [&] {
    return TypeRoles{OffsetOf<ILayoutElement>(component), OffsetOf<ILayoutController>(component),
                     OffsetOf<ILayoutIgnorer>(component),
                     dynamic_cast<ILayoutSelfController*>(&component) != nullptr,
                     dynamic_cast<ILayoutGroup*>(&component) != nullptr};
  });
  LayoutRoles roles;
  roles.element = At<ILayoutElement>(component, found.element);
  roles.controller = At<ILayoutController>(component, found.controller);
  roles.ignorer = At<ILayoutIgnorer>(component, found.ignorer);
  roles.selfController = found.selfController;
  roles.group = found.group;
  return roles;
}

namespace {

// The winners over the active-and-enabled elements, as GetSizes answers.
template <class ForEach>
void SizesOf(ForEach&& forEach, int axis, float& min, float& preferred, float& flexible) {
  Winner mn{0.0f}, pref{0.0f}, flex{0.0f};
  forEach([&](const ILayoutElement& e) {
    const int p = e.LayoutPriority();
    mn.Offer(axis == 0 ? e.MinWidth() : e.MinHeight(), p);
    pref.Offer(axis == 0 ? e.PreferredWidth() : e.PreferredHeight(), p);
    flex.Offer(axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight(), p);
  });
  min = mn.value;
  preferred = std::max(mn.value, pref.value);
  flexible = flex.value;
}

}  // namespace

void LayoutUtility::GetSizes(const RectTransform& rect,
                             int axis,
                             float& min,
                             float& preferred,
                             float& flexible) {
  SizesOf([&](auto&& fn) { ForEachElement(rect, fn); }, axis, min, preferred, flexible);
}

void LayoutUtility::GetSizes(std::span<const LayoutElementRef> elements,
                             int axis,
                             float& min,
                             float& preferred,
                             float& flexible) {
  SizesOf(
      [&](auto&& fn) {
        for (const LayoutElementRef& e : elements)
          if (e.component->IsActiveAndEnabled())
            fn(*e.element);
      },
      axis, min, preferred, flexible);
}

bool LayoutUtility::CollectElements(const RectTransform& rect, std::vector<LayoutElementRef>& out) {
  const SceneObject& o = rect.GetSceneObject();
  bool ignores = false;
  for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    const LayoutRoles roles = LayoutRolesOf(c);
    if (roles.element != nullptr)
      out.push_back({&c, roles.element});
    if (!ignores && roles.ignorer != nullptr && c.IsActiveAndEnabled() &&
        roles.ignorer->IgnoreLayout())
      ignores = true;
  }
  return ignores;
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

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
  const SceneObject& o = rect.GetSceneObject();
  for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    ILayoutIgnorer* ig = LayoutRolesOf(c).ignorer;
    if (ig != nullptr && c.IsActiveAndEnabled() && ig->IgnoreLayout())
      return true;
  }
  return false;
}

}  // namespace Engine
