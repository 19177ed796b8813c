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
#include <cstddef>
#include <span>
#include <vector>

#include "engine/scene/RectTransform.h"

namespace Engine {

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
};
LayoutRoles LayoutRolesOf(Component& component);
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
  // True when an active-and-enabled ignorer on the object says so.
  static bool IgnoresLayout(const RectTransform& rect);
  // One pass over the object's components: appends its layout elements
  // (active or not, in component order) to `out` and answers IgnoresLayout.
  static bool CollectElements(const RectTransform& rect, std::vector<LayoutElementRef>& out);
  // GetSizes over elements collected before: the same answer while the
  // object's components are the same.
  static void GetSizes(std::span<const LayoutElementRef> elements,
                       int axis,
                       float& min,
                       float& preferred,
                       float& flexible);
};

}  // namespace Engine
