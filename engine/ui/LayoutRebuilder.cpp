#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/platform/ErrorReporter.h"
#include "engine/platform/Screen.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutPass.h"

namespace Engine {

namespace {

bool HasLayoutGroup(const SceneObject& o) {
  for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (LayoutRolesOf(c).group && c.IsActiveAndEnabled())
      return true;
  }
  return false;
}

void Control(ILayoutController& c, int axis) {
  if (axis == 0) {
    ErrorReporter::Guard("SetLayoutHorizontal", [&] { c.SetLayoutHorizontal(); });
  } else {
    ErrorReporter::Guard("SetLayoutVertical", [&] { c.SetLayoutVertical(); });
  }
}

// One layout-bearing component of the subtree, in pre-order, with the
// collected object it sits on.
struct Part {
  Component* component;
  ILayoutElement* element;
  ILayoutController* controller;
  bool self;
  uint32_t node;
};

// One rebuild's reading of its subtree.
struct Pass {
  std::vector<Part> parts;
  std::vector<LayoutPass::Node> nodes;
  std::vector<LayoutElementRef> elements;
  uint32_t current = UINT32_MAX;  // the node whose hook runs
};

// Reused by every rebuild (main thread only; a rebuild started from inside
// a layout hook gets a pass of its own).
Pass g_pass;
Pass* g_active = nullptr;

void Collect(SceneObject& o, Pass& pass) {
  if (!o.IsAlive() || !o.ActiveInHierarchy() || o.GetRectTransform() == nullptr)
    return;
  std::vector<Part>& parts = pass.parts;
  const auto node = static_cast<uint32_t>(pass.nodes.size());
  const auto firstElement = static_cast<uint32_t>(pass.elements.size());
  bool hasIgnorer = false;
  // Self controllers first, then the others, as they run: the parts are
  // appended in component order and the self controllers moved to the front.
  const size_t first = parts.size();
  for (size_t i = kFirstNonTransform; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    const LayoutRoles roles = LayoutRolesOf(c);
    if (roles.element != nullptr)
      pass.elements.push_back({&c, roles.element});
    hasIgnorer = hasIgnorer || roles.ignorer != nullptr;
    if (roles.element != nullptr || roles.controller != nullptr)
      parts.push_back({&c, roles.element, roles.controller, roles.selfController, node});
  }
  pass.nodes.push_back({&o, firstElement,
                        static_cast<uint32_t>(pass.elements.size()) - firstElement,
                        o.ComponentCount(), 0, hasIgnorer});
  // (rotations, not a stable partition, which may allocate a buffer)
  auto front = parts.begin() + static_cast<std::ptrdiff_t>(first);
  for (auto it = front; it != parts.end(); ++it) {
    if (it->controller != nullptr && it->self) {
      std::rotate(front, it, it + 1);
      ++front;
    }
  }
  for (size_t i = 0; i < o.ChildCount(); ++i)
    Collect(o.Child(i), pass);
  pass.nodes[node].subtreeEnd = static_cast<uint32_t>(pass.nodes.size());
}

// The pass groups read while the rebuild runs; the one before it after.
class ActivePass {
 public:
  explicit ActivePass(Pass& pass) : previous_(g_active) { g_active = &pass; }
  ~ActivePass() { g_active = previous_; }
  ActivePass(const ActivePass&) = delete;
  ActivePass& operator=(const ActivePass&) = delete;

