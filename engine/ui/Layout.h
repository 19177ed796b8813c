#pragma once
// The layout contracts: elements that report sizes and controllers that
// set rectangles, driven by LayoutRebuilder.
//
// ILayoutElement: min, preferred and flexible sizes per axis, computed in
// CalculateLayoutInput* (children before parents). Several elements on one
// object: the highest LayoutPriority wins, ties take the largest value; a
// negative value means "no opinion". ILayoutController: SetLayout* sets the
// rectangles it drives (parents before children); self controllers (the
// content size fitter) run before the object's other controllers.
// ILayoutIgnorer: a child that its parent's group leaves alone.
// ILayoutStaticElement: an element without inputs to compute.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <typeinfo>
#include <vector>

#include "engine/scene/CachedCast.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

struct LayoutSizes {
  float min, preferred, flexible;
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float MinWidth() const { return -1.0f; }
  virtual float PreferredWidth() const { return -1.0f; }
  virtual float FlexibleWidth() const { return -1.0f; }
  virtual float MinHeight() const { return -1.0f; }
  virtual float PreferredHeight() const { return -1.0f; }
  virtual float FlexibleHeight() const { return -1.0f; }
  virtual int LayoutPriority() const { return 0; }
  // The three sizes along one axis (0 horizontal) in one call, for the
  // groups, which ask every child on each axis. The default asks the
  // getters above in that order; an override answers as they do, and makes
  // them final so that no subclass parts the two.
  virtual LayoutSizes SizesAlong(int axis) const {
    return axis == 0 ? LayoutSizes{MinWidth(), PreferredWidth(), FlexibleWidth()}
                     : LayoutSizes{MinHeight(), PreferredHeight(), FlexibleHeight()};
  }
};

// An element with no inputs to compute: its sizes are current whenever
// asked (an image's are its sprite's), so the rebuild's input walks pass it
// by.
class ILayoutStaticElement : public ILayoutElement {
 public:
  void CalculateLayoutInputHorizontal() final {}
  void CalculateLayoutInputVertical() final {}
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};
class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoreLayout() const = 0;
};

// The layout interfaces a component implements, found without a
// dynamic_cast per call: the layout walks ask for every component of every
// node on each rebuild, and a cross-cast that misses searches the whole
// class hierarchy. Per dynamic type, the offset from the Component
// subobject to each interface is fixed (one complete-object layout per
// type), so it is found once with dynamic_cast and kept. Main thread only.
struct LayoutRoles {
  ILayoutElement* element = nullptr;
  ILayoutController* controller = nullptr;
  bool selfController = false;
  bool group = false;
  ILayoutIgnorer* ignorer = nullptr;
  bool staticElement = false;  // an ILayoutStaticElement
};

namespace LayoutDetail {

inline constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // not implemented
struct TypeRoles {
  std::ptrdiff_t element, controller, ignorer;  // offsets from the Component
  bool selfController, group, staticElement;
};
// The dynamic_casts, on a type's first look-up.
TypeRoles RolesOfNewType(Component& component);
inline CachedCastDetail::TypeTable<TypeRoles> g_roles;

template <class I>
I* At(Component& c, std::ptrdiff_t offset) {
  return offset == kNone ? nullptr : reinterpret_cast<I*>(reinterpret_cast<char*>(&c) + offset);
}

}  // namespace LayoutDetail

// Inline: the walks ask once per component, and the answer is one slot.
inline LayoutRoles LayoutRolesOf(Component& component) {
  using LayoutDetail::At;
  const LayoutDetail::TypeRoles& r = LayoutDetail::g_roles.Find(
      &typeid(component), [&] { return LayoutDetail::RolesOfNewType(component); });
  return {At<ILayoutElement>(component, r.element),
          At<ILayoutController>(component, r.controller),
          r.selfController,
          r.group,
          At<ILayoutIgnorer>(component, r.ignorer),
          r.staticElement};
}
// Every object's first component is its transform, which plays no layout
// role: the walks start after it.
inline constexpr size_t kFirstNonTransform = 1;

// A layout element of an object and the component that carries it (whose
// activity is read when the element is asked).
struct LayoutElementRef {
  Component* component;
  ILayoutElement* element;
};

class LayoutUtility {
 public:
  // axis 0 horizontal, 1 vertical. Defaults: min 0, flexible 0, preferred
  // the larger of min and the reported preferred.
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // All three in one pass over the object's components.
  static void GetSizes(const RectTransform& rect,
                       int axis,
                       float& min,
                       float& preferred,
                       float& flexible);
  // The object's rect when the layout walks take it in (alive, active in
  // the hierarchy), else null. The transform is asked directly:
  // GetRectTransform is out of line, and the walks ask per node.
  static RectTransform* LaidOutRect(const SceneObject& o) {
    return o.IsAlive() && o.ActiveInHierarchy() ? o.GetTransform().AsRect() : nullptr;
  }
  // GetSizes over elements collected before: the same answer while the
  // object's components are the same.
  static LayoutSizes GetSizes(std::span<const LayoutElementRef> elements, int axis) {
    return elements.size() == 1 ? GetSizes(elements[0], axis) : GetSizesOfSeveral(elements, axis);
  }
  // The usual object: one element, whose values win whatever its priority,
  // so that is not asked (the winners' sums, one offer each).
  static LayoutSizes GetSizes(const LayoutElementRef& element, int axis) {
    if (!element.component->IsActiveAndEnabled())
      return {0.0f, 0.0f, 0.0f};
    const LayoutSizes s = element.element->SizesAlong(axis);
    const float min = s.min < 0.0f ? 0.0f : s.min;
    return {min, std::max(min, s.preferred < 0.0f ? 0.0f : s.preferred),
            s.flexible < 0.0f ? 0.0f : s.flexible};
  }

 private:
  static LayoutSizes GetSizesOfSeveral(std::span<const LayoutElementRef> elements, int axis);
};

}  // namespace Engine
