#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

struct TypeRoles {
  const std::type_info* type;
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

}  // namespace

namespace {

size_t Slot(const std::type_info* type) {
  return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >>
                             56);
}

// A direct-mapped table in front of the list: a screen has a handful of
// component types, so nearly every look-up is one compare.
std::vector<TypeRoles> g_roleList;
const TypeRoles* g_roleSlots[256] = {};

// A type the table does not hold: found in the list or added to it. Apart
// from the look-up, which it would otherwise weigh down with its calls.
[[gnu::noinline]] const TypeRoles& MissedRoles(Component& component,
                                               const std::type_info* type,
                                               size_t slot) {
  const TypeRoles* found = nullptr;
  for (const TypeRoles& r : g_roleList)
    if (r.type == type) {
      found = &r;
      break;
    }
  if (found == nullptr) {
    g_roleList.push_back({type, OffsetOf<ILayoutElement>(component),
                          OffsetOf<ILayoutController>(component),
                          OffsetOf<ILayoutIgnorer>(component),
                          dynamic_cast<ILayoutSelfController*>(&component) != nullptr,
                          dynamic_cast<ILayoutGroup*>(&component) != nullptr});
    // The list may have moved: refill the table from it.
    for (auto& s : g_roleSlots)
      s = nullptr;
    for (const TypeRoles& r : g_roleList)
      g_roleSlots[Slot(r.type)] = &r;
    found = &g_roleList.back();
  }
  g_roleSlots[slot] = found;
  return *found;
}

}  // namespace

LayoutRoles LayoutRolesOf(Component& component) {
  const std::type_info* type = &typeid(component);
  const size_t slot = Slot(type);
  const TypeRoles* hit = g_roleSlots[slot];
  const TypeRoles& found =
      hit != nullptr && hit->type == type ? *hit : MissedRoles(component, type, slot);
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