 private:
  Pass* previous_;
};

void Rebuild(Pass& pass, SceneObject& root) {
  ActivePass active(pass);
  pass.parts.clear();
  pass.nodes.clear();
  pass.elements.clear();
  pass.current = UINT32_MAX;
  Collect(root, pass);
  const std::vector<Part>& parts = pass.parts;
  for (int axis = 0; axis < 2; ++axis) {
    // Inputs children first: reverse pre-order puts every child before its parent.
    for (size_t i = parts.size(); i-- > 0;) {
      const Part& p = parts[i];
      if (p.element == nullptr || !p.component->IsActiveAndEnabled())
        continue;
      pass.current = p.node;
      if (axis == 0) {
        ErrorReporter::Guard("CalculateLayoutInputHorizontal",
                             [&] { p.element->CalculateLayoutInputHorizontal(); });
      } else {
        ErrorReporter::Guard("CalculateLayoutInputVertical",
                             [&] { p.element->CalculateLayoutInputVertical(); });
      }
    }
    for (const Part& p : parts)
      if (p.controller != nullptr && p.component->IsActiveAndEnabled()) {
        pass.current = p.node;
        Control(*p.controller, axis);
      }
  }
}

int Depth(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.Parent(); p != nullptr; p = p->Parent())
    ++d;
  return d;
}

}  // namespace

LayoutPass::ChildCursor::ChildCursor(const SceneObject& parent) {
  const Pass* pass = g_active;
  if (pass == nullptr || pass->current >= pass->nodes.size() ||
      pass->nodes[pass->current].object != &parent)
    return;
  nodes_ = pass->nodes.data();
  elements_ = pass->elements.data();
  at_ = pass->current + 1;
  end_ = pass->nodes[pass->current].subtreeEnd;
}

bool LayoutPass::ChildCursor::Take(const SceneObject& child,
                                   std::span<const LayoutElementRef>& elements) {
  if (at_ >= end_ || nodes_[at_].object != &child)
    return false;
  const Node& node = nodes_[at_];
  at_ = node.subtreeEnd;
  if (node.hasIgnorer || node.componentCount != child.ComponentCount())
    return false;
  elements = {elements_ + node.firstElement, node.elementCount};
  return true;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
  if (g_active != nullptr) {
    Pass own;
    Rebuild(own, rect.GetSceneObject());
    return;
  }
  Rebuild(g_pass, rect.GetSceneObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  CanvasUpdateRegistry* registry = CanvasUpdateRegistry::Current();
  if (registry == nullptr)
    return;
  SceneObject* root = &rect.GetSceneObject();
  for (SceneObject* p = root->Parent();
       p != nullptr && p->GetRectTransform() != nullptr && HasLayoutGroup(*p); p = p->Parent())
    root = p;
  registry->QueueLayoutRebuild(*root->GetRectTransform());
}

CanvasUpdateRegistry::CanvasUpdateRegistry() {
  canvases_.reserve(16);
  queue_.reserve(64);
  working_.reserve(64);
}

CanvasUpdateRegistry::~CanvasUpdateRegistry() = default;

void CanvasUpdateRegistry::RegisterCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

void CanvasUpdateRegistry::UnregisterCanvas(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void CanvasUpdateRegistry::QueueLayoutRebuild(RectTransform& root) {
  for (const Entry& e : queue_)
    if (e.first == &root && e.second->alive)
      return;
  queue_.emplace_back(&root, root.GetLifeToken().State());
}

void CanvasUpdateRegistry::PerformUpdate() {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* canvas = canvases_[i];
    if (!canvas->IsAlive() || !canvas->IsRootCanvas())
      continue;
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
      canvas->SetScaleFactor(scaler->ComputeScale(w, h));
    canvas->UpdateRootRect();
  }
  working_.clear();
  working_.swap(queue_);
  // Shallowest first; an insertion sort keeps equal depths in queue order
  // and allocates nothing.
  for (size_t i = 1; i < working_.size(); ++i) {
    for (size_t j = i; j > 0; --j) {
      Entry& a = working_[j - 1];
      Entry& b = working_[j];
      const int da = a.second->alive ? Depth(a.first->GetSceneObject()) : 0;
      const int db = b.second->alive ? Depth(b.first->GetSceneObject()) : 0;
      if (da <= db)
        break;
      std::swap(a, b);
    }
  }
  for (const Entry& e : working_)
    if (e.second->alive)
      LayoutRebuilder::ForceRebuildLayoutImmediate(*e.first);
  working_.clear();
}

}  // namespace Engine
