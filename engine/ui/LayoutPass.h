#pragma once
// What a running layout rebuild collected, for the layout groups whose
// hooks it calls (internal to the layout: LayoutRebuilder and LayoutGroup).
// The rebuild reads every component of the subtree once; a group asked for
// its horizontal input takes its children's layout elements from that
// reading instead of asking each child's components again. A child whose
// components changed since, or which carries a layout ignorer, or which the
// rebuild did not collect, is read afresh. Main thread only.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ui/Layout.h"

namespace Engine {

class SceneObject;

namespace LayoutPass {

// One collected object: its elements (in component order), its component
// count when collected, and one past the last node of its subtree.
struct Node {
  const SceneObject* object;
  uint32_t firstElement, elementCount;
  size_t componentCount;
  uint32_t subtreeEnd;
  bool hasIgnorer;
};

// The collected children of one object, walked in child order.
class ChildCursor {
 public:
  // Empty unless a rebuild is calling a hook of `parent`'s components.
  explicit ChildCursor(const SceneObject& parent);
  // The elements collected for `child` when it is the next collected child
  // and they still stand (true); false when it must be read afresh.
  bool Take(const SceneObject& child, std::span<const LayoutElementRef>& elements);

 private:
  const Node* nodes_ = nullptr;
  const LayoutElementRef* elements_ = nullptr;
  uint32_t at_ = 0, end_ = 0;
};

}  // namespace LayoutPass
}  // namespace Engine
